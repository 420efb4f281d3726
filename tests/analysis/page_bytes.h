// Test texts are written in UTF-8 source as UTF-16 literals and turned into the page's
// Windows-1251 bytes, as the scanner sees them.
#pragma once

#include <string>
#include <string_view>

#include "app/cp1251.h"

namespace tagloom::testing {

inline std::string cp(std::u16string_view text) {
  std::string bytes;
  for (char16_t u : text) bytes += static_cast<char>(*cp1251::encode(u));
  return bytes;
}

}  // namespace tagloom::testing
