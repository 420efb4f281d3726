// Making Tagloom the user's program for web pages, the freedesktop way: the entry
// Tagloom.desktop in the user's applications folder opens "<executable>" %f, and
// mimeapps.list names it the default for text/html. Nothing is ever removed.
#pragma once

#include <string>
#include <string_view>

namespace tagloom::settings {

// Where the entries go; tests point these at a temporary folder.
struct AssociationFolders {
  std::string applications;  // $XDG_DATA_HOME/applications
  std::string config;        // $XDG_CONFIG_HOME, which holds mimeapps.list
  std::string icons;         // $XDG_DATA_HOME/icons/hicolor/48x48/apps
};

// The user's folders from XDG_DATA_HOME and XDG_CONFIG_HOME (a relative or empty value
// is ignored, as the base-directory rules say), else from HOME.
AssociationFolders userFolders();

// The desktop file's name and id, and the icon's name.
constexpr std::string_view kDesktopFileName = "Tagloom.desktop";
constexpr std::string_view kIconName = "tagloom";

// The Exec value that runs `executable` with the page's path: the path as one quoted
// argument, escaped so that no character of it (blanks, quotes, '$', '`', '\') can
// change the command, then %f. A path with a '%' or a control character cannot be
// carried safely by an entry and is refused with a tagloom::Error that says so.
std::string execValue(std::string_view executable);

// The whole desktop entry.
std::string desktopEntry(std::string_view executable);

// mimeapps.list's text with Tagloom.desktop first among the defaults for text/html, in
// the line whose group and key are spelled exactly as the desktop reads them (one is
// added when only other spellings exist); every other line is kept, and Tagloom.desktop
// is never listed twice.
std::string withDefaultForWebPages(std::string_view mimeapps);

// Writes the entry, the program's icon (a PNG picture, named kIconName), then the
// default. Throws tagloom::Error
// "Failed to set data for '<path>'" naming the file that could not be written; what was
// written before stays. A path that is not UTF-8, or that execValue refuses, cannot be
// put into an entry and is refused before anything is written.
void registerWebPages(const std::string& executable, std::string_view iconPng,
                      const AssociationFolders& folders);

}  // namespace tagloom::settings
