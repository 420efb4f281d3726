// A page's source as a coloured HTML document: the text in a <pre>, each run of one
// colour in a <span style="color:#rrggbb">, runs of the automatic colour left bare.
#pragma once

#include <string>
#include <string_view>

#include "highlight/colours.h"

namespace tagloom::highlight {

// A complete UTF-8 HTML document titled `titleUtf8` whose <pre> holds `text` coloured by the
// markup colouring with `colours`; '&', '<' and '>' are escaped.
std::string exportHtml(std::u16string_view text, const Colours& colours,
                       std::string_view titleUtf8);

}  // namespace tagloom::highlight
