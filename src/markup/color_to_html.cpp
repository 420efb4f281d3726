/*
 * Writes a packed colour as HTML text, taking its bytes from the lowest up: 0x0080ff becomes
 * "#ff8000".
 */
#include "markup/color_to_html.h"

namespace tagloom::markup {

std::u16string ColorToHtml(ColorValue color) {
  static constexpr char16_t kDigits[] = u"0123456789abcdef";
  std::u16string html = u"#";
  for (int shift : {0, 8, 16}) {  // red, green, blue
    unsigned byte = (color >> shift) & 0xffu;
    html += kDigits[byte >> 4];
    html += kDigits[byte & 0xfu];
  }
  return html;
}

}  // namespace tagloom::markup
