// The edits of the commands whose text comes from the clock or a dialog rather than from
// the catalogue.
#pragma once

#include <string_view>

#include "markup/color_to_html.h"
#include "markup/date_text.h"
#include "markup/editor.h"

namespace tagloom::markup {

// The selection becomes the date text.
void InsertDate(Editor& editor, const CalendarDate& date);
// The selection becomes the colour as "#rrggbb".
void InsertColorValue(Editor& editor, ColorValue color);
// The selection S becomes S in a FONT element carrying the colour, in one edit.
void InsertColoredText(Editor& editor, ColorValue color);
// The selection becomes the path, as the file dialog gave it.
void InsertFilePath(Editor& editor, std::u16string_view path);

}  // namespace tagloom::markup
