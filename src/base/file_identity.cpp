#include "base/file_identity.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <string_view>
#include <vector>

namespace tagloom {
namespace {

// Adds the names of a file's attributes, as `list(buffer, size)` gives them ("a\0b\0"), to
// names. False when they cannot be listed; a file system without attributes has none.
template <class List>
bool attributeNames(List list, std::set<std::string>& names) {
  for (;;) {
    ssize_t size = list(nullptr, 0);
    if (size < 0) return errno == ENOTSUP;
    std::vector<char> buffer(static_cast<std::size_t>(size));
    ssize_t got = list(buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == ERANGE) continue;  // grew in between
      return false;
    }
    for (std::string_view all(buffer.data(), static_cast<std::size_t>(got)); !all.empty();) {
      std::string_view name = all.substr(0, all.find('\0'));
      names.emplace(name);
      all.remove_prefix(std::min(all.size(), name.size() + 1));
    }
    return true;
  }
}

bool copyAttribute(const std::string& path, int fd, const std::string& name) {
  for (;;) {
    ssize_t size = ::getxattr(path.c_str(), name.c_str(), nullptr, 0);
    if (size < 0) return false;
    std::vector<char> value(static_cast<std::size_t>(size));
    ssize_t got = ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
    if (got < 0) {
      if (errno == ERANGE) continue;
      return false;
    }
    return ::fsetxattr(fd, name.c_str(), value.data(), static_cast<std::size_t>(got), 0) == 0;
  }
}

}  // namespace

bool takeIdentity(int fd, const struct stat& of, const std::string& path) {
  struct stat now {};
  if (::fstat(fd, &now) != 0) return false;
  if ((now.st_uid != of.st_uid || now.st_gid != of.st_gid) &&
      ::fchown(fd, of.st_uid, of.st_gid) != 0)
    return false;
  // After the owner: a change of owner clears the set-user and set-group bits.
  if (::fchmod(fd, of.st_mode & 07777) != 0) return false;

  std::set<std::string> wanted, present;
  auto ofPath = [&](char* b, std::size_t n) { return ::listxattr(path.c_str(), b, n); };
  auto ofFd = [&](char* b, std::size_t n) { return ::flistxattr(fd, b, n); };
  if (!attributeNames(ofPath, wanted) || !attributeNames(ofFd, present)) return false;
  // What the new file got by itself (an ACL inherited from its folder) the old one had not.
  for (const std::string& name : present)
    if (!wanted.count(name) && ::fremovexattr(fd, name.c_str()) != 0) return false;
  for (const std::string& name : wanted)
    if (!copyAttribute(path, fd, name)) return false;
  return true;
}

}  // namespace tagloom
