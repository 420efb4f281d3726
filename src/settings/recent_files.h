// The list of recent pages: the paths last opened or saved, newest first, kept in
// Settings.ini in a section of its own ("Recent", keys File1 … File10), so a file written
// before the list existed reads as an empty list and one with a broken section reads as
// whatever entries of it are usable.
#pragma once

#include <string>
#include <vector>

namespace tagloom::settings {

constexpr std::size_t kMaxRecentFiles = 10;

using RecentFiles = std::vector<std::string>;

// `path` put first; an earlier entry of the same path is dropped, and the list is cut to
// kMaxRecentFiles.
RecentFiles withRecentFile(RecentFiles list, const std::string& path);
// The list without `path`.
RecentFiles withoutRecentFile(RecentFiles list, const std::string& path);

class IniFile;
// The entries File1 … File10 in order; empty values and repeats are skipped.
RecentFiles readRecentFiles(const IniFile& file);
// Writes every key File1 … File10, those past the list's end empty.
void writeRecentFiles(IniFile& file, const RecentFiles& list);

// Reads the folder's Settings.ini; a missing or unreadable file gives an empty list.
RecentFiles loadRecentFiles(const std::string& folder);
// Writes the list into the folder's Settings.ini, keeping its other lines; throws
// tagloom::Error "Unable to write to <full path>" when it cannot.
void saveRecentFiles(const std::string& folder, const RecentFiles& list);

}  // namespace tagloom::settings
