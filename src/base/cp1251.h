// The Windows-1251 code page: the form in which documents live on disk and in which
// the page analysis compares letters. Used at the file boundary only; inside the editor
// text is UTF-16.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tagloom::cp1251 {

// Every byte maps to one UTF-16 unit; the unassigned byte 0x98 maps to U+0098 so that
// every byte value round-trips.
char16_t decode(unsigned char byte);
std::u16string decode(std::string_view bytes);

// The byte for a code unit, or nothing when the code page cannot hold it.
std::optional<unsigned char> encode(char16_t unit);

// Lower-case form of a byte under the code page (Latin and Cyrillic letters, Ё and the
// other Cyrillic letters of the upper half); other bytes are returned unchanged.
unsigned char foldCase(unsigned char byte);

}  // namespace tagloom::cp1251
