/*
 * Turns a date, a colour or a path into text and hands it on as one edit that replaces the
 * selection or wraps it in a FONT element.
 */
#include "markup/insertions.h"

#include "markup/patterns.h"

namespace tagloom::markup {

void InsertDate(Editor& editor, const CalendarDate& date) {
  ReplaceSelection(editor, dateText(date));
}

void InsertColorValue(Editor& editor, ColorValue color) {
  ReplaceSelection(editor, ColorToHtml(color));
}

void InsertColoredText(Editor& editor, ColorValue color) {
  WrapSelection(editor, u"<FONT COLOR=" + ColorToHtml(color) + u">", u"</FONT>");
}

void InsertFilePath(Editor& editor, std::u16string_view path) { ReplaceSelection(editor, path); }

}  // namespace tagloom::markup
