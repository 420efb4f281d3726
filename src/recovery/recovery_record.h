// The recovery copy of an unsaved document as it lies on disk: the editor's text exactly
// as it was, the page it belongs to, its encoding, the caret and when it was taken. The
// form is a first line naming it, then fields, each "name length\n" followed by exactly
// `length` bytes and "\n"; the last field is a check over all the bytes before it, so a
// file cut short or changed by hand is told from a good one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/encoding_table.h"

namespace tagloom::recovery {

struct Record {
  std::u16string text;      // '\n' between lines, as the editor interface has it
  std::string currentFile;  // UTF-8: the page's path, or the placeholder of a new page
  encoding::Encoding encoding;
  std::int64_t caret = 0;    // position in text
  std::int64_t savedAt = 0;  // milliseconds since the epoch, when the copy was taken
  bool operator==(const Record&) const = default;
};

std::string toBytes(const Record& record);
// The copy of `fields` with `text` in place of their own text.
std::string toBytes(const Record& fields, std::u16string_view text);

// Throws tagloom::Error saying what is wrong when the bytes are not a whole recovery copy
// of this form (another program's file, a copy cut short or damaged).
Record parse(std::string_view bytes);

// A 64-bit FNV-1a hash of bytes: cheap, stable from run to run and between versions.
std::uint64_t contentHash(std::string_view bytes);

}  // namespace tagloom::recovery
