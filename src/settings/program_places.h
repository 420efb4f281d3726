// Where Tagloom keeps its own files. Beside the executable when the program is used from a
// folder of its own (the portable layout); in the user's base folders when it is installed
// where the user may not write, so an installed Tagloom works:
// - Settings.ini beside the executable when that folder is writable or already holds a
//   Settings.ini, else in $XDG_CONFIG_HOME/tagloom (default ~/.config/tagloom);
// - the preview folder Temp beside the executable when that folder is writable, else
//   $XDG_CACHE_HOME/tagloom/Temp (default ~/.cache/tagloom/Temp).
#pragma once

#include <string>

namespace tagloom::settings {

// What the decision looks at; lookAround() fills it from the disk and the environment.
struct PlaceFacts {
  std::string executableFolder;
  bool executableFolderWritable = false;  // files can be made in it
  bool settingsBesideExecutable = false;  // a Settings.ini lies there
  // The environment's values as they are, empty when unset.
  std::string home, xdgConfigHome, xdgCacheHome;
};

struct Places {
  std::string settingsFolder;  // holds Settings.ini
  std::string previewFolder;   // Temp: the files handed to other programs
  friend bool operator==(const Places&, const Places&) = default;
};

Places decidePlaces(const PlaceFacts& facts);

PlaceFacts lookAround(const std::string& executableFolder);

// The folder of the running executable ("." when it cannot be told).
std::string executableFolder();

// decidePlaces(lookAround(executableFolder())).
Places programPlaces();

}  // namespace tagloom::settings
