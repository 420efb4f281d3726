// What the editor knows of its page on disk, to notice that another program has changed,
// replaced or removed it since the editor last read or wrote it.
#pragma once

#include <cstdint>
#include <string>

namespace tagloom {

struct DiskState {
  bool exists = false;  // a regular file is there
  std::uint64_t size = 0;
  std::int64_t modified = 0;  // nanoseconds
  std::uint64_t hash = 0;     // of the contents; taken only when the sizes agree
  bool operator==(const DiskState&) const = default;
};

// The state of the file at path now, with the hash of its contents.
DiskState diskStateOf(const std::string& path);
// As diskStateOf, without reading the contents (hash 0): cheap enough for every copy.
DiskState diskStatOf(const std::string& path);

struct Look {
  bool changed = false;
  DiskState now;
};

// Whether the file at path is no longer the one `known` describes. A different size is a
// change at once; when the sizes agree the contents are hashed, because a rewrite within
// the file system's time tick keeps the modification time, and a new modification time
// with the same contents (a touch) is no change. A file that cannot be read is taken as
// unchanged: nothing can be told of it.
Look lookAgain(const DiskState& known, const std::string& path);

}  // namespace tagloom
