/*
 * Turns UTF-16 program text into Windows-1251 bytes, one byte per character, and throws
 * std::logic_error at a character the code page lacks.
 */
#include "analysis/page_bytes.h"

#include <stdexcept>

#include "base/cp1251.h"

namespace tagloom::analysis {

std::string pageBytes(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (char16_t u : text) {
    auto b = cp1251::encode(u);
    if (!b) throw std::logic_error("pageBytes: a character outside Windows-1251");
    bytes += static_cast<char>(*b);
  }
  return bytes;
}

}  // namespace tagloom::analysis
