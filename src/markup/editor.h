// The three operations every markup command needs of an editor. Text is UTF-16; a line
// break is the single character '\n' and counts one position.
#pragma once

#include <string>
#include <string_view>

namespace tagloom::markup {

class Editor {
 public:
  virtual ~Editor() = default;

  // The selected characters, line breaks included; empty when nothing is selected.
  virtual std::u16string SelText() const = 0;

  // Puts `text` in place of the selection (at the caret when nothing is selected).
  // Afterwards the caret stands right after `text` with nothing selected. One edit: one
  // undo step, the modified flag set, one change event, all before the call returns.
  virtual void setSelText(std::u16string_view text) = 0;

  // Makes `line` the new last line of the document (appendedLineText), whatever the
  // selection. Afterwards the caret stands at the end with nothing selected; the text
  // that was selected stays where it was. One edit, as above.
  virtual void LinesAdd(std::u16string_view line) = 0;
};

// What appending `line` adds at the end of a document. `lastLineOpen`: the document's
// last line has characters and no break after it. Such a document gets a break and the
// line; an empty one, or one ending with a break, gets the line and a break. A final
// break thus ends the last line instead of opening a further one.
std::u16string appendedLineText(bool lastLineOpen, std::u16string_view line);

}  // namespace tagloom::markup
