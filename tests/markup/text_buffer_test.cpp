// The editor operations on the plain buffer: where the caret stands afterwards and the
// rule for appending a line.
#include "markup/text_buffer.h"

#include <gtest/gtest.h>

#include <vector>

#include "markup/patterns.h"

using namespace tagloom::markup;

// In every row the caret ends at start plus the inserted length, whatever was selected: replacing
// two characters at 1 by XYZ leaves it at 1 + 3 = 4. A line break counts as one position, both in
// the selection and in the new text.
TEST(TextBuffer, ReplacingTheSelectionLeavesTheCaretAfterTheNewText) {
  struct Case {
    const char* name;
    std::u16string text;
    size_t start, length;
    std::u16string inserted;
    std::u16string expected;
    size_t caret;
    // Removing a selection with empty text is an edit; empty text with nothing selected is not,
    // and leaves this at 0.
    int edits;
  } cases[] = {
      {"insert at the caret", u"abcd", 2, 0, u"XY", u"abXYcd", 4, 1},
      {"insert at the start", u"abcd", 0, 0, u"XY", u"XYabcd", 2, 1},
      {"insert at the end", u"abcd", 4, 0, u"XY", u"abcdXY", 6, 1},
      {"replace a selection", u"abcd", 1, 2, u"XYZ", u"aXYZd", 4, 1},
      {"replace across a line break", u"ab\ncd", 1, 3, u"-", u"a-d", 2, 1},
      {"empty text removes the selection", u"abcd", 1, 2, u"", u"ad", 1, 1},
      {"empty text and no selection changes nothing", u"abcd", 2, 0, u"", u"abcd", 2, 0},
      {"a line break in the text counts one position", u"ab", 1, 0, u"x\ny", u"ax\nyb", 4, 1},
  };
  for (const auto& c : cases) {
    TextBuffer buffer(c.text);
    buffer.select(c.start, c.length);
    buffer.setSelText(c.inserted);
    EXPECT_EQ(buffer.text(), c.expected) << c.name;
    EXPECT_EQ(buffer.selStart(), c.caret) << c.name;
    EXPECT_EQ(buffer.selLength(), 0u) << c.name;
    EXPECT_EQ(buffer.edits(), c.edits) << c.name;
    // The modified flag must agree with the edit count, so the call that changes nothing must
    // leave it unset as well.
    EXPECT_EQ(buffer.modified(), c.edits > 0) << c.name;
  }
}

TEST(TextBuffer, SelectedTextIsExactlyTheRangeAndSelectionIsCutToTheText) {
  TextBuffer buffer(u"ab\ncd");
  EXPECT_EQ(buffer.SelText(), u"");
  buffer.select(1, 3);
  EXPECT_EQ(buffer.SelText(), u"b\nc");
  // The text has five positions, so from 3 only two characters are left of the 99 asked for.
  buffer.select(3, 99);
  EXPECT_EQ(buffer.SelText(), u"cd");
  // A start past the end is pulled back to the text's size, 5, which leaves no room for any
  // length.
  buffer.select(99, 1);
  EXPECT_EQ(buffer.selStart(), 5u);
  EXPECT_EQ(buffer.SelText(), u"");
}

// A document that is empty or ends with a break gets the line and then a break; any other gets a
// break and then the line. So an empty line after "a" gives just "a\n", and the document ends with
// a break from then on.
TEST(TextBuffer, AppendingALineKeepsWhetherTheDocumentEndsWithABreak) {
  const std::u16string formStart = uR"(<FORM name="FormOne">)";
  struct Case {
    const char* name;
    std::u16string text;
    std::vector<std::u16string_view> lines;
    std::u16string expected;
  } cases[] = {
      {"empty document", u"", {u"X"}, u"X\n"},
      {"document ending with a break", u"a\n", {u"X"}, u"a\nX\n"},
      {"document without a final break", u"a", {u"X"}, u"a\nX"},
      {"two lines without a final break", u"a", {u"X", u"Y"}, u"a\nX\nY"},
      {"empty line after an open last line adds only the break", u"a", {u""}, u"a\n"},
      {"empty line after a break is an empty line", u"a\n", {u""}, u"a\n\n"},
      {"empty line to an empty document", u"", {u""}, u"\n"},
      {"form container after a break keeps its empty line",
       u"a\n",
       {formStart, u"", u"</FORM>"},
       u"a\n" + formStart + u"\n\n</FORM>\n"},
      {"form container after an open line has no empty line",
       u"a",
       {formStart, u"", u"</FORM>"},
       u"a\n" + formStart + u"\n</FORM>\n"},
  };
  for (const auto& c : cases) {
    TextBuffer buffer(c.text);
    // The ending is looked at anew for each line. From "a", the form's start goes in after a break
    // and stays open, the empty line only closes it, and </FORM> then follows with a break of its
    // own.
    AppendLines(buffer, c.lines);
    EXPECT_EQ(buffer.text(), c.expected) << c.name;
    EXPECT_EQ(buffer.selStart(), c.expected.size()) << c.name << ": caret at the end";
    EXPECT_EQ(buffer.selLength(), 0u) << c.name;
    // An empty line counts too, since it still adds a break.
    EXPECT_EQ(buffer.edits(), int(c.lines.size())) << c.name << ": one edit per line";
    EXPECT_TRUE(buffer.modified()) << c.name;
  }
}

// Appending must not replace the selected "two": the selection is dropped and the caret goes to
// the new end, 14 + 5 = 19.
TEST(TextBuffer, AppendingLeavesASelectionInTheMiddleWhereItWasUnselected) {
  TextBuffer buffer(u"one two three\n");
  buffer.select(4, 3);
  buffer.LinesAdd(u"four");
  EXPECT_EQ(buffer.text(), u"one two three\nfour\n");
  EXPECT_EQ(buffer.selStart(), buffer.text().size());
  EXPECT_EQ(buffer.SelText(), u"");
}
