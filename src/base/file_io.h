// Whole-file reads and atomic writes, with the user-facing error texts.
#pragma once

#include <string>
#include <string_view>

namespace tagloom {

// Reads the whole file. Throws cannotOpen(path, system reason) when it cannot be read or
// is not a regular file (a pipe is refused at once, never waited on).
std::string readFileBytes(const std::string& path);

// Writes bytes to path atomically: a temporary file beside it is written and flushed,
// then renamed over the target, so a failed write leaves the old file whole. An existing
// file keeps its permissions (and owner, where allowed); through a symbolic link, the file
// it points to is written and the link stays. Throws cannotCreate(path, system reason).
void writeFileAtomically(const std::string& path, std::string_view bytes);

// True when path names an existing regular file (a folder is not a file).
bool isExistingFile(const std::string& path);

}  // namespace tagloom
