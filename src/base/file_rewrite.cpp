#include "base/file_rewrite.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "base/contents_hash.h"
#include "base/errors.h"
#include "base/file_io.h"
#include "base/posix_fd.h"
#include "base/rewrite_journal.h"
#include "base/user_folders.h"

namespace tagloom {
namespace {

void (*stepHook)(RewriteStep) = nullptr;
void reached(RewriteStep step) {
  if (stepHook) stepHook(step);
}

std::string reason(int err) { return std::strerror(err); }

// The copy of a file's old contents: made before the file is touched, removed once the
// file is whole again, left behind only when the old contents could not be put back. It
// stays locked while the rewrite runs, so that another start does not take the rewrite
// for one cut off.
struct Backup {
  std::string path, record;
  posix::Fd fd;
  off_t size = 0;
  std::uint64_t hash = 0;
  void remove() {
    if (!record.empty()) ::unlink(record.c_str());
    ::unlink(path.c_str());
    fd.close();
  }
};

// Makes `folder` and flushes the entry of a new file in it.
int syncFolder(const std::string& folder) {
  posix::Fd dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd < 0) return errno;
  return ::fsync(dir.fd) == 0 ? 0 : errno;
}

// Copies the file's contents into a new backup and syncs it: 0 or errno.
int makeBackup(int file, const std::string& target, Backup& backup) {
  const std::string folder = backupFolder();
  if (folder.empty()) return ENOENT;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return ec.value();
  // The file's own name tells what the copy is; shortened, as the suffix needs room.
  std::string name = std::filesystem::path(target).filename().string().substr(0, 100);
  std::string tmpl = folder + "/" + name + "-XXXXXX" + std::string(journal::kBackupSuffix);
  // Readable by the user alone.
  backup.fd.fd = ::mkstemps(tmpl.data(), int(journal::kBackupSuffix.size()));
  if (backup.fd.fd < 0) return errno;
  backup.path = tmpl;
  ::flock(backup.fd.fd, LOCK_EX);
  ContentsHash hash;
  int err = posix::copyContents(file, backup.fd.fd, &backup.size, &hash);
  backup.hash = hash.value();
  if (!err && ::fsync(backup.fd.fd) != 0) err = errno;
  if (!err) err = syncFolder(folder);
  if (err) backup.remove();
  return err;
}

// The record naming the file, its old contents and its new: 0 or errno.
int writeRecord(const std::string& target, std::string_view bytes, Backup& backup) {
  ContentsHash fresh;
  fresh.add(bytes);
  const journal::Entry entry{std::filesystem::absolute(target).string(), std::uint64_t(backup.size),
                             backup.hash, bytes.size(), fresh.value()};
  const std::string record = backup.path + std::string(journal::kRecordSuffix);
  try {
    writePrivateFile(record, journal::toBytes(entry));
  } catch (const Error&) {
    return EIO;
  }
  backup.record = record;
  return syncFolder(std::filesystem::path(record).parent_path().string());
}

// The new contents over the old, then the old tail cut off: 0 or errno.
int overwrite(int file, std::string_view bytes) {
  const std::string_view first = bytes.substr(0, stepHook ? bytes.size() / 2 : bytes.size());
  if (int err = posix::writeAllAt(file, first, 0)) return err;
  if (stepHook) {
    reached(RewriteStep::HalfWritten);
    if (int err = posix::writeAllAt(file, bytes.substr(first.size()), off_t(first.size())))
      return err;
  }
  if (::fsync(file) != 0) return errno;
  if (::ftruncate(file, static_cast<off_t>(bytes.size())) != 0) return errno;
  if (::fsync(file) != 0) return errno;
  return 0;
}

// The backup's contents over whatever the failed overwrite left: 0 or errno.
int restore(int file, const Backup& backup) {
  off_t copied = 0;
  if (int err = posix::copyContents(backup.fd.fd, file, &copied)) return err;
  if (::ftruncate(file, backup.size) != 0) return errno;
  if (::fsync(file) != 0) return errno;
  return 0;
}

}  // namespace

std::string backupFolder() {
  std::string cache = userCacheFolder();
  return cache.empty() ? cache : cache + "/tagloom/backup";
}

void setRewriteStepHook(void (*hook)(RewriteStep)) { stepHook = hook; }

void rewriteInPlace(const std::string& shownPath, const std::string& target,
                    std::string_view bytes) {
  posix::Fd file{::open(target.c_str(), O_RDWR | O_CLOEXEC)};
  if (file.fd < 0) throw cannotCreate(shownPath, reason(errno));
  // 1. The backup, whole and on disk; 2. the record of what is about to happen.
  Backup backup;
  int err = makeBackup(file.fd, target, backup);
  if (!err) {
    reached(RewriteStep::BackupMade);
    err = writeRecord(target, bytes, backup);
    if (err) backup.remove();
  }
  if (err)
    throw cannotCreate(shownPath,
                       "No backup copy can be made in \"" + backupFolder() + "\": " + reason(err));
  reached(RewriteStep::RecordWritten);
  // 3. The rewrite, flushed; 4. the record and the backup go.
  err = overwrite(file.fd, bytes);
  if (err == 0) {
    reached(RewriteStep::Written);
    backup.remove();
    return;
  }
  if (restore(file.fd, backup) == 0) {
    backup.remove();
    throw cannotCreate(shownPath, reason(err));
  }
  // The record stays too: the next start tries again to put the old contents back.
  throw cannotCreate(shownPath,
                     reason(err) + ". Its old contents are kept in \"" + backup.path + "\"");
}

}  // namespace tagloom
