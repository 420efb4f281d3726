/*
 * Converts UTF-16 to UTF-8 by alternating two steps: codePointAt reads one code point, joining a
 * surrogate pair, and append writes it as one to four bytes.
 */
#include "base/utf8.h"

namespace tagloom::utf8 {

void append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    // U+00E9 gives 0xC0 | 0x03 = 0xC3, then 0x80 | 0x29 = 0xA9.
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

char32_t codePointAt(std::u16string_view text, std::size_t i, std::size_t* units) {
  char16_t c = text[i];
  std::size_t n = 1;
  char32_t result = c;
  if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
      text[i + 1] <= 0xDFFF) {
    // For D83D DE00: 0x3D << 10 is 0xF400, and adding 0x200 and 0x10000 gives U+1F600.
    result = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    n = 2;
  } else if (c >= 0xD800 && c <= 0xDFFF) {
    result = 0xFFFD;
  }
  if (units) *units = n;
  return result;
}

std::string fromUtf16(std::u16string_view text) {
  std::string out;
  // One byte per unit is the least needed; text beyond ASCII makes the string grow.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n;
    append(out, codePointAt(text, i, &n));
    i += n;
  }
  return out;
}

}  // namespace tagloom::utf8
