#include "base/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/errors.h"

namespace tagloom {
namespace {

std::string reason(int err) { return std::strerror(err); }

// Closes a descriptor when it goes out of scope.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string readFileBytes(const std::string& path) {
  // Not blocking: opening a named pipe would otherwise wait for a writer for ever.
  Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (f.fd < 0) throw cannotOpen(path, reason(errno));
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) throw cannotOpen(path, reason(errno));
  if (S_ISDIR(st.st_mode)) throw cannotOpen(path, reason(EISDIR));
  // A pipe, socket or device has no end to read to.
  if (!S_ISREG(st.st_mode)) throw cannotOpen(path, "Not a regular file");
  std::string bytes;
  if (st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(f.fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw cannotOpen(path, reason(errno));
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

// The file a path finally names: a symbolic link is followed, so that writing through it
// updates the file it points to and keeps the link.
std::filesystem::path linkTarget(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Through a chain of links to the last; when that names no file yet, the file is made
  // where it points.
  fs::path at = path;
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(at, ec)); ++hops) {
    fs::path target = fs::read_symlink(at, ec);
    if (ec) return path;
    at = target.is_absolute() ? target : at.parent_path() / target;
  }
  return at;
}

void writeFileAtomically(const std::string& path, std::string_view bytes) {
  const std::filesystem::path target = linkTarget(path);
  // A short name: the target's own name may already be as long as a name can be.
  std::string tmpl = (target.parent_path() / ".tagloom-XXXXXX").string();
  Fd f{::mkstemp(tmpl.data())};
  if (f.fd < 0) throw cannotCreate(path, reason(errno));
  auto fail = [&](int err) {
    ::unlink(tmpl.c_str());
    throw cannotCreate(path, reason(err));
  };

  // Keep an existing file's permissions, and its owner and group where the system lets
  // us; a new one gets the usual 0666 minus umask.
  struct stat st {};
  mode_t mode;
  if (::stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) fail(EISDIR);
    mode = st.st_mode & 07777;
    if (::fchown(f.fd, st.st_uid, st.st_gid) != 0) {
      // Not ours to give away: the file becomes ours, as any new file would, and the
      // set-user and set-group bits stay with the old owner.
      mode &= 0777;
    }
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(f.fd, mode) != 0) fail(errno);

  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(f.fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(f.fd) != 0) fail(errno);
  if (::close(f.fd) != 0) {
    f.fd = -1;
    fail(errno);
  }
  f.fd = -1;
  if (::rename(tmpl.c_str(), target.c_str()) != 0) fail(errno);
}

bool isExistingFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace tagloom
