// A colour value as HTML writes it.
#pragma once

#include <cstdint>
#include <string>

namespace tagloom::markup {

// Red in the low byte, green in the next, blue in the third; the top byte is ignored.
using ColorValue = std::uint32_t;

// "#rrggbb" in lowercase hexadecimal: 255 (pure red) gives "#ff0000".
std::u16string ColorToHtml(ColorValue color);

}  // namespace tagloom::markup
