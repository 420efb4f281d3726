// Descriptor helpers shared by the file writers: every call retried on EINTR, every
// failure returned as its errno so the caller decides what it means.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string_view>
#include <utility>

namespace tagloom {
class ContentsHash;
}

namespace tagloom::posix {

// Closes a descriptor when it goes out of scope.
struct Fd {
  int fd = -1;
  Fd() = default;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd(Fd&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  // Closes now: 0, or the errno of a write error the system reports only at close.
  int close() {
    int r = ::close(fd);
    fd = -1;
    return r == 0 ? 0 : errno;
  }
};

// Writes every byte at offset `at`: 0 or errno.
int writeAllAt(int fd, std::string_view bytes, off_t at);

// Copies the whole contents of `from` over `to`, both from their first byte, and sets
// *copied to the count copied: 0 or errno. Neither descriptor's offset is used. With
// `hash`, the contents copied are added to it too.
int copyContents(int from, int to, off_t* copied, ContentsHash* hash = nullptr);

// The size and hash of the whole contents of `fd`, read from its first byte: 0 or errno.
int hashContents(int fd, std::uint64_t* size, std::uint64_t* hash);

}  // namespace tagloom::posix
