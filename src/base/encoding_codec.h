// Conversion between a charset's bytes and UTF-16, line breaks left as they are.
// Windows-1251 goes through the core's own table, UTF-8 and UTF-16 are converted here,
// the other charsets through the C library's converter (iconv), from which a table of
// their 256 bytes is made once.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/encoding_table.h"

namespace tagloom::encoding {

// Bytes (after any byte-order mark) to UTF-16. Nothing when the bytes are not valid in
// the charset; `badAt` then gets the offset of the first invalid byte.
std::optional<std::u16string> decode(std::string_view bytes, Charset charset,
                                     std::size_t* badAt = nullptr);

// UTF-16 to bytes, without a byte-order mark. Nothing when the charset cannot hold a
// unit; `badAt` then gets its index. UTF-16 takes every unit, lone surrogates as they are.
std::optional<std::string> encode(std::u16string_view text, Charset charset,
                                  std::size_t* badAt = nullptr);

// True when every byte is valid in the charset.
bool isValid(std::string_view bytes, Charset charset);

struct Utf8Check {
  bool valid = true;      // well-formed UTF-8 (no overlong forms, surrogates or > U+10FFFF)
  bool nonAscii = false;  // holds at least one byte above 0x7F
};
Utf8Check checkUtf8(std::string_view bytes);

}  // namespace tagloom::encoding
