#include "base/file_rewrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "base/errors.h"
#include "base/posix_fd.h"
#include "base/user_folders.h"

namespace tagloom {
namespace {

std::string reason(int err) { return std::strerror(err); }

// The copy of a file's old contents: made before the file is touched, removed once the
// file is whole again, left behind only when the old contents could not be put back.
struct Backup {
  std::string path;
  posix::Fd fd;
  off_t size = 0;
  void remove() {
    fd.close();
    ::unlink(path.c_str());
  }
};

// Copies the file's contents into a new backup and syncs it: 0 or errno.
int makeBackup(int file, const std::string& target, Backup& backup) {
  const std::string folder = backupFolder();
  if (folder.empty()) return ENOENT;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return ec.value();
  // The file's own name tells what the copy is; shortened, as the suffix needs room.
  std::string name = std::filesystem::path(target).filename().string().substr(0, 100);
  std::string tmpl = folder + "/" + name + "-XXXXXX";
  backup.fd.fd = ::mkstemp(tmpl.data());  // readable by the user alone
  if (backup.fd.fd < 0) return errno;
  backup.path = tmpl;
  int err = posix::copyContents(file, backup.fd.fd, &backup.size);
  if (!err && ::fsync(backup.fd.fd) != 0) err = errno;
  if (err) backup.remove();
  return err;
}

// The new contents over the old, then the old tail cut off: 0 or errno.
int overwrite(int file, std::string_view bytes) {
  if (int err = posix::writeAllAt(file, bytes, 0)) return err;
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

void rewriteInPlace(const std::string& shownPath, const std::string& target,
                    std::string_view bytes) {
  posix::Fd file{::open(target.c_str(), O_RDWR | O_CLOEXEC)};
  if (file.fd < 0) throw cannotCreate(shownPath, reason(errno));
  Backup backup;
  if (int err = makeBackup(file.fd, target, backup))
    throw cannotCreate(shownPath,
                       "No backup copy can be made in \"" + backupFolder() + "\": " + reason(err));
  const int err = overwrite(file.fd, bytes);
  if (err == 0) {
    backup.remove();
    return;
  }
  if (restore(file.fd, backup) == 0) {
    backup.remove();
    throw cannotCreate(shownPath, reason(err));
  }
  throw cannotCreate(shownPath,
                     reason(err) + ". Its old contents are kept in \"" + backup.path + "\"");
}

}  // namespace tagloom
