// The document file form: the page's bytes in its encoding (Windows-1251 unless the page
// is recognisably in another, see encoding_decision.h); CR LF, a lone CR or a lone LF end
// a line when reading; every line break is written as CR LF. Inside the editor a line
// break is the single unit '\n'.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/encoding_table.h"

namespace tagloom::docfile {

// A page as read: its text, the encoding it is saved in, and what the user is to be told
// about the reading (empty when nothing).
struct Page {
  std::u16string text;
  encoding::Encoding encoding;
  std::string notice;
};

// Bytes of a file in a charset (no byte-order mark) to editor text. The bytes must be valid
// in it; every byte is for Windows-1251.
std::u16string fromBytes(std::string_view bytes,
                         encoding::Charset charset = encoding::Charset::Windows1251);

// Bytes of a file to a page. Without `forced` the encoding is decided from the bytes, and
// a page whose byte-order mark does not fit is read on and told of. With it, the bytes are
// read in that charset (past its byte-order mark, which is then kept), and bytes that are
// not valid in it throw tagloom::Error naming where.
Page pageFromBytes(std::string_view bytes, std::optional<encoding::Charset> forced = std::nullopt);

// Editor text to bytes in an encoding, with its byte-order mark. Throws tagloom::Error
// naming the line, column (both 1-based) and the character when the text holds a character
// the encoding cannot hold.
std::string toBytes(std::u16string_view text, encoding::Encoding encoding = {});

// Reads a document. Throws cannotOpen(path, reason), or as pageFromBytes.
Page read(const std::string& path, std::optional<encoding::Charset> forced = std::nullopt);

// Writes a document atomically; an unencodable text is refused before anything is
// written. Throws tagloom::Error.
void write(const std::string& path, std::u16string_view text, encoding::Encoding encoding = {});

}  // namespace tagloom::docfile
