// The document file form: Windows-1251 bytes on disk; CR LF, a lone CR or a lone LF end
// a line when reading; every line break is written as CR LF. Inside the editor a line
// break is the single unit '\n'.
#pragma once

#include <string>
#include <string_view>

namespace tagloom::docfile {

// Bytes of a file to editor text.
std::u16string fromBytes(std::string_view bytes);

// Editor text to bytes. Throws tagloom::Error naming the line, column (both 1-based) and
// the character when the text holds a character Windows-1251 cannot hold.
std::string toBytes(std::u16string_view text);

// Reads a document. Throws cannotOpen(path, reason).
std::u16string read(const std::string& path);

// Writes a document atomically; an unencodable text is refused before anything is
// written. Throws tagloom::Error.
void write(const std::string& path, std::u16string_view text);

}  // namespace tagloom::docfile
