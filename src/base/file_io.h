// Whole-file reads and atomic writes, with the user-facing error texts.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tagloom {

// Reads the whole file. Throws cannotOpen(path, system reason) when it cannot be read or
// is not a regular file (a pipe is refused at once, never waited on).
std::string readFileBytes(const std::string& path);

// Reads the file as readFileBytes does, handing its bytes to `take` in order, in pieces of
// kFileChunk bytes but the last, so that a large file needs no buffer of its size.
inline constexpr std::size_t kFileChunk = std::size_t(1) << 16;
void readFileInChunks(const std::string& path,
                      const std::function<void(std::string_view)>& take);

// Writes bytes to path, so that a failed write leaves the old file whole. An existing file
// the user may not write is refused, whatever its folder allows. Otherwise a temporary
// file beside it is written, flushed and renamed over it, carrying its owner, group, mode
// and extended attributes; where it could not carry them all, where the file has other
// hard links, or where the folder takes no new file, the file is rewritten in place after
// a backup of its old contents (file_rewrite.h). Through a symbolic link, the file it
// points to is written and the link stays. Throws cannotCreate(path, system reason).
void writeFileAtomically(const std::string& path, std::string_view bytes);

// Writes bytes to path as a new file only the user may read and write, replacing any file
// of that name by a rename: a file of the program's own (no link followed, no identity
// kept). Throws cannotCreate(path, system reason).
void writePrivateFile(const std::string& path, std::string_view bytes);

// Throws what readFileBytes would throw for path, reading nothing: the precise reason a
// file cannot be read (missing, a folder, a pipe or device, a loop of links, no right).
void checkReadable(const std::string& path);

// True when path names an existing regular file (a folder is not a file).
bool isExistingFile(const std::string& path);

}  // namespace tagloom
