/*
 * Converts between bytes and UTF-16 units in three ranges: below 0x80 the value is unchanged, from
 * 0xC0 up a fixed offset applies, and between them a 64-entry table is indexed to decode and
 * searched to encode. Case folding is built on both directions: each byte is decoded, lowered as a
 * UTF-16 unit and encoded again. The results go into a 256-entry table, so later folds are a
 * single lookup.
 */
#include "base/cp1251.h"

#include <array>

namespace tagloom::cp1251 {
namespace {

// Code points of the bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
constexpr std::array<char16_t, 64> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98 (0x98 unassigned)
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

char16_t lowerUnicode(char16_t u) {
  if (u >= u'A' && u <= u'Z') return u + 32;
  if (u >= 0x0410 && u <= 0x042F) return u + 32;
  // These capitals lie 0x50 below their small forms, not 0x20: byte 0xA8 decodes to 0x0401, lowers
  // to 0x0451 and encodes to 0xB8.
  if (u >= 0x0400 && u <= 0x040F) return u + 0x50;
  if (u == 0x0490) return 0x0491;
  return u;
}

const std::array<unsigned char, 256>& lowerTable() {
  // Filled on the first call; a local static is initialised once even if several threads arrive
  // together.
  static const auto table = [] {
    std::array<unsigned char, 256> lower{};
    for (int b = 0; b < 0x100; ++b) {
      auto low = encode(lowerUnicode(decode(static_cast<unsigned char>(b))));
      lower[b] = low ? *low : static_cast<unsigned char>(b);
    }
    return lower;
  }();
  return table;
}

}  // namespace

char16_t decode(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte >= 0xC0) return char16_t(0x0410 + (byte - 0xC0));
  return kUpperHalf[byte - 0x80];
}

std::u16string decode(std::string_view bytes) {
  std::u16string out;
  out.resize(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i)
    out[i] = decode(static_cast<unsigned char>(bytes[i]));
  return out;
}

std::optional<unsigned char> encode(char16_t unit) {
  if (unit < 0x80) return static_cast<unsigned char>(unit);
  if (unit >= 0x0410 && unit <= 0x044F) return static_cast<unsigned char>(0xC0 + (unit - 0x0410));
  // The index gives the byte back: 0x2116 is found at 57, and 0x80 + 57 is 0xB9.
  for (std::size_t i = 0; i < kUpperHalf.size(); ++i)
    if (kUpperHalf[i] == unit) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

unsigned char foldCase(unsigned char byte) { return lowerTable()[byte]; }

}  // namespace tagloom::cp1251
