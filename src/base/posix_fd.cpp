#include "base/posix_fd.h"

#include "base/contents_hash.h"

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

namespace {

// Hands the whole contents of `from` to `take` in order, in pieces of 64 KB but the last
// (a short read is filled up, so the pieces fall alike on every read): 0 or errno.
template <class Take>
int readContents(int from, Take take) {
  char buffer[1 << 16];
  off_t at = 0;
  for (;;) {
    std::size_t filled = 0;
    while (filled < sizeof buffer) {
      ssize_t n = ::pread(from, buffer + filled, sizeof buffer - filled, at + off_t(filled));
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      if (n == 0) break;
      filled += static_cast<std::size_t>(n);
    }
    if (filled == 0) return 0;
    if (int err = take(std::string_view(buffer, filled), at)) return err;
    at += off_t(filled);
    if (filled < sizeof buffer) return 0;
  }
}

}  // namespace

int copyContents(int from, int to, off_t* copied, ContentsHash* hash) {
  off_t total = 0;
  const int err = readContents(from, [&](std::string_view piece, off_t at) {
    if (hash) hash->add(piece);
    total = at + off_t(piece.size());
    return writeAllAt(to, piece, at);
  });
  *copied = total;
  return err;
}

int hashContents(int fd, std::uint64_t* size, std::uint64_t* hash) {
  ContentsHash contents;
  std::uint64_t total = 0;
  const int err = readContents(fd, [&](std::string_view piece, off_t) {
    contents.add(piece);
    total += piece.size();
    return 0;
  });
  *size = total;
  *hash = contents.value();
  return err;
}

}  // namespace tagloom::posix
