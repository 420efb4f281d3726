/*
 * Builds the paths of the user's base folders from environment variables, falling back on the home
 * folder. userFolder gathers the values and userBaseFolder chooses between them. An empty string
 * means that no folder could be named, and recoveryFallbackFolders leaves such an entry out. No
 * folder is created here.
 */
#include "base/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace tagloom {

std::string userBaseFolder(const std::string& xdgValue, const std::string& home,
                           const char* fallback) {
  if (!xdgValue.empty() && xdgValue[0] == '/') return xdgValue;
  return (std::filesystem::path(home) / fallback).string();
}

namespace {

// The base folder named by the XDG variable `variable`, else `fallback` under home.
std::string userFolder(const char* variable, const char* fallback) {
  const char* xdg = std::getenv(variable);
  std::string home;
  // An empty HOME counts as unset; the user database is then asked for the effective user's home.
  if (const char* h = std::getenv("HOME"); h && h[0]) {
    home = h;
  } else if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_dir) {
    home = pw->pw_dir;
  }
  const bool absoluteXdg = xdg && xdg[0] == '/';
  // Without this return, an empty home would yield the relative path ".cache", which depends on
  // the current directory.
  if (!absoluteXdg && home.empty()) return {};
  return userBaseFolder(absoluteXdg ? xdg : "", home, fallback);
}

}  // namespace

std::string userCacheFolder() { return userFolder("XDG_CACHE_HOME", ".cache"); }
std::string userStateFolder() { return userFolder("XDG_STATE_HOME", ".local/state"); }

std::vector<std::string> recoveryFallbackFolders() {
  std::vector<std::string> folders;
  if (std::string cache = userCacheFolder(); !cache.empty())
    folders.push_back(cache + "/tagloom/recovery");
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/')
    folders.push_back(std::string(runtime) + "/tagloom-recovery");
  return folders;
}

}  // namespace tagloom
