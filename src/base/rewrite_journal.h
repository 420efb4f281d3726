// The journal of in-place rewrites (file_rewrite.h). Before a file is overwritten where it
// lies, a complete, flushed backup of its old contents sits in the backup folder as
// "<name>-XXXXXX.backup", and beside it "<that>.journal", a small record naming the file
// and the size and hash of its old and of its new contents. The record goes once the new
// contents are flushed, the backup after it. A record left behind means a rewrite was cut
// off (the program killed, the machine down): the next start mends the file before it does
// anything else, so that it is whole, old or new, never a mix.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tagloom::journal {

inline constexpr std::string_view kBackupSuffix = ".backup";
inline constexpr std::string_view kRecordSuffix = ".journal";

struct Entry {
  std::string page;  // the file rewritten, its path whole
  std::uint64_t oldSize = 0, oldHash = 0;
  std::uint64_t newSize = 0, newHash = 0;
  bool operator==(const Entry&) const = default;
};

std::string toBytes(const Entry& entry);
// Throws tagloom::Error when the bytes are not a whole record.
Entry parse(std::string_view bytes);

// What the start did with a rewrite it found cut off.
struct Mend {
  enum class Outcome {
    Untouched,  // the file still held its old contents
    PutBack,    // the file held part of the new contents: the old ones were put back
    LeftNew,    // the new contents were whole: the file was left as it is
    Failed,     // the file could not be mended: its old contents stay in `backup`
  };
  std::string page;
  Outcome outcome = Outcome::Failed;
  std::string backup;   // kept only when Failed
  std::string problem;  // why, when Failed
  bool operator==(const Mend&) const = default;
};

// Mends every file whose rewrite the records in `folder` show cut off, and removes the
// record and backup of each one mended. A record whose backup a running program holds
// (a rewrite under way) is left alone, as is a backup without a record whose owner runs;
// a backup without a record whose owner is gone was made for a rewrite that never began,
// and goes.
std::vector<Mend> mendInterruptedRewrites(const std::string& folder);

// A sentence for the user saying what was done.
std::string describe(const Mend& mend);

}  // namespace tagloom::journal
