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

std::string userCacheFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  std::string home;
  if (const char* h = std::getenv("HOME"); h && h[0]) {
    home = h;
  } else if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_dir) {
    home = pw->pw_dir;
  }
  const bool absoluteXdg = xdg && xdg[0] == '/';
  if (!absoluteXdg && home.empty()) return {};
  return userBaseFolder(absoluteXdg ? xdg : "", home, ".cache");
}

}  // namespace tagloom
