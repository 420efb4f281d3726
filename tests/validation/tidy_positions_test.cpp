#include "validation/tidy_positions.h"

#include <gtest/gtest.h>

#include <string>

namespace tagloom::validation {
namespace {

struct Case {
  const char* name;
  std::u16string text;
  int tidyLine, tidyColumn;
  int line, column;  // the editor's
};

// The checker's columns (tabs to stops of 8, a character outside the basic plane as one,
// the byte-order mark unseen) to the caret field's columns.
TEST(TidyPositions, CheckerPlacesBecomeTheEditors) {
  const Case cases[] = {
      {"plain", u"ab\n<p>x", 2, 4, 2, 4},
      {"Cyrillic counts as one column each", u"Жжжж <b>", 1, 6, 1, 6},
      {"a tab at the start stretches to column 9", u"\t<img>", 1, 9, 1, 2},
      {"a tab after text stretches to the next stop", u"ab\tc", 1, 9, 1, 4},
      {"two tabs", u"\t\t<b>", 1, 17, 1, 3},
      {"a tab after Cyrillic", u"Ячейка\t<blink>", 1, 9, 1, 8},
      {"a column inside a tab's stretch is the tab's", u"a\tb", 1, 5, 1, 2},
      {"a character outside the basic plane", u"\U0001F600 <b>", 1, 3, 1, 3},
      {"the byte-order mark is before the checker's first column", u"\uFEFF<p>", 1, 1, 1, 2},
      {"only the first line has the mark", u"\uFEFFa\n<p>", 2, 1, 2, 1},
      {"the page as a whole", u"<p>\n<b>", 0, 0, 1, 1},
      {"past the line's end", u"ab\ncd", 1, 40, 1, 3},
      {"past the last line", u"ab\ncd", 9, 1, 2, 1},
      {"the empty page", u"", 1, 1, 1, 1},
  };
  for (const Case& c : cases) {
    TidyPositions places(c.text);
    const auto place = places.editorPlace(c.tidyLine, c.tidyColumn);
    EXPECT_EQ(place.line, c.line) << c.name;
    EXPECT_EQ(place.column, c.column) << c.name;
  }
}

// Places asked for one after another on a line go on from the last one; going back on
// the line or to another line starts afresh and gives the same answers.
TEST(TidyPositions, PlacesInAnyOrderAgree) {
  const std::u16string text = u"x\n\tЖ\tab\U0001F600\tc\ny";
  const std::pair<int, int> asked[] = {{2, 1},  {2, 9},  {2, 10}, {2, 17}, {2, 19},
                                       {2, 20}, {2, 25}, {2, 9},  {3, 1},  {2, 12}};
  const int editorColumns[] = {1, 2, 3, 4, 6, 7, 8, 2, 1, 3};
  TidyPositions places(text);
  for (std::size_t i = 0; i < std::size(asked); ++i) {
    const auto place = places.editorPlace(asked[i].first, asked[i].second);
    EXPECT_EQ(place.column, editorColumns[i])
        << "asked " << asked[i].first << ":" << asked[i].second;
  }
}

}  // namespace
}  // namespace tagloom::validation
