// The markup catalogue: every markup command of the menus "Стиль", "Вставка" and
// "Дополнительно" as one table of rows, in menu order, with Submenu/End nesting. A command
// row names its control, caption, shortcut, handler, pattern and the pattern's texts.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "base/menu_rows.h"
#include "markup/editor.h"

namespace tagloom::markup {

enum class Pattern {
  None,              // a submenu, its end or a separator
  ReplaceSelection,  // texts: the replacement
  WrapSelection,     // texts: opening, closing
  InsertOrWrap,      // texts: the insert for no selection, opening, closing
  InsertPieces,      // texts: first, second
  AppendLines,       // texts: the lines, in order
  DateText,          // no texts: today's date
  ColorValue,        // no texts: the colour picked in ColorDialogText
  FilePath,          // no texts: the path picked in OpenDialog3
};

struct Snippet {
  menus::Kind kind = menus::Kind::Command;
  std::string_view control = {};   // designer name, e.g. "bold1"
  std::string_view caption = {};   // UTF-8
  std::string_view shortcut = {};  // portable key text; empty for none
  std::string_view handler = {};   // e.g. "bold1Click"
  Pattern pattern = Pattern::None;
  std::vector<std::u16string_view> texts = {};  // exactly as inserted, blanks included
};

std::span<const Snippet> catalogue();

// True for the five patterns whose texts are all in the row.
bool hasTexts(Pattern pattern);

// Carries out a row of one of the five text patterns on the editor.
void insertSnippet(const Snippet& snippet, Editor& editor);

}  // namespace tagloom::markup
