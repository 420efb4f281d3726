// The five ways a markup command changes the editor, written once against Editor so the
// same code drives the plain buffer and Memo1.
#pragma once

#include <span>
#include <string_view>

#include "markup/editor.h"

namespace tagloom::markup {

// The selection becomes `text`.
void ReplaceSelection(Editor& editor, std::u16string_view text);

// The selection S becomes opening + S + closing, in one edit; with nothing selected the
// caret ends after `closing`.
void WrapSelection(Editor& editor, std::u16string_view opening, std::u16string_view closing);

// Nothing selected: `insert` takes the caret's place. A selection S (even one blank)
// becomes opening + S + closing. Exactly one of the two, in one edit.
void InsertOrWrap(Editor& editor, std::u16string_view insert, std::u16string_view opening,
                  std::u16string_view closing);

// The selection becomes `first`, then `second` goes after it: two edits.
void InsertPieces(Editor& editor, std::u16string_view first, std::u16string_view second);

// Each line is appended at the end of the document, one edit each; the selection is not
// replaced.
void AppendLines(Editor& editor, std::span<const std::u16string_view> lines);

}  // namespace tagloom::markup
