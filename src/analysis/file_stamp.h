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
// set back, and a replaced file gets a new inode, so an equal stamp means equal content.
FileStamp stampOf(const std::string& path);

}  // namespace tagloom::analysis
