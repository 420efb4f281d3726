// The recovery folder ($XDG_STATE_HOME/tagloom/recovery): each running Tagloom writes its
// copy to "<pid>-<start>.recovery" and holds a lock on "<pid>-<start>.lock" for as long
// as it runs. The system drops the lock with the process, however it ends, so a copy whose
// lock can be taken belongs to nobody and is offered at the next start; two instances
// never take each other's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "recovery/recovery_record.h"

namespace tagloom::recovery {

// This process's copy. The folder and the lock are made at the first write, so a folder
// that cannot be made fails that write (and every later one) rather than the start-up.
class OwnCopy {
 public:
  explicit OwnCopy(std::string folder);
  ~OwnCopy();  // the lock goes; the copy stays unless removed
  OwnCopy(const OwnCopy&) = delete;
  OwnCopy& operator=(const OwnCopy&) = delete;

  const std::string& path() const { return copyPath_; }
  // Replaces the copy atomically, readable by the user only. Throws tagloom::Error.
  void write(std::string_view bytes);
  // Removes the copy when there is one.
  void remove() const;

 private:
  std::string folder_, copyPath_, lockPath_;
  int lockFd_ = -1;
};

// A copy in the folder whose owner no longer runs.
struct Orphan {
  std::string path;
  std::uint64_t size = 0;        // bytes on disk
  std::optional<Record> record;  // empty when it could not be read
  std::string problem;           // why not
};

// The copies of owners that no longer run, the readable ones newest first, then those that
// could not be read. Files of the program's own making (locks, unfinished temporary files)
// are passed over; locks left by owners that are gone are removed on the way.
std::vector<Orphan> orphans(const std::string& folder);

// Removes a copy and its owner's lock.
void removeOrphan(const std::string& copyPath);

}  // namespace tagloom::recovery
