// The checker's places in the editor's terms. The checker counts lines as the editor does,
// but its columns count a tab up to the next stop of kTabSize columns, and it passes over
// a byte-order mark at the start; the editor counts every character (a tab, a character
// outside the basic plane) as one column.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tagloom::validation {

class TidyPositions {
 public:
  // The checker's tab stops; the validator sets them on it.
  static constexpr int kTabSize = 8;

  // `text` is the page as the checker was given it ('\n' between lines); it must outlive
  // this object.
  explicit TidyPositions(std::u16string_view text);

  struct Place {
    int line, column;  // from 1
  };
  // The editor's place of the checker's line and column (from 1). A message about the
  // page as a whole (line 0) is placed at its start; a place past a line's end or past
  // the last line is placed at the end of the line or of the page. Places asked for in
  // order cost the page's length once: each goes on from the one before on its line, so
  // a page that is one long line stays linear.
  Place editorPlace(int line, int column);

 private:
  std::u16string_view text_;
  std::vector<std::size_t> lineStarts_;  // where each line starts in text_
  // Where the last place was found: its line, the checker's column, the text position
  // and the editor's column there.
  struct Walk {
    int line = 0, tidyColumn = 1;
    std::size_t at = 0;
    int editorColumn = 1;
  } walk_;
};

}  // namespace tagloom::validation
