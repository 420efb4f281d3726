// What identifies the content of a file without reading it, so that a run can tell that
// the page it would scan is the one it scanned last time.
#pragma once

#include <cstdint>
#include <string>

namespace tagloom::analysis {

struct FileStamp {
  bool exists = false;  // a regular file is there; anything else reads as missing
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t modified = 0, changed = 0;  // nanoseconds
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at path. The change time moves with every write and cannot be
// set back, and a replaced file gets a new inode. File times advance in clock ticks,
// though, so a file written again within the tick of its last write keeps its stamp: an
// equal stamp means equal content only for a file that had been left alone for a while
// when it was read (see settled).
FileStamp stampOf(const std::string& path);

// The wall-clock time in nanoseconds, as file times count it.
std::int64_t wallClockNow();

// Whether a stamp taken at `takenAt` can be trusted to change with the next write: the
// file had not been changed for `settleTime` nanoseconds by then. A missing file always
// can.
bool settled(const FileStamp& stamp, std::int64_t takenAt, std::int64_t settleTime);

}  // namespace tagloom::analysis
