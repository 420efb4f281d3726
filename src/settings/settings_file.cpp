/*
 * Moves the Settings struct to and from Settings.ini by walking one table, kKeys, which ties a key
 * to a struct member and a default. defaultSettings, readSettings and writeSettings are the same
 * walk with a different action per member type, so one row serves all three. Disk access sits
 * apart: loadSettings falls back to the defaults on an Error, while saves pass through
 * updateSettingsFile, which reads the current file, lets a callback change it and writes it back.
 */
#include "settings/settings_file.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <variant>

#include "base/editor_font.h"
#include "base/errors.h"
#include "base/file_io.h"
#include "highlight/colours.h"
#include "settings/ini_file.h"

namespace tagloom::settings {
namespace {

using Member = std::variant<std::int32_t Settings::*, bool Settings::*, std::string Settings::*>;
using Default = std::variant<std::int32_t, bool, std::string_view>;

// The member and fallback of a row must hold the same kind of value: the walks pick the fallback
// by the member's type, and std::get throws std::bad_variant_access on a mismatch. A Settings
// field without a row is neither read nor saved and stays zero, false or empty.
struct Key {
  std::string_view section;
  std::string_view name;
  Member member;
  Default fallback;
};

// The keys in the order a fresh file holds them.
const Key kKeys[] = {
    {"Position", "Left", &Settings::left, 262},
    {"Position", "Width", &Settings::width, 756},
    {"Position", "Top", &Settings::top, 234},
    {"Position", "Height", &Settings::height, 555},
    {"Settings", "Word_Wrap", &Settings::wordWrap, false},
    {"Settings", "Read_Only", &Settings::readOnly, false},
    {"Settings", "ToolBar", &Settings::toolBar, true},
    {"Settings", "CompBar", &Settings::compBar, true},
    {"Settings", "StatusBar", &Settings::statusBar, true},
    {"Settings", "Syntax", &Settings::syntax, false},
    {"Settings", "URLDetect", &Settings::urlDetect, true},
    {"Settings", "URLClick", &Settings::urlClick, true},
    {"Settings", "Font", &Settings::font, std::string_view(kEditorFontFamily)},
    {"Settings", "Color1", &Settings::color1, highlight::kDefaultColours.plain},
    {"Settings", "Color2", &Settings::color2, highlight::kDefaultColours.markup},
    {"Settings", "Color3", &Settings::color3, highlight::kDefaultColours.quoted},
    {"Settings", "Line_Numbers", &Settings::lineNumbers, true},
    {"Settings", "Current_Line", &Settings::currentLine, true},
    {"Settings", "Close_Tags", &Settings::closeTags, false},
    {"Settings", "Complete_Tags", &Settings::completeTags, false},
    {"Settings", "Validate_While_Typing", &Settings::validateWhileTyping, false},
    {"Settings", "Typing_Hints", &Settings::typingHints, true},
    {"Settings", "Side_Preview", &Settings::sidePreview, false},
};

// Joins several lambdas into one callable, so std::visit picks the one whose parameter matches the
// member pointer's type. A new type in Member needs a lambda in each visit, or the code does not
// compile.
template <class... F>
struct Overload : F... {
  using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

}  // namespace

Settings defaultSettings() {
  Settings s{};
  for (const Key& k : kKeys) {
    std::visit(
        Overload{[&](std::int32_t Settings::*m) { s.*m = std::get<std::int32_t>(k.fallback); },
                 [&](bool Settings::*m) { s.*m = std::get<bool>(k.fallback); },
                 [&](std::string Settings::*m) {
                   s.*m = std::string(std::get<std::string_view>(k.fallback));
                 }},
        k.member);
  }
  return s;
}

// The fallback is applied key by key: a file lacking only Width gives 756 for it and keeps the
// stored Left.
Settings readSettings(const IniFile& file) {
  Settings s{};
  for (const Key& k : kKeys) {
    std::visit(
        Overload{[&](std::int32_t Settings::*m) {
                   s.*m = file.readInteger(k.section, k.name, std::get<std::int32_t>(k.fallback));
                 },
                 [&](bool Settings::*m) {
                   s.*m = file.readBool(k.section, k.name, std::get<bool>(k.fallback));
                 },
                 [&](std::string Settings::*m) {
                   s.*m =
                       file.readString(k.section, k.name, std::get<std::string_view>(k.fallback));
                 }},
        k.member);
  }
  return s;
}

void writeSettings(IniFile& file, const Settings& s) {
  for (const Key& k : kKeys) {
    std::visit(
        Overload{[&](std::int32_t Settings::*m) { file.writeInteger(k.section, k.name, s.*m); },
                 [&](bool Settings::*m) { file.writeBool(k.section, k.name, s.*m); },
                 [&](std::string Settings::*m) { file.writeString(k.section, k.name, s.*m); }},
        k.member);
  }
}

std::string settingsPath(const std::string& folder) {
  return (std::filesystem::path(folder) / "Settings.ini").string();
}

Settings loadSettings(const std::string& folder) {
  try {
    return readSettings(IniFile(readFileBytes(settingsPath(folder))));
  } catch (const Error&) {
    return defaultSettings();  // missing or unreadable: nothing is reported
  }
}

void saveSettings(const std::string& folder, const Settings& s) {
  updateSettingsFile(folder, [&](IniFile& file) { writeSettings(file, s); });
}

// The file is read anew on each call, so keys stored by the other savers, such as the recent
// pages, survive a save of the settings.
void updateSettingsFile(const std::string& folder, const std::function<void(IniFile&)>& change) {
  // Made absolute so that the error names the full path even when the folder is relative, such as
  // ".".
  std::string path = std::filesystem::absolute(settingsPath(folder)).string();
  try {
    IniFile file;
    // A file that exists but cannot be read is never replaced by a fresh one.
    if (std::filesystem::exists(path)) file = IniFile(readFileBytes(path));
    // The user's settings folder may not exist yet; a failure shows as a failed write.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // The callback works on the copy in memory, so if it throws, the file on disk stays as it was.
    change(file);
    writeFileAtomically(path, file.text());
  } catch (const Error&) {
    // An Error from the read, the callback or the write ends here, and its own text is replaced by
    // this one.
    throw Error("Unable to write to " + path);
  }
}

}  // namespace tagloom::settings
