/*
 * Reads a whole file into memory, and writes one so that its name changes over to the new content
 * in a single step. Failures are thrown with the system's message for the error. The new bytes go
 * to a temporary file that takes the target's name only after they are flushed, so a failed write
 * leaves the old content in place.
 */
#include "app/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/errors.h"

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
  Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (f.fd < 0) throw cannotOpen(path, reason(errno));
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) throw cannotOpen(path, reason(errno));
  if (S_ISDIR(st.st_mode)) throw cannotOpen(path, reason(EISDIR));
  std::string bytes;
  // The size is only a hint: the loop reads to the end, so a file that reports 0 or grows
  // meanwhile still comes in whole.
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

void writeFileAtomically(const std::string& path, std::string_view bytes) {
  namespace fs = std::filesystem;
  fs::path target(path);
  fs::path folder = target.parent_path();
  // In the target's own folder, because rename cannot cross file systems.
  std::string tmpl = (folder / ("." + target.filename().string() + ".tagloom-XXXXXX")).string();
  Fd f{::mkstemp(tmpl.data())};
  if (f.fd < 0) throw cannotCreate(path, reason(errno));
  // Takes the error by value, so the unlink cannot change the reason reported. It always throws.
  auto fail = [&](int err) {
    ::unlink(tmpl.c_str());
    throw cannotCreate(path, reason(err));
  };

  // Keep an existing file's permissions; a new one gets the usual 0666 minus umask.
  struct stat st {};
  mode_t mode;
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) fail(EISDIR);
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  // mkstemp makes the file 0600. With a umask of 022 a new file becomes 0644.
  if (::fchmod(f.fd, mode) != 0) fail(errno);

  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(f.fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    // A write may take only part of the bytes.
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(f.fd) != 0) fail(errno);
  if (::close(f.fd) != 0) {
    // Keeps ~Fd from closing the same number twice.
    f.fd = -1;
    fail(errno);
  }
  f.fd = -1;
  if (::rename(tmpl.c_str(), path.c_str()) != 0) fail(errno);
}

bool isExistingFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace tagloom
