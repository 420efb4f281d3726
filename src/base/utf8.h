// UTF-16 to UTF-8, for the texts Tagloom prints or writes as UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tagloom::utf8 {

// Appends one code point.
void append(std::string& out, char32_t c);

// The code point that starts at text[i]; `units` gets how many UTF-16 units it takes.
// A lone surrogate yields U+FFFD.
char32_t codePointAt(std::u16string_view text, std::size_t i, std::size_t* units = nullptr);

std::string fromUtf16(std::u16string_view text);

}  // namespace tagloom::utf8
