// The character entities the text view decodes.
#pragma once

#include <string>
#include <string_view>

namespace tagloom::analysis {

// Replaces, in this order, every "&gt;", "&lt;", "&amp;", "&nbsp;", "&quot;" and "&copy;"
// by its character, ignoring letter case. Each step scans its input once from left to
// right without rescanning what it put in, and works on the result of the step before,
// so "&amp;lt;" ends as "&lt;" but "&amp;nbsp;" as a blank. Bytes in Windows-1251 ("©"
// is 169).
std::string DecodeEntities(std::string_view text);
// The same in place, for a text too large to copy.
void decodeEntitiesInPlace(std::string& text);

}  // namespace tagloom::analysis
