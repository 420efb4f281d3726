// Where the editor page splits between the source and the side preview, kept in
// Settings.ini in a section of its own ("Preview", key "Split"): the source's share of the
// width in thousandths. A missing or unusable value reads as half.
#pragma once

#include <cstdint>
#include <string>

namespace tagloom::settings {

constexpr std::int32_t kDefaultPreviewSplit = 500;
// Neither side is ever given less than a twentieth.
constexpr std::int32_t kMinPreviewSplit = 50;
constexpr std::int32_t kMaxPreviewSplit = 950;

// `share` brought within [kMinPreviewSplit, kMaxPreviewSplit].
std::int32_t fittedPreviewSplit(std::int32_t share);

class IniFile;
std::int32_t readPreviewSplit(const IniFile& file);
void writePreviewSplit(IniFile& file, std::int32_t share);

// Reads the folder's Settings.ini; a missing or unreadable file gives the default.
std::int32_t loadPreviewSplit(const std::string& folder);
// Writes the share into the folder's Settings.ini, keeping its other lines; throws
// tagloom::Error "Unable to write to <full path>" when it cannot.
void savePreviewSplit(const std::string& folder, std::int32_t share);

}  // namespace tagloom::settings
