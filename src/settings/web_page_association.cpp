#include "settings/web_page_association.h"

#include <cstdlib>
#include <filesystem>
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

}  // namespace

AssociationFolders userFolders() {
  std::string home = absoluteFromEnv("HOME");
  std::string data = userBaseFolder(absoluteFromEnv("XDG_DATA_HOME"), home, ".local/share");
  std::string config = userBaseFolder(absoluteFromEnv("XDG_CONFIG_HOME"), home, ".config");
  return {(fs::path(data) / "applications").string(), config,
          (fs::path(data) / "icons/hicolor/48x48/apps").string()};
}

std::string execValue(std::string_view executable) {
  // The argument is quoted; inside quotes '"', '`', '$' and '\' take a backslash, and a
  // literal '%' is "%%". Then the value as a whole follows the string escapes, where a
  // backslash is doubled and line breaks and tabs are written \n, \r and \t.
  std::string quoted = "\"";
  for (char c : executable) {
    if (c == '"' || c == '`' || c == '$' || c == '\\')
      quoted += {'\\', c};
    else if (c == '%')
      quoted += "%%";
    else
      quoted += c;
  }
  quoted += "\" %f";
  std::string value;
  for (char c : quoted) {
    switch (c) {
      case '\\':
        value += "\\\\";
        break;
      case '\n':
        value += "\\n";
        break;
      case '\r':
        value += "\\r";
        break;
      case '\t':
        value += "\\t";
        break;
      default:
        value += c;
    }
  }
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
  IniFile file(mimeapps);
  std::string list = std::string(kDesktopFileName) + ";";
  if (auto current = file.read(kDefaults, kWebPages)) {
    std::string_view rest = *current;
    while (!rest.empty()) {
      std::size_t semicolon = rest.find(';');
      std::string_view id = rest.substr(0, semicolon);
      if (!id.empty() && id != kDesktopFileName) list += std::string(id) + ";";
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
  writeEntryFile(folders.applications, std::string(kDesktopFileName), desktopEntry(executable));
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
