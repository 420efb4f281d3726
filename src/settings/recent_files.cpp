/*
 * Keeps the recent pages as a vector of paths and maps it to numbered keys. withRecentFile and
 * withoutRecentFile return a changed list and touch no file; saveRecentFiles then stores the whole
 * list.
 */
#include "settings/recent_files.h"

#include <algorithm>

#include "base/errors.h"
#include "base/file_io.h"
#include "settings/ini_file.h"
#include "settings/settings_file.h"

namespace tagloom::settings {
namespace {

constexpr std::string_view kSection = "Recent";

std::string keyName(std::size_t index) { return "File" + std::to_string(index + 1); }

}  // namespace

RecentFiles withRecentFile(RecentFiles list, const std::string& path) {
  // Dropping the old entry first moves a reopened page to the front and keeps a full list from
  // losing its last path: ten entries become nine, then ten again.
  list = withoutRecentFile(std::move(list), path);
  list.insert(list.begin(), path);
  if (list.size() > kMaxRecentFiles) list.resize(kMaxRecentFiles);
  return list;
}

RecentFiles withoutRecentFile(RecentFiles list, const std::string& path) {
  list.erase(std::remove(list.begin(), list.end(), path), list.end());
  return list;
}

RecentFiles readRecentFiles(const IniFile& file) {
  RecentFiles list;
  for (std::size_t i = 0; i < kMaxRecentFiles; ++i) {
    std::string path = file.readString(kSection, keyName(i), "");
    if (!path.empty() && std::find(list.begin(), list.end(), path) == list.end())
      list.push_back(std::move(path));
  }
  return list;
}

void writeRecentFiles(IniFile& file, const RecentFiles& list) {
  // The loop runs to kMaxRecentFiles, not to the list's size, because the file keeps its old lines
  // and a shortened list would otherwise leave dropped paths behind.
  for (std::size_t i = 0; i < kMaxRecentFiles; ++i)
    file.writeString(kSection, keyName(i), i < list.size() ? list[i] : std::string());
}

RecentFiles loadRecentFiles(const std::string& folder) {
  try {
    return readRecentFiles(IniFile(readFileBytes(settingsPath(folder))));
  } catch (const Error&) {
    return {};
  }
}

void saveRecentFiles(const std::string& folder, const RecentFiles& list) {
  updateSettingsFile(folder, [&](IniFile& file) { writeRecentFiles(file, list); });
}

}  // namespace tagloom::settings
