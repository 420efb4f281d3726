/*
 * Decides where the settings and the preview files live, in two steps. lookAround gathers the
 * facts from the disk and the environment, and decidePlaces turns them into folders using only its
 * argument, so the rule can be run on made-up facts. programPlaces joins the two for the running
 * executable.
 */
#include "settings/program_places.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/user_folders.h"
#include "settings/settings_file.h"

namespace tagloom::settings {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProgramFolder = "tagloom";
constexpr const char* kPreviewFolder = "Temp";

std::string fromEnv(const char* name) {
  const char* v = std::getenv(name);
  // getenv gives null for an unset name, and a std::string must not be built from null.
  return v ? v : "";
}

}  // namespace

Places decidePlaces(const PlaceFacts& f) {
  const fs::path beside(f.executableFolder);
  Places p;
  if (f.executableFolderWritable || f.settingsBesideExecutable)
    p.settingsFolder = beside.string();
  else
    p.settingsFolder =
        (fs::path(userBaseFolder(f.xdgConfigHome, f.home, ".config")) / kProgramFolder).string();
  // The test is narrower than the one for settings: a read-only folder that holds a Settings.ini
  // gives settings beside the executable but previews under the cache folder.
  if (f.executableFolderWritable)
    p.previewFolder = (beside / kPreviewFolder).string();
  else
    p.previewFolder = (fs::path(userBaseFolder(f.xdgCacheHome, f.home, ".cache")) / kProgramFolder /
                       kPreviewFolder)
                          .string();
  return p;
}

PlaceFacts lookAround(const std::string& folder) {
  PlaceFacts f;
  f.executableFolder = folder;
  // Making a file in a folder takes the right to write and to search it.
  f.executableFolderWritable = ::access(folder.c_str(), W_OK | X_OK) == 0;
  std::error_code ec;
  f.settingsBesideExecutable = fs::is_regular_file(settingsPath(folder), ec);
  f.home = fromEnv("HOME");
  f.xdgConfigHome = fromEnv("XDG_CONFIG_HOME");
  f.xdgCacheHome = fromEnv("XDG_CACHE_HOME");
  return f;
}

std::string executableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : exe.parent_path().string();
}

Places programPlaces() { return decidePlaces(lookAround(executableFolder())); }

}  // namespace tagloom::settings
