// The five insertion patterns on the plain buffer.
#include "markup/patterns.h"

#include <gtest/gtest.h>

#include "markup/text_buffer.h"

using namespace tagloom::markup;

namespace {

// Selecting does not count as an edit, so the edits() checks below see only what the pattern under
// test does.
TextBuffer bufferWith(std::u16string text, size_t start, size_t length) {
  TextBuffer buffer(std::move(text));
  buffer.select(start, length);
  return buffer;
}

}  // namespace

TEST(Patterns, WrapWithoutSelectionPutsTheCaretAfterTheClosingText) {
  TextBuffer buffer = bufferWith(u"ab", 1, 0);
  WrapSelection(buffer, u"<B>", u"</B>");
  EXPECT_EQ(buffer.text(), u"a<B></B>b");
  // The closing text is passed too: 1 + 3 for <B> + 4 for </B> gives 8, not 4 between the tags.
  EXPECT_EQ(buffer.selStart(), 8u);
  EXPECT_EQ(buffer.edits(), 1);
}

TEST(Patterns, WrapKeepsTheLineBreaksOfAMultiLineSelection) {
  TextBuffer buffer = bufferWith(u"x\none\ntwo\ny", 2, 7);
  WrapSelection(buffer, u"<TT>", u"</TT>");
  EXPECT_EQ(buffer.text(), u"x\n<TT>one\ntwo</TT>\ny");
  // The caret lands at 2 + 4 + 7 + 5 = 18; the seven selected characters include the inner break
  // but not the one before y.
  EXPECT_EQ(buffer.selStart(), 18u);
  EXPECT_EQ(buffer.edits(), 1);
}

// The selection's length alone decides, not what it holds: a lone blank is wrapped, while length 0
// gives the default without brackets.
TEST(Patterns, InsertOrWrapDoesExactlyOneOfTheTwo) {
  struct Case {
    const char* name;
    size_t start, length;
    std::u16string expected;
    size_t caret;
  } cases[] = {
      {"nothing selected inserts the default only", 1, 0, u"aDEFAULT b", 8},
      {"a single blank is wrapped", 1, 1, u"a[ ]b", 4},
      {"a word is wrapped", 0, 3, u"[a b]", 5},
  };
  for (const auto& c : cases) {
    TextBuffer buffer = bufferWith(u"a b", c.start, c.length);
    InsertOrWrap(buffer, u"DEFAULT", u"[", u"]");
    EXPECT_EQ(buffer.text(), c.expected) << c.name;
    EXPECT_EQ(buffer.selStart(), c.caret) << c.name;
    EXPECT_EQ(buffer.edits(), 1) << c.name;
  }
}

// The first piece takes the place of "-gone-" and the second goes in at the caret it leaves: 1 + 2
// + 2 = 5.
TEST(Patterns, InsertPiecesReplacesTheSelectionByBothPiecesInTwoEdits) {
  TextBuffer buffer = bufferWith(u"a-gone-b", 1, 6);
  InsertPieces(buffer, u"P1", u"P2");
  EXPECT_EQ(buffer.text(), u"aP1P2b");
  EXPECT_EQ(buffer.selStart(), 5u);
  EXPECT_EQ(buffer.edits(), 2);
}

TEST(Patterns, ReplaceSelectionRemovesTheSelectedText) {
  TextBuffer buffer = bufferWith(u"a-gone-b", 1, 6);
  ReplaceSelection(buffer, u"<HR>");
  EXPECT_EQ(buffer.text(), u"a<HR>b");
  EXPECT_EQ(buffer.selStart(), 5u);
}
