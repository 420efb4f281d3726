// What every fuzz target shares: a property check that stops the run (so libFuzzer keeps
// the input as a crash), and a reader that cuts one input into the values a target needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// A property that must hold for every input; a failure names itself and aborts.
#define FUZZ_CHECK(condition)                                                               \
  do {                                                                                      \
    if (!(condition)) {                                                                     \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                         \
    }                                                                                       \
  } while (0)

namespace tagloom::fuzz {

// The bytes with CR LF, a lone CR and a lone LF each made CR LF.
inline std::string crlfLineEnds(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      out += "\r\n";
    } else {
      out += bytes[i];
    }
  }
  return out;
}


// Reads an input front to back; reads past its end give empty values.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size)
      : rest_(reinterpret_cast<const char*>(data), size) {}

  bool empty() const { return rest_.empty(); }
  std::uint8_t byte() {
    if (rest_.empty()) return 0;
    auto b = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return b;
  }
  // The bytes up to the next NUL (which is dropped), or all that is left.
  std::string_view field() {
    std::size_t nul = rest_.find('\0');
    std::string_view f = rest_.substr(0, nul);
    rest_.remove_prefix(nul == std::string_view::npos ? rest_.size() : nul + 1);
    return f;
  }
  std::string_view rest() {
    std::string_view r = rest_;
    rest_ = {};
    return r;
  }

 private:
  std::string_view rest_;
};

// UTF-16 text from bytes: each byte below 0x80 is its own character, so markup written
// in the corpus stays readable; a byte from 0x80 on takes the next byte too and gives a
// unit of U+0000..U+3FFF (Cyrillic, no-break space) or of U+C000..U+FFFF (surrogates).
inline std::u16string utf16(std::string_view bytes) {
  std::u16string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    unsigned b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80 || i + 1 == bytes.size()) {
      text += char16_t(b);
      continue;
    }
    unsigned low = static_cast<unsigned char>(bytes[++i]);
    text += char16_t((b >= 0xC0 ? 0xC000u : 0u) | ((b & 0x3Fu) << 8) | low);
  }
  return text;
}

}  // namespace tagloom::fuzz
