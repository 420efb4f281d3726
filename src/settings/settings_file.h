// Settings.ini beside the executable: twenty-two keys in the sections "Position" and
// "Settings". The values live in the controls that present them; this is only the form
// in which they travel to and from the file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "highlight/colours.h"

namespace tagloom::settings {

struct Settings {
  // The main window's bounds, in pixels.
  std::int32_t left, width, top, height;
  // The View menu's marks.
  bool wordWrap, readOnly, toolBar, compBar, statusBar;
  // Highlighting, link detection, link following.
  bool syntax, urlDetect, urlClick;
  std::string font;                     // the editor font's name
  std::int32_t color1, color2, color3;  // plain-text, markup and quoted-value colours
  // The View menu's marks of the editor's margin and current line.
  bool lineNumbers, currentLine;
  // Typing ">" adds the closing tag; typing "</" completes the open element's name.
  bool closeTags, completeTags;
  // The markup is checked after each pause in typing.
  bool validateWhileTyping;
  // The completion list offered while typing ("Подсказки при наборе").
  bool typingHints;
  // The View menu's mark of the page shown beside the source.
  bool sidePreview;
  friend bool operator==(const Settings&, const Settings&) = default;
};

// Every key at its default.
Settings defaultSettings();
// The highlight colours the settings name.
inline highlight::Colours highlightColours(const Settings& s) {
  return {s.color1, s.color2, s.color3};
}

class IniFile;
// Reads every key; a missing or unreadable one gives its default.
Settings readSettings(const IniFile& file);
// Writes every key, in the file's order.
void writeSettings(IniFile& file, const Settings& s);

// "<folder>/Settings.ini".
std::string settingsPath(const std::string& folder);
// Reads the folder's Settings.ini; a missing or unreadable file gives the defaults.
Settings loadSettings(const std::string& folder);
// Writes the settings into the folder's Settings.ini atomically, keeping its other lines.
// Throws tagloom::Error "Unable to write to <full path>" when it cannot.
void saveSettings(const std::string& folder, const Settings& s);
// Lets `change` write its keys into the folder's Settings.ini and writes the file back
// atomically, as saveSettings does.
void updateSettingsFile(const std::string& folder, const std::function<void(IniFile&)>& change);

}  // namespace tagloom::settings
