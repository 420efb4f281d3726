#include "base/page_on_disk.h"

#include <sys/stat.h>

#include <string_view>

#include "base/contents_hash.h"
#include "base/errors.h"
#include "base/file_io.h"

namespace tagloom {
namespace {

DiskState statOf(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return {true, static_cast<std::uint64_t>(st.st_size),
          std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec, 0};
}

// Adds the size and hash of the contents as read; false when the file cannot be read.
bool addContents(DiskState& state, const std::string& path) {
  try {
    ContentsHash hash;
    std::uint64_t size = 0;
    // Pieces are whole chunks but the last, so the words fall alike on every read.
    readFileInChunks(path, [&](std::string_view piece) {
      size += piece.size();
      hash.add(piece);
    });
    state.size = size;
    state.hash = hash.value();
    return true;
  } catch (const Error&) {
    return false;
  }
}

}  // namespace

DiskState diskStatOf(const std::string& path) { return statOf(path); }

DiskState diskStateOf(const std::string& path) {
  DiskState state = statOf(path);
  if (state.exists) addContents(state, path);
  return state;
}

Look lookAgain(const DiskState& known, const std::string& path) {
  DiskState now = statOf(path);
  if (now.exists != known.exists) return {true, now};
  if (!now.exists) return {false, now};
  if (now.size != known.size) return {true, now};
  if (!addContents(now, path)) return {false, known};
  return {now.size != known.size || now.hash != known.hash, now};
}

}  // namespace tagloom
