// The recovery copy of an unsaved document as it lies on disk: the editor's text exactly
// as it was, the page it belongs to, its encoding, the caret and when it was taken. The
// text is held as a base and pieces (edit_log.h): the base is none (the text is all new
// pieces), the page as it was read (named by its path, size and content hash), or a full
// copy of the text in a file of its own; so a copy of a large page holds what changed.
// The form is a first line naming it, then fields, each "name length\n" followed by
// exactly `length` bytes and "\n"; the last field is a check over all the bytes before it,
// so a file cut short or changed by hand is told from a good one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/encoding_table.h"
#include "recovery/edit_log.h"

namespace tagloom::recovery {

// What a copy's text is built on.
struct Base {
  enum class Kind { None, Page, Copy };
  Kind kind = Kind::None;
  std::string path;                  // the page, or the file of the full copy
  std::uint64_t size = 0, hash = 0;  // of its bytes (ContentsHash), as they must still be
  std::uint64_t length = 0;          // units of text it gives
  // The page's bytes are read in this charset (its byte-order mark passed over).
  encoding::Charset charset = encoding::Charset::Windows1251;
  bool operator==(const Base&) const = default;
};

struct Record {
  std::u16string text;      // '\n' between lines, as the editor interface has it
  std::string currentFile;  // UTF-8: the page's path, or the placeholder of a new page
  encoding::Encoding encoding;
  std::int64_t caret = 0;    // position in text
  std::int64_t savedAt = 0;  // milliseconds since the epoch, when the copy was taken
  Base base;                 // what the copy read was built on
  bool operator==(const Record&) const = default;
};

std::string toBytes(const Record& record);
// The copy of `fields` with `text` in place of their own text, built on no base.
std::string toBytes(const Record& fields, std::u16string_view text);
// The copy of `fields` whose text is `pieces` of `base`, the new ones read in order from
// `newText`.
std::string toBytes(const Record& fields, const Base& base,
                    const std::vector<EditLog::Piece>& pieces, std::u16string_view newText);

// A full copy of a text, as the file a Base of kind Copy names holds it.
std::string textBytes(std::u16string_view text);

// Throws tagloom::Error saying what is wrong when the bytes are not a whole recovery copy
// of this form (another program's file, a copy cut short or damaged), or when the base it
// is built on is gone or no longer what it was.
Record parse(std::string_view bytes);

// A 64-bit FNV-1a hash of bytes: cheap, stable from run to run and between versions.
std::uint64_t contentHash(std::string_view bytes);

}  // namespace tagloom::recovery
