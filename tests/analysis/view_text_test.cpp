/*
 * Checks how the result views turn matches into text and where they stop growing. MemoLines
 * collects lines and TreeModel collects nodes; both cut an overlong entry and refuse further
 * matches once the view is full. A caller announces each match with startMatch() before adding its
 * parts, so a match that is left out counts once however many parts it has. The count then appears
 * in a closing line or node.
 */
#include "analysis/view_text.h"

#include <gtest/gtest.h>

#include "page_bytes.h"

using namespace tagloom::analysis;
using tagloom::testing::cp;

TEST(ViewText, LinesJoinWithLineFeedsAndEveryLineBreakBecomesOne) {
  MemoLines memo;
  // The "\r\n" pairs must come out as one line break, not two. The empty entry added next still
  // takes a line of its own, hence the two line feeds before "<x>".
  memo.add("TD\r\n", "a\r\nb\rc\nd");
  memo.add("");
  memo.add("<", "x", ">");
  EXPECT_EQ(memo.text(), "TD\na\nb\nc\nd\n\n<x>");
}

TEST(ViewText, AnOverlongEntryIsCutWithAMarkerSayingHowMuchWasLeftOut) {
  std::string entry(kEntryLimit + 1234, 'x');
  MemoLines memo;
  // The prefix does not count towards the limit: the entry alone is cut to kEntryLimit characters.
  memo.add("http://", entry);
  std::string expected =
      "http://" + std::string(kEntryLimit, 'x') + cp(u"… [не показано символов: 1234]");
  EXPECT_EQ(memo.text(), expected);

  TreeModel tree;
  tree.addTopLevel(entry);
  EXPECT_EQ(tree.nodes().at(0).text,
            std::string(kEntryLimit, 'x') + cp(u"… [не показано символов: 1234]"));

  MemoLines exact;
  exact.add({}, std::string(kEntryLimit, 'y'));
  EXPECT_EQ(exact.text(), std::string(kEntryLimit, 'y')) << "an entry of the limit is whole";
}

TEST(ViewText, AFullViewCountsTheMatchesItLeavesOut) {
  MemoLines memo;
  const std::string entry(kEntryLimit, 'x');
  std::size_t shown = 0;
  while (!memo.full()) {
    memo.startMatch();
    memo.add("TD\n", entry);
    ++shown;
  }
  // A match takes the entry, the three characters of "TD\n" and one line feed between matches,
  // hence the 4. The one added is the match that fills the view: fullness is looked at before
  // adding, so that match still goes in.
  EXPECT_EQ(shown, kViewLimit / (kEntryLimit + 4) + 1);
  const std::string body = memo.body();
  for (int i = 0; i < 3; ++i) {
    memo.startMatch();
    memo.add("TD\n", "late");
    memo.add("Attributes=", "a");  // a second line of the same match counts once
  }
  EXPECT_EQ(memo.body(), body);
  EXPECT_EQ(memo.tail(), "\n" + cp(u"… [не показано совпадений: 3]"));

  memo.clear();
  EXPECT_EQ(memo.text(), "");
}

TEST(ViewText, AFullTreeEndsWithANodeCountingTheRest) {
  TreeModel tree;
  auto row = tree.addTopLevel("TR");
  ASSERT_TRUE(row.has_value());
  std::size_t added = 1;
  while (true) {
    tree.startMatch();
    std::size_t before = tree.nodes()[0].children.size();
    tree.addChild(*row, std::string(kEntryLimit, 'c'));
    // An unchanged number of children means the cell was refused. That refusal is the first of the
    // two matches counted at the end; the refused row is the second.
    if (tree.nodes()[0].children.size() == before) break;
    ++added;
  }
  // Each node costs its text and a share; nodes are taken while the tree holds less than
  // the limit: the row, then as many cells as it takes to reach it.
  const std::size_t cell = kEntryLimit + kTreeNodeShare,
                    afterRow = kViewLimit - (2 + kTreeNodeShare);
  // Division rounded up, plus one for the row. With 10 left after the row and cells of 4 it would
  // give (10 + 3) / 4 = 3 cells, the third one passing the limit.
  EXPECT_EQ(added, 1 + (afterRow + cell - 1) / cell);
  tree.startMatch();
  EXPECT_FALSE(tree.addTopLevel("TR").has_value());
  EXPECT_EQ(tree.leftOutNode(), cp(u"… [не показано совпадений: 2]"));
}

TEST(ViewText, AViewOfManyShortLinesFillsUpByLines) {
  MemoLines memo;
  std::size_t matches = 0;
  while (!memo.full()) {
    memo.startMatch();
    memo.add("TD\n");  // two lines: the keyword and an empty Results
    ++matches;
  }
  EXPECT_EQ(matches, kViewLineLimit / 2);
  // The text is still below the character limit, so it was the number of lines that filled the
  // view.
  EXPECT_LT(memo.body().size(), kViewLimit);
  memo.startMatch();
  memo.add("TD\n");
  EXPECT_EQ(memo.tail(), "\n" + cp(u"… [не показано совпадений: 1]"));
}
