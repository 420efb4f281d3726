#include "settings/web_page_association.h"

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "base/errors.h"
#include "base/file_io.h"
#include "base/user_folders.h"
#include "settings/ini_file.h"
#include "settings/program_places.h"

namespace tagloom::settings {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDefaults = "Default Applications";
constexpr std::string_view kWebPages = "text/html";

std::string absoluteFromEnv(const char* name) {
  const char* v = std::getenv(name);
  if (v && v[0] == '/') return v;
  return {};
}

bool isUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t extra;
    if (c < 0x80)
      extra = 0;
    else if (c >= 0xC2 && c <= 0xDF)
      extra = 1;
    else if (c >= 0xE0 && c <= 0xEF)
      extra = 2;
    else if (c >= 0xF0 && c <= 0xF4)
      extra = 3;
    else
      return false;
    if (i + extra >= s.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

[[noreturn]] void failedToSet(const std::string& path) {
  throw Error("Failed to set data for '" + path + "'");
}

void writeEntryFile(const std::string& folder, const std::string& name, std::string_view bytes) {
  std::string path = (fs::path(folder) / name).string();
  std::error_code ec;
  fs::create_directories(folder, ec);
  try {
    writeFileAtomically(path, bytes);
  } catch (const Error&) {
    failedToSet(path);
  }
}

// Where the first character of the path that an entry cannot carry stands, and its code:
// '%', which would be a field code ("%%" is one only outside quotes, and field codes are
// not allowed inside them, so launchers refuse the entry), or a control character (C0,
// DEL or C1), which an entry may not hold and whose escapes launchers do not agree on.
struct Uncarriable {
  std::size_t at = 0, size = 0;  // the character's bytes
  unsigned code = 0;
};
std::optional<Uncarriable> firstUncarriable(std::string_view path) {
  for (std::size_t at = 0; at < path.size(); ++at) {
    unsigned c = static_cast<unsigned char>(path[at]);
    if (c == '%' || c < 0x20 || c == 0x7F) return Uncarriable{at, 1, c};
    unsigned next = at + 1 < path.size() ? static_cast<unsigned char>(path[at + 1]) : 0;
    if (c == 0xC2 && next >= 0x80 && next <= 0x9F) return Uncarriable{at, 2, next};
  }
  return std::nullopt;
}

void checkCarriable(std::string_view executable) {
  auto first = firstUncarriable(executable);
  if (!first) return;
  std::string reason = "знак «%»";
  if (first->code != '%') {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X", first->code);
    reason = std::string("управляющий символ с кодом ") + hex;
  }
  // The path as a message can show it: every control character becomes '?'.
  std::string shown;
  for (std::string_view rest = executable; !rest.empty();) {
    auto next = firstUncarriable(rest);
    if (!next) next = Uncarriable{rest.size(), 0, 0};
    shown += rest.substr(0, next->at);
    if (next->size > 0) shown += next->code == '%' ? "%" : "?";
    rest.remove_prefix(next->at + next->size);
  }
  throw Error("Путь к программе «" + shown +
              "» нельзя записать в ярлык, которым система открывает веб-страницы: в нём " + reason +
              ". Переместите программу в папку, в пути к которой нет знака «%» " +
              "и управляющих символов, и зарегистрируйте веб-страницы снова.");
}

}  // namespace

AssociationFolders userFolders() {
  std::string home = absoluteFromEnv("HOME");
  std::string data = userBaseFolder(absoluteFromEnv("XDG_DATA_HOME"), home, ".local/share");
  std::string config = userBaseFolder(absoluteFromEnv("XDG_CONFIG_HOME"), home, ".config");
  return {(fs::path(data) / "applications").string(), config,
          (fs::path(data) / "icons/hicolor/48x48/apps").string()};
}

std::string execValue(std::string_view executable) {
  checkCarriable(executable);
  // The argument is quoted; inside quotes '"', '`', '$' and '\' take a backslash. Then
  // the value as a whole follows the string escapes, where every backslash is doubled.
  std::string value = "\"";
  for (char c : executable) {
    if (c == '"' || c == '`' || c == '$') value += "\\\\";  // one backslash, doubled
    value += c;
    if (c == '\\') value += "\\\\\\";  // itself escaped, then both doubled
  }
  value += "\" %f";
  return value;
}

std::string desktopEntry(std::string_view executable) {
  std::string entry = "[Desktop Entry]\nType=Application\nName=Tagloom\n";
  entry += "Exec=" + execValue(executable) + "\n";
  entry += "Icon=" + std::string(kIconName) + "\n";
  entry += "MimeType=text/html;\nStartupWMClass=Tagloom\nTerminal=false\nNoDisplay=true\n";
  return entry;
}

std::string withDefaultForWebPages(std::string_view mimeapps) {
  // The desktop reads the group and the key only as spelled here, so an entry of
  // another spelling is left alone and this one is added beside it.
  IniFile file(mimeapps, IniDialect::desktop);
  std::string list = std::string(kDesktopFileName) + ";";
  if (auto current = file.read(kDefaults, kWebPages)) {
    std::string_view rest = *current;
    while (!rest.empty()) {
      std::size_t semicolon = rest.find(';');
      std::string_view id = rest.substr(0, semicolon);
      // An id holding a control character names no desktop file and would not read
      // back the same; it is dropped.
      const bool valid = std::none_of(id.begin(), id.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
      });
      if (!id.empty() && valid && id != kDesktopFileName) list += std::string(id) + ";";
      if (semicolon == std::string_view::npos) break;
      rest.remove_prefix(semicolon + 1);
    }
  }
  file.writeString(kDefaults, kWebPages, list);
  return file.text();
}

void registerWebPages(const std::string& executable, std::string_view iconPng,
                      const AssociationFolders& folders) {
  std::string desktopPath = (fs::path(folders.applications) / kDesktopFileName).string();
  if (!isUtf8(executable)) failedToSet(desktopPath);
  std::string entry = desktopEntry(executable);  // refuses a path it cannot carry
  writeEntryFile(folders.applications, std::string(kDesktopFileName), entry);
  writeEntryFile(folders.icons, std::string(kIconName) + ".png", iconPng);

  std::string listPath = (fs::path(folders.config) / "mimeapps.list").string();
  std::string current;
  if (fs::exists(listPath)) {
    try {
      current = readFileBytes(listPath);
    } catch (const Error&) {
      failedToSet(listPath);  // never replace a list we could not read
    }
  }
  writeEntryFile(folders.config, "mimeapps.list", withDefaultForWebPages(current));
}

}  // namespace tagloom::settings
