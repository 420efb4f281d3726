// The user's own folders, as the freedesktop base directories name them.
#pragma once

#include <string>

namespace tagloom {

// $XDG_CACHE_HOME when it is an absolute path, else ~/.cache (the home folder from $HOME,
// or from the user database when $HOME is unset). Empty when there is no home at all.
std::string userCacheFolder();

}  // namespace tagloom
