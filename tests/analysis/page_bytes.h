// Test texts are written as UTF-16 literals and turned into the page's Windows-1251
// bytes, as the scanner sees them.
#pragma once

#include <string>
#include <string_view>

#include "analysis/page_bytes.h"

namespace tagloom::testing {

inline std::string cp(std::u16string_view text) { return analysis::pageBytes(text); }

}  // namespace tagloom::testing
