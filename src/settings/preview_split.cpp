/*
 * Converts the split between source and preview to and from its Settings.ini key. Reading and
 * writing both pass through fittedPreviewSplit, and saving goes through updateSettingsFile, so the
 * other sections stay as they are.
 */
#include "settings/preview_split.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "base/errors.h"
#include "base/file_io.h"
#include "settings/ini_file.h"
#include "settings/settings_file.h"

namespace tagloom::settings {
namespace {

constexpr std::string_view kSection = "Preview";
constexpr std::string_view kKey = "Split";
// Read when the key is missing or holds no number: it tells those apart from a stored value.
constexpr std::int32_t kUnset = std::numeric_limits<std::int32_t>::min();

}  // namespace

std::int32_t fittedPreviewSplit(std::int32_t share) {
  return std::clamp(share, kMinPreviewSplit, kMaxPreviewSplit);
}

std::int32_t readPreviewSplit(const IniFile& file) {
  const std::int32_t share = file.readInteger(kSection, kKey, kUnset);
  // kUnset must be caught before the clamp, which would turn it into 50 instead of the default
  // 500. A stored 20 reads as 50 and 2000 as 950.
  return share == kUnset ? kDefaultPreviewSplit : fittedPreviewSplit(share);
}

void writePreviewSplit(IniFile& file, std::int32_t share) {
  file.writeInteger(kSection, kKey, fittedPreviewSplit(share));
}

std::int32_t loadPreviewSplit(const std::string& folder) {
  try {
    return readPreviewSplit(IniFile(readFileBytes(settingsPath(folder))));
  } catch (const Error&) {
    return kDefaultPreviewSplit;
  }
}

void savePreviewSplit(const std::string& folder, std::int32_t share) {
  updateSettingsFile(folder, [&](IniFile& file) { writePreviewSplit(file, share); });
}

}  // namespace tagloom::settings
