#include "base/encoding_codec.h"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "base/cp1251.h"
#include "base/memory_pages.h"

namespace tagloom::encoding {
namespace {

// A single-byte charset both ways: the unit of every byte and the byte of every unit.
struct SingleByte {
  std::array<char16_t, 256> units{};
  std::array<bool, 256> valid{};
  std::vector<std::int16_t> bytes = std::vector<std::int16_t>(0x10000, -1);
};

SingleByte fromConverter(const char* name) {
  iconv_t cd = iconv_open("UTF-16LE", name);
  if (cd == iconv_t(-1))
    throw std::runtime_error(std::string("the C library cannot convert ") + name);
  SingleByte table;
  for (int b = 0; b < 256; ++b) {
    char in = char(b);
    unsigned char out[8];
    char* inp = &in;
    char* outp = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1, outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == std::size_t(-1)) continue;
    if (sizeof out - outLeft != 2) continue;
    char16_t unit = char16_t(out[0] | out[1] << 8);
    table.units[b] = unit;
    table.valid[b] = true;
    // The first byte of a unit wins, so that writing gives back what reading took.
    if (table.bytes[unit] < 0) table.bytes[unit] = std::int16_t(b);
  }
  iconv_close(cd);
  return table;
}

// The bytes a charset leaves unassigned read as the C1 controls of the same number and
// write back as those bytes, as browsers read Windows-1252: every byte of a page labelled
// ISO-8859-1 survives a round trip.
SingleByte withControlsForUnassigned(SingleByte table) {
  for (int b = 0x80; b < 0xA0; ++b) {
    if (table.valid[b] || table.bytes[b] >= 0) continue;
    table.units[b] = char16_t(b);
    table.valid[b] = true;
    table.bytes[b] = std::int16_t(b);
  }
  return table;
}

SingleByte fromCp1251() {
  SingleByte table;
  for (int b = 0; b < 256; ++b) {
    table.units[b] = cp1251::decode(static_cast<unsigned char>(b));
    table.valid[b] = true;
  }
  for (std::uint32_t u = 0; u < 0x10000; ++u)
    if (auto b = cp1251::encode(char16_t(u))) table.bytes[u] = *b;
  return table;
}

const SingleByte& singleByte(Charset charset) {
  static const SingleByte cp1251 = fromCp1251();
  if (charset == Charset::Windows1251) return cp1251;
  static const SingleByte koi8r = fromConverter("KOI8-R");
  static const SingleByte ibm866 = fromConverter("IBM866");
  static const SingleByte cp1252 = withControlsForUnassigned(fromConverter("CP1252"));
  switch (charset) {
    case Charset::Koi8R:
      return koi8r;
    case Charset::Ibm866:
      return ibm866;
    default:
      return cp1252;
  }
}

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// Length of the well-formed UTF-8 sequence at p (of `left` bytes) and its code point; 0
// when it is not one.
std::size_t utf8Sequence(const unsigned char* p, std::size_t left, char32_t& c) {
  unsigned char b = p[0];
  std::size_t n;
  char32_t min;
  if (b < 0x80) return c = b, 1;
  if (b >= 0xC2 && b <= 0xDF)
    n = 2, c = b & 0x1F, min = 0x80;
  else if (b >= 0xE0 && b <= 0xEF)
    n = 3, c = b & 0x0F, min = 0x800;
  else if (b >= 0xF0 && b <= 0xF4)
    n = 4, c = b & 0x07, min = 0x10000;
  else
    return 0;
  if (left < n) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((p[k] & 0xC0) != 0x80) return 0;
    c = c << 6 | (p[k] & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return n;
}

// Walks UTF-8, handing every code point to `put`; returns the offset of the first
// invalid byte, or the size when there is none.
template <typename Put>
std::size_t walkUtf8(std::string_view bytes, Put&& put) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t i = 0;
  while (i < size) {
    if (i + 8 <= size) {
      std::uint64_t word;
      std::memcpy(&word, p + i, 8);
      if (!(word & kHighBits)) {
        for (int k = 0; k < 8; ++k) put(char32_t(p[i + k]));
        i += 8;
        continue;
      }
    }
    const unsigned char b = p[i];
    if (b < 0x80) {
      put(char32_t(b));
      ++i;
      continue;
    }
    if (b >= 0xC2 && b <= 0xDF && i + 1 < size && (p[i + 1] & 0xC0) == 0x80) {
      put(char32_t((b & 0x1F) << 6 | (p[i + 1] & 0x3F)));
      i += 2;
      continue;
    }
    char32_t c;
    std::size_t n = utf8Sequence(p + i, size - i, c);
    if (!n) return i;
    put(c);
    i += n;
  }
  return size;
}

// A text of `units` units to be written over, its memory made at once.
std::u16string freshText(std::size_t units) {
  std::u16string text;
  text.reserve(units);
  populateLargeBuffer(text.data(), units * sizeof(char16_t));
  text.resize(units);
  return text;
}

// The units well-formed UTF-8 decodes to: one for every byte that starts a sequence, and
// a second for each four-byte one. Decoding stops at the first ill-formed sequence, so
// this bounds what any bytes decode to.
std::size_t utf8UnitsAtMost(std::string_view bytes) {
  std::size_t units = 0;
  for (char b : bytes) {
    const auto u = static_cast<unsigned char>(b);
    units += std::size_t((u & 0xC0) != 0x80) + std::size_t(u >= 0xF0);
  }
  return units;
}

}  // namespace

Utf8Check checkUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  Utf8Check result;
  std::size_t i = 0;
  while (i < size) {
    const unsigned char b = p[i];
    if (b < 0x80) {
      // Runs of markup are skipped a word at a time.
      std::uint64_t word;
      while (i + 8 <= size && (std::memcpy(&word, p + i, 8), !(word & kHighBits))) i += 8;
      while (i < size && p[i] < 0x80) ++i;
      continue;
    }
    result.nonAscii = true;
    // Two-byte sequences (Cyrillic, most of Europe) are the common case.
    if (b >= 0xC2 && b <= 0xDF && i + 1 < size && (p[i + 1] & 0xC0) == 0x80) {
      i += 2;
      continue;
    }
    char32_t c;
    std::size_t n = utf8Sequence(p + i, size - i, c);
    if (!n) return {false, true};
    i += n;
  }
  return result;
}

bool isValid(std::string_view bytes, Charset charset) {
  switch (charset) {
    case Charset::Utf8:
      return checkUtf8(bytes).valid;
    case Charset::Utf16LE:
    case Charset::Utf16BE:
      return bytes.size() % 2 == 0;
    default:
      break;
  }
  const SingleByte& table = singleByte(charset);
  for (char b : bytes)
    if (!table.valid[static_cast<unsigned char>(b)]) return false;
  return true;
}

std::optional<std::u16string> decode(std::string_view bytes, Charset charset, std::size_t* badAt) {
  std::u16string text;
  if (charset == Charset::Utf8) {
    text = freshText(utf8UnitsAtMost(bytes));
    char16_t* out = text.data();
    const std::size_t end = walkUtf8(bytes, [&](char32_t c) {
      if (c < 0x10000) {
        *out++ = char16_t(c);
      } else {
        *out++ = char16_t(0xD800 + ((c - 0x10000) >> 10));
        *out++ = char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
      }
    });
    if (end != bytes.size()) {
      if (badAt) *badAt = end;
      return std::nullopt;
    }
    text.resize(std::size_t(out - text.data()));
    return text;
  }
  if (charset == Charset::Utf16LE || charset == Charset::Utf16BE) {
    if (bytes.size() % 2) {
      if (badAt) *badAt = bytes.size() - 1;
      return std::nullopt;
    }
    const bool little = charset == Charset::Utf16LE;
    text = freshText(bytes.size() / 2);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < text.size(); ++i) {
      unsigned lo = p[2 * i + (little ? 0 : 1)], hi = p[2 * i + (little ? 1 : 0)];
      text[i] = char16_t(lo | hi << 8);
    }
    return text;
  }
  const SingleByte& table = singleByte(charset);
  text = freshText(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (!table.valid[b]) {
      if (badAt) *badAt = i;
      return std::nullopt;
    }
    text[i] = table.units[b];
  }
  return text;
}

std::optional<std::string> encode(std::u16string_view text, Charset charset, std::size_t* badAt) {
  std::string bytes;
  auto fail = [&](std::size_t i) -> std::optional<std::string> {
    if (badAt) *badAt = i;
    return std::nullopt;
  };
  if (charset == Charset::Utf8) {
    bytes.reserve(text.size() + text.size() / 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
      char32_t c = text[i];
      if (c < 0x80) {
        bytes += char(c);
        continue;
      }
      if (c >= 0xD800 && c <= 0xDFFF) {
        bool pair =
            c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        if (!pair) return fail(i);
        c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
      }
      if (c < 0x800) {
        bytes += char(0xC0 | c >> 6);
      } else if (c < 0x10000) {
        bytes += char(0xE0 | c >> 12);
        bytes += char(0x80 | (c >> 6 & 0x3F));
      } else {
        bytes += char(0xF0 | c >> 18);
        bytes += char(0x80 | (c >> 12 & 0x3F));
        bytes += char(0x80 | (c >> 6 & 0x3F));
      }
      bytes += char(0x80 | (c & 0x3F));
    }
    return bytes;
  }
  if (charset == Charset::Utf16LE || charset == Charset::Utf16BE) {
    const bool little = charset == Charset::Utf16LE;
    bytes.resize(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
      char lo = char(text[i] & 0xFF), hi = char(text[i] >> 8);
      bytes[2 * i] = little ? lo : hi;
      bytes[2 * i + 1] = little ? hi : lo;
    }
    return bytes;
  }
  const SingleByte& table = singleByte(charset);
  bytes.resize(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::int16_t b = table.bytes[text[i]];
    if (b < 0) return fail(i);
    bytes[i] = char(b);
  }
  return bytes;
}

}  // namespace tagloom::encoding
