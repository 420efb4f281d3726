// Texts of the program (written as UTF-16 literals) in the page's code page, so that they
// can be searched for in, or added to, the page's bytes.
#pragma once

#include <string>
#include <string_view>

namespace tagloom::analysis {

// Every character must be one of Windows-1251's.
std::string pageBytes(std::u16string_view text);

}  // namespace tagloom::analysis
