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

// This process's copy, with the full copies of the text it is built on
// ("<pid>-<start>-<n>.base"). The folder and the lock are made at the first write, so a
// folder that cannot be made fails that write rather than the start-up. Of several
// folders the first that takes the copy holds it; a folder that fails later passes the
// copy on to the next.
class OwnCopy {
 public:
  explicit OwnCopy(std::vector<std::string> folders);
  explicit OwnCopy(std::string folder) : OwnCopy(std::vector<std::string>{std::move(folder)}) {}
  ~OwnCopy();  // the lock goes; the copy stays unless removed
  OwnCopy(const OwnCopy&) = delete;
  OwnCopy& operator=(const OwnCopy&) = delete;

  // Where the copy is (or will be first tried).
  const std::string& path() const { return copyPath_; }
  // Replaces the copy atomically, readable by the user only; then the full copies other
  // than `baseInUse` go. Throws tagloom::Error with the reason of each folder that failed.
  void write(std::string_view bytes, const std::string& baseInUse = {});
  // Writes a new full copy of the text; returns its path. Throws tagloom::Error.
  std::string writeBase(std::string_view bytes);
  // Removes the copy and its full copies when there are any.
  void remove();

 private:
  // Makes folder i and takes the lock there, the folder before it given up.
  void settleIn(std::size_t i);
  template <class Write>
  void inSomeFolder(Write write);

  std::vector<std::string> folders_;
  std::size_t folder_ = 0;  // the one in use
  std::string stem_, copyPath_, lockPath_;
  std::vector<std::string> bases_;
  int lockFd_ = -1;
  int basesMade_ = 0;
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

// Removes a copy, its full copies and its owner's lock.
void removeOrphan(const std::string& copyPath);

// The copies of owners that no longer run in each of `folders`, as orphans() gives them,
// the readable ones of all the folders newest first.
std::vector<Orphan> orphansIn(const std::vector<std::string>& folders);

}  // namespace tagloom::recovery
