/*
 * Keeps this process's recovery copy beside a locked file, and finds the copies whose locks nobody
 * holds any more. OwnCopy settles in the first folder that accepts a write, taking the lock there
 * before any copy is written, and moves on when that folder fails. The scanning functions probe
 * the same locks by name, so the copy, its lock and its full copies must share one stem. A full
 * copy is written before the copy that refers to it, and older ones go only after that copy is in
 * place.
 */
#include "recovery/recovery_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "base/errors.h"
#include "base/file_io.h"
#include "base/posix_fd.h"

namespace tagloom::recovery {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kCopySuffix = ".recovery";
constexpr std::string_view kLockSuffix = ".lock";
constexpr std::string_view kBaseSuffix = ".base";

// Swaps the last extension only: "/r/12-99.recovery" has the stem "12-99" and gives
// "/r/12-99.lock".
std::string lockPathOf(const std::string& copyPath) {
  fs::path p(copyPath);
  return (p.parent_path() / p.stem()).string() + std::string(kLockSuffix);
}

// True when some process holds the lock at lockPath. A lock that is missing or can be
// taken belongs to no running program.
bool heldByALiveOwner(const std::string& lockPath) {
  posix::Fd f{::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)};
  if (f.fd < 0) return false;
  // A lock of flock kind: another open of the same file conflicts even within one process.
  return ::flock(f.fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

// Makes the lock file and locks it for as long as the process runs; returns its descriptor.
int takeLock(const std::string& lockPath) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    posix::Fd f{::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)};
    if (f.fd < 0) throw cannotCreate(lockPath, std::strerror(errno));
    if (::flock(f.fd, LOCK_EX | LOCK_NB) != 0) throw cannotCreate(lockPath, std::strerror(errno));
    // Another start-up's sweep may have removed the file, unlocked, just before the lock:
    // then the lock guards nothing and is taken again.
    struct stat held {
    }, named{};
    // Device and inode together tell whether the name still leads to the file that was locked; if
    // not, the next attempt opens or creates the file under that name.
    if (::fstat(f.fd, &held) == 0 && ::stat(lockPath.c_str(), &named) == 0 &&
        held.st_ino == named.st_ino && held.st_dev == named.st_dev) {
      // The descriptor is taken out of `f`, since closing it would drop the lock; the caller now
      // owns it.
      const int fd = f.fd;
      f.fd = -1;
      return fd;
    }
  }
  throw cannotCreate(lockPath, std::strerror(EAGAIN));
}

}  // namespace

// An empty list becomes one empty name, so folders_[0] exists. Nothing is created on disk here.
OwnCopy::OwnCopy(std::vector<std::string> folders) : folders_(std::move(folders)) {
  if (folders_.empty()) folders_.emplace_back();
  const auto started = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
  // Process numbers are reused by the system, so the start time in milliseconds is added to keep a
  // later run from meeting an earlier run's names.
  stem_ = std::to_string(::getpid()) + "-" + std::to_string(started);
  copyPath_ = (fs::path(folders_[0]) / stem_).string() + std::string(kCopySuffix);
  lockPath_ = (fs::path(folders_[0]) / stem_).string() + std::string(kLockSuffix);
}

// A negative descriptor means no lock is held, so there is no lock file to take away. A copy that
// stays is then without a lock, which heldByALiveOwner() reads as having no owner.
OwnCopy::~OwnCopy() {
  if (lockFd_ < 0) return;
  ::unlink(lockPath_.c_str());
  ::close(lockFd_);
}

void OwnCopy::settleIn(std::size_t i) {
  if (lockFd_ >= 0 && i == folder_) return;
  if (lockFd_ >= 0) {
    ::unlink(copyPath_.c_str());
    ::unlink(lockPath_.c_str());
    ::close(lockFd_);
    // Cleared before the new folder is tried, so that a failure below does not leave a closed
    // descriptor looking like a held lock.
    lockFd_ = -1;
  }
  folder_ = i;
  const std::string& folder = folders_[i];
  copyPath_ = (fs::path(folder) / stem_).string() + std::string(kCopySuffix);
  lockPath_ = (fs::path(folder) / stem_).string() + std::string(kLockSuffix);
  std::error_code ec;
  // create_directories() returns true only when it made the folder, so a folder that was already
  // there keeps its permissions.
  if (fs::create_directories(folder, ec))
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
  if (ec) throw cannotCreate(copyPath_, ec.message());
  lockFd_ = takeLock(lockPath_);
}

// Tries the folders from the current one onwards: with folder_ at 1 of three, 1 and then 2.
// `write` may run more than once, so it must read the paths afresh on each call. Only tagloom's
// Error leads to the next folder; other exceptions pass straight through.
template <class Write>
void OwnCopy::inSomeFolder(Write write) {
  std::string reasons;
  for (std::size_t i = folder_; i < folders_.size(); ++i) {
    try {
      settleIn(i);
      write();
      return;
    } catch (const Error& e) {
      reasons += (reasons.empty() ? "" : "; ") + std::string(e.what());
    }
  }
  // None took it: the first is tried again next time.
  folder_ = 0;
  throw Error(reasons);
}

void OwnCopy::write(std::string_view bytes, const std::string& baseInUse) {
  const std::size_t before = folder_;
  inSomeFolder([&] {
    // A full copy left in a folder given up is not where this copy looks for it.
    if (folder_ != before && !baseInUse.empty() && !fs::exists(baseInUse))
      throw cannotCreate(copyPath_, std::strerror(ENOENT));
    writePrivateFile(copyPath_, bytes);
  });
  // Reached only when the new copy is written. After a failure the copy on disk may still be built
  // on an older full copy, so none is removed then.
  std::erase_if(bases_, [&](const std::string& base) {
    if (base == baseInUse) return false;
    ::unlink(base.c_str());
    return true;
  });
}

// Each attempt to write takes a new number, so an earlier full copy is never overwritten while the
// current copy may need it. If writing "12-99-1.base" fails in one folder, the next gets
// "12-99-2.base". The path is remembered only after success.
std::string OwnCopy::writeBase(std::string_view bytes) {
  std::string path;
  inSomeFolder([&] {
    path = (fs::path(folders_[folder_]) / stem_).string() + "-" + std::to_string(++basesMade_) +
           std::string(kBaseSuffix);
    writePrivateFile(path, bytes);
  });
  bases_.push_back(path);
  return path;
}

// The lock stays held, so a later write can go on in the same folder under the same names.
void OwnCopy::remove() {
  ::unlink(copyPath_.c_str());
  for (const std::string& base : bases_) ::unlink(base.c_str());
  bases_.clear();
}

// A folder that cannot be opened sets `ec`, and the result is simply empty. Locks are gathered
// during the walk and dealt with after it.
std::vector<Orphan> orphans(const std::string& folder) {
  std::vector<Orphan> found;
  std::vector<std::string> locks;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    const std::string name = p.filename().string();
    if (name.starts_with('.')) continue;  // a temporary file of an unfinished write
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    if (name.ends_with(kBaseSuffix)) continue;  // a full copy a copy is built on
    if (name.ends_with(kLockSuffix)) {
      locks.push_back(p.string());
      continue;
    }
    if (heldByALiveOwner(lockPathOf(p.string()))) continue;
    Orphan o;
    o.path = p.string();
    // A copy that cannot be read or parsed is still listed, with the reason in `problem`; if only
    // parsing failed, its size is known too.
    try {
      const std::string bytes = readFileBytes(o.path);
      o.size = bytes.size();
      o.record = parse(bytes);
    } catch (const Error& e) {
      o.problem = e.what();
    }
    found.push_back(std::move(o));
  }
  // A lock whose copy still exists is left for removeOrphan(); one without a copy goes unless a
  // running process holds it, as one does before its first write.
  for (const std::string& lock : locks) {
    const std::string copy =
        lock.substr(0, lock.size() - kLockSuffix.size()) + std::string(kCopySuffix);
    if (!fs::exists(copy, ec) && !heldByALiveOwner(lock)) ::unlink(lock.c_str());
  }
  // Two unreadable copies compare as equal, and the stable sort leaves them in the order found.
  std::stable_sort(found.begin(), found.end(), [](const Orphan& a, const Orphan& b) {
    if (a.record.has_value() != b.record.has_value()) return a.record.has_value();
    return a.record && a.record->savedAt > b.record->savedAt;
  });
  return found;
}

void removeOrphan(const std::string& copyPath) {
  ::unlink(copyPath.c_str());
  ::unlink(lockPathOf(copyPath).c_str());
  // Its full copies: "<stem>-<n>.base".
  const fs::path copy(copyPath);
  // The closing dash keeps other runs' files out: "12-99-" matches "12-99-1.base" but not
  // "12-990-1.base".
  const std::string prefix = copy.stem().string() + "-";
  std::error_code ec;
  for (fs::directory_iterator it(copy.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with(prefix) && name.ends_with(kBaseSuffix)) ::unlink(it->path().c_str());
  }
}

std::vector<Orphan> orphansIn(const std::vector<std::string>& folders) {
  std::vector<Orphan> all;
  for (const std::string& folder : folders) {
    if (folder.empty()) continue;
    std::vector<Orphan> found = orphans(folder);
    all.insert(all.end(), std::make_move_iterator(found.begin()),
               std::make_move_iterator(found.end()));
  }
  // Each folder's list is sorted only within itself: times 9, 3 from one and 5 from the next must
  // become 9, 5, 3.
  std::stable_sort(all.begin(), all.end(), [](const Orphan& a, const Orphan& b) {
    if (a.record.has_value() != b.record.has_value()) return a.record.has_value();
    return a.record && a.record->savedAt > b.record->savedAt;
  });
  return all;
}

}  // namespace tagloom::recovery
