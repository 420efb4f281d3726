// The user's own folders, as the freedesktop base directories name them.
#pragma once

#include <string>
#include <vector>

namespace tagloom {

// A base folder of the user's: the XDG variable's value when it is an absolute path (an
// empty or relative one is ignored, as the base-folder rules say), else `fallback` (such
// as ".config") under home.
std::string userBaseFolder(const std::string& xdgValue, const std::string& home,
                           const char* fallback);

// $XDG_CACHE_HOME when it is an absolute path, else ~/.cache (the home folder from $HOME,
// or from the user database when $HOME is unset). Empty when there is no home at all.
std::string userCacheFolder();

// $XDG_STATE_HOME when it is an absolute path, else ~/.local/state, by the same rule.
std::string userStateFolder();

// Where recovery copies go when the state folder takes none: the cache folder's, then a
// private one in $XDG_RUNTIME_DIR (when that is set).
std::vector<std::string> recoveryFallbackFolders();

}  // namespace tagloom
