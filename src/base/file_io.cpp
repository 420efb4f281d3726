#include "base/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <memory>

#include "base/errors.h"
#include "base/file_identity.h"
#include "base/file_rewrite.h"
#include "base/memory_pages.h"
#include "base/posix_fd.h"

namespace tagloom {
namespace {

using posix::Fd;

std::string reason(int err) { return std::strerror(err); }

// A pipe, socket or device: no file to read to its end, nor one to replace.
const char* const kNotRegular = "Not a regular file";

// Opens a regular file for reading; its size as it stands now through `size`.
Fd openForReading(const std::string& path, std::size_t& size) {
  // Not blocking: opening a named pipe would otherwise wait for a writer for ever.
  Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (f.fd < 0) throw cannotOpen(path, reason(errno));
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) throw cannotOpen(path, reason(errno));
  if (S_ISDIR(st.st_mode)) throw cannotOpen(path, reason(EISDIR));
  // A pipe, socket or device has no end to read to.
  if (!S_ISREG(st.st_mode)) throw cannotOpen(path, kNotRegular);
  size = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
  return f;
}

// Fills `buffer` as far as the file goes: less than its size only at the end.
std::size_t readFull(const Fd& f, char* buffer, std::size_t size, const std::string& path) {
  std::size_t filled = 0;
  while (filled < size) {
    ssize_t n = ::read(f.fd, buffer + filled, size - filled);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw cannotOpen(path, reason(errno));
    }
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  return filled;
}

}  // namespace

std::string readFileBytes(const std::string& path) {
  std::string bytes;
  std::size_t size = 0;
  const Fd f = openForReading(path, size);
  bytes.reserve(size);
  populateLargeBuffer(bytes.data(), bytes.capacity());
  char buffer[kFileChunk];
  for (std::size_t n; (n = readFull(f, buffer, sizeof buffer, path)) > 0;) bytes.append(buffer, n);
  return bytes;
}

void readFileInChunks(const std::string& path, const std::function<void(std::string_view)>& take) {
  std::size_t size = 0;
  const Fd f = openForReading(path, size);
  const auto buffer = std::make_unique<char[]>(kFileChunk);
  for (std::size_t n; (n = readFull(f, buffer.get(), kFileChunk, path)) > 0;)
    take(std::string_view(buffer.get(), n));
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

// The temporary file of a write beside `target`: ".tagloom-<pid>-XXXXXX", locked while it
// is written, so that a later save can tell one left by a killed write from one being
// written now.
constexpr std::string_view kTemporaryPrefix = ".tagloom-";

static Fd makeTemporary(const std::filesystem::path& folder, std::string& tmpl) {
  tmpl =
      (folder / (std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
  Fd f{::mkstemp(tmpl.data())};
  if (f.fd >= 0) ::flock(f.fd, LOCK_EX);
  return f;
}

// Removes the temporary files of our own naming in `folder` that writes killed half-way
// left: their process is gone and nothing holds their lock.
static void removeStaleTemporaries(const std::filesystem::path& folder) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(kTemporaryPrefix)) continue;
    // ".tagloom-<pid>-XXXXXX"
    const std::string_view rest = std::string_view(name).substr(kTemporaryPrefix.size());
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || rest.size() - dash - 1 != 6) continue;
    pid_t pid = 0;
    auto [last, parsed] = std::from_chars(rest.data(), rest.data() + dash, pid);
    if (parsed != std::errc() || last != rest.data() + dash || pid <= 0) continue;
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;  // its writer may still run
    Fd f{::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK)};
    struct stat st {};
    if (f.fd < 0 || ::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::flock(f.fd, LOCK_EX | LOCK_NB) != 0) continue;
    ::unlink(it->path().c_str());
  }
}

// Writes bytes into the new temporary file f, makes them durable and renames it over
// target; on failure the temporary file goes and cannotCreate(path) is thrown.
static void fillAndRename(Fd& f, const std::string& tmpl, const std::string& target,
                          const std::string& path, std::string_view bytes) {
  auto fail = [&](int err) {
    ::unlink(tmpl.c_str());
    throw cannotCreate(path, reason(err));
  };
  if (int err = posix::writeAllAt(f.fd, bytes, 0)) fail(err);
  if (::fsync(f.fd) != 0) fail(errno);
  if (int err = f.close()) fail(err);
  if (::rename(tmpl.c_str(), target.c_str()) != 0) fail(errno);
}

void writeFileAtomically(const std::string& path, std::string_view bytes) {
  const std::filesystem::path target = linkTarget(path);
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists) {
    if (S_ISDIR(st.st_mode)) throw cannotCreate(path, reason(EISDIR));
    if (!S_ISREG(st.st_mode)) throw cannotCreate(path, kNotRegular);
    // The user's own protection: a rename would replace a file they may not write.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
      throw cannotCreate(path, reason(errno));
    // A rename would part this name from the file's other names.
    if (st.st_nlink > 1) return rewriteInPlace(path, target.string(), bytes);
  }

  removeStaleTemporaries(target.parent_path());
  // A short name: the target's own name may already be as long as a name can be.
  std::string tmpl;
  Fd f = makeTemporary(target.parent_path(), tmpl);
  if (f.fd < 0) {
    // The folder takes no new file, yet the file itself may be written.
    if (exists) return rewriteInPlace(path, target.string(), bytes);
    throw cannotCreate(path, reason(errno));
  }
  auto fail = [&](int err) {
    ::unlink(tmpl.c_str());
    throw cannotCreate(path, reason(err));
  };

  if (exists) {
    // A replacement that cannot be the same file to its owner, group and ACLs must not
    // take its place: the file is rewritten where it is instead.
    if (!takeIdentity(f.fd, st, target.string())) {
      ::unlink(tmpl.c_str());
      f.close();
      return rewriteInPlace(path, target.string(), bytes);
    }
  } else {
    // A new file gets the usual 0666 minus umask.
    mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(f.fd, 0666 & ~mask) != 0) fail(errno);
  }

  fillAndRename(f, tmpl, target.string(), path, bytes);
}

void writePrivateFile(const std::string& path, std::string_view bytes) {
  const std::filesystem::path target(path);
  std::string tmpl;
  Fd f = makeTemporary(target.parent_path(), tmpl);  // made 0600
  if (f.fd < 0) throw cannotCreate(path, reason(errno));
  fillAndRename(f, tmpl, path, path, bytes);
}

void checkReadable(const std::string& path) {
  std::size_t size = 0;
  openForReading(path, size);
}

bool isExistingFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace tagloom
