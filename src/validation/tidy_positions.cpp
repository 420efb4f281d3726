/*
 * Turns the checker's line and column into the editor's by walking the line's characters and
 * counting both kinds of column side by side. The constructor indexes the line starts;
 * editorPlace() keeps its last position in walk_ and goes on from there.
 */
#include "validation/tidy_positions.h"

#include <algorithm>

namespace tagloom::validation {
namespace {

bool isLeadSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isTrailSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

TidyPositions::TidyPositions(std::u16string_view text) : text_(text) {
  lineStarts_.push_back(0);
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == u'\n') lineStarts_.push_back(i + 1);
}

TidyPositions::Place TidyPositions::editorPlace(int line, int column) {
  if (line < 1) return {1, 1};
  const int lines = int(lineStarts_.size());
  if (line > lines) line = lines;
  const std::size_t end = line < lines ? lineStarts_[std::size_t(line)] - 1 : text_.size();
  // The walk only goes forward, so another line or an earlier column starts it again from the
  // line's start.
  if (walk_.line != line || walk_.tidyColumn > column) {
    walk_ = {line, 1, lineStarts_[std::size_t(line - 1)], 1};
    // The checker never sees the byte-order mark, so its first column is after it.
    if (walk_.at == 0 && !text_.empty() && text_[0] == u'\uFEFF') {
      ++walk_.at;
      ++walk_.editorColumn;
    }
  }
  int& tidyColumn = walk_.tidyColumn;
  std::size_t& at = walk_.at;
  int& editorColumn = walk_.editorColumn;
  while (at < end && tidyColumn < column) {
    const char16_t c = text_[at];
    // From column 1 a tab leads to 9, so column 9 is the editor's 2, while column 5 stays on the
    // tab, at 1.
    const int next =
        c == u'\t' ? tidyColumn + kTabSize - (tidyColumn - 1) % kTabSize : tidyColumn + 1;
    // A column inside a tab's stretch is the tab's.
    if (next > column) break;
    tidyColumn = next;
    at += isLeadSurrogate(c) && at + 1 < end && isTrailSurrogate(text_[at + 1]) ? 2 : 1;
    ++editorColumn;
  }
  return {line, editorColumn};
}

}  // namespace tagloom::validation
