/*
 * Carries out markup commands through the Editor interface alone, building any wrapped text in
 * full first so that it goes in with a single setSelText.
 */
#include "markup/patterns.h"

#include <string>

namespace tagloom::markup {

namespace {

// Reserves once for all three parts: `<b>`, `x` and `</b>` take 3 + 1 + 4 = 8 units.
std::u16string joined(std::u16string_view a, std::u16string_view b, std::u16string_view c) {
  std::u16string all;
  all.reserve(a.size() + b.size() + c.size());
  all.append(a).append(b).append(c);
  return all;
}

}  // namespace

void ReplaceSelection(Editor& editor, std::u16string_view text) { editor.setSelText(text); }

void WrapSelection(Editor& editor, std::u16string_view opening, std::u16string_view closing) {
  editor.setSelText(joined(opening, editor.SelText(), closing));
}

void InsertOrWrap(Editor& editor, std::u16string_view insert, std::u16string_view opening,
                  std::u16string_view closing) {
  std::u16string selected = editor.SelText();
  if (selected.empty())
    editor.setSelText(insert);
  else
    editor.setSelText(joined(opening, selected, closing));
}

void InsertPieces(Editor& editor, std::u16string_view first, std::u16string_view second) {
  // The order relies on setSelText leaving the caret after `first` with nothing selected;
  // otherwise `second` would overwrite it or land elsewhere.
  editor.setSelText(first);
  editor.setSelText(second);
}

void AppendLines(Editor& editor, std::span<const std::u16string_view> lines) {
  // Lines go in span order; an empty span makes no edit.
  for (std::u16string_view line : lines) editor.LinesAdd(line);
}

}  // namespace tagloom::markup
