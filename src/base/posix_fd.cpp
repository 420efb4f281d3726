#include "base/posix_fd.h"

namespace tagloom::posix {

int writeAllAt(int fd, std::string_view bytes, off_t at) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::pwrite(fd, data, left, at);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    at += n;
    left -= static_cast<std::size_t>(n);
  }
  return 0;
}

int copyContents(int from, int to, off_t* copied) {
  char buffer[1 << 16];
  off_t at = 0;
  for (;;) {
    ssize_t n = ::pread(from, buffer, sizeof buffer, at);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) break;
    if (int err = writeAllAt(to, std::string_view(buffer, static_cast<std::size_t>(n)), at))
      return err;
    at += n;
  }
  *copied = at;
  return 0;
}

}  // namespace tagloom::posix
