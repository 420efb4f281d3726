#include "base/row_layout.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QStringList>

using namespace tagloom;

namespace {

// The rows of text as pieces of it, each with the line break that ends it.
QStringList rowsOf(const QString& text, qreal width, CharWidths& widths) {
  std::vector<qsizetype> starts;
  wrapRows(text, width, widths, starts);
  QStringList rows;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const qsizetype end = i + 1 < starts.size() ? starts[i + 1] : text.size();
    rows << text.mid(starts[i], end - starts[i]);
  }
  return rows;
}

}  // namespace

// A fixed-pitch font makes a row's width a count of characters, blanks and Cyrillic
// letters included.
class RowLayoutTest : public ::testing::Test {
 protected:
  QFont font{"DejaVu Sans Mono"};
  qreal cell = 0;
  void SetUp() override {
    font.setPixelSize(12);
    ASSERT_TRUE(QFontInfo(font).fixedPitch());
    const QFontMetricsF metrics(font);
    cell = metrics.horizontalAdvance(u'a');
    ASSERT_EQ(metrics.horizontalAdvance(u' '), cell);
    ASSERT_EQ(metrics.horizontalAdvance(u'ж'), cell);
  }
};

// The width given holds `fit` characters and half of one more.
TEST_F(RowLayoutTest, WrapBreaksAfterBlanksOrInsideWordsTooLongForARow) {
  CharWidths widths(font);

  struct Case {
    QString text;
    qreal fit;
    QStringList rows;
  } cases[] = {
      {"", 4, {}},
      {"aaaa", 4, {"aaaa"}},
      {"aa bb cc", 5, {"aa bb ", "cc"}},
      {"слово слово", 5, {"слово ", "слово"}},
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"a bcdefg", 4, {"a ", "bcde", "fg"}},
      {"ab      cd", 4, {"ab      ", "cd"}},  // blanks at a row's end reach past it
      {"  abcd", 4, {"  ", "abcd"}},
      {"ab\n\ncd", 4, {"ab\n", "\n", "cd"}},
      {"ab\n", 4, {"ab\n", ""}},
      {"abc def\nghi", 4, {"abc ", "def\n", "ghi"}},
      // Tabs reach the next stop, 8 characters apart.
      {"a\tb", 9, {"a\tb"}},
      {"\tb", 8, {"\t", "b"}},
      // A row takes at least one character, and a surrogate pair is one.
      {"a😀😀", 0, {"a", "😀", "😀"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rowsOf(c.text, (c.fit + 0.5) * cell, widths), c.rows) << c.text.toStdString();
}

TEST_F(RowLayoutTest, ThePiecesInSightLeaveTabsOutAndKeepSurrogatePairsWhole) {
  CharWidths widths(font);
  struct Case {
    QString row;
    qreal left, right;                                    // in characters
    std::vector<std::pair<qsizetype, qsizetype>> pieces;  // start, length
    std::vector<qreal> xs;                                // in characters
    qreal width;
  } cases[] = {
      {"", 0, 10, {}, {}, 0},
      {"abc\tdef", 0, 100, {{0, 3}, {4, 3}}, {0, 8}, 11},  // tab stops 8 characters apart
      {"abc\tdef", 8.5, 9.5, {{4, 2}}, {8}, 11},           // "d" reaches in, "e" starts in it
      {"abc\tdef", 3.5, 7.9, {}, {}, 11},                  // only the tab is in sight
      {"ab\t\tc", 0, 100, {{0, 2}, {4, 1}}, {0, 16}, 17},
      {"жжжжжжжжжж", 4, 6, {{4, 2}}, {4}, 10},
  };
  std::vector<RowPiece> pieces;
  for (const Case& c : cases) {
    const qreal width = visiblePieces(c.row, c.left * cell, c.right * cell, widths, pieces);
    EXPECT_DOUBLE_EQ(width, c.width * cell) << c.row.toStdString();
    EXPECT_DOUBLE_EQ(rowWidth(c.row, widths), width) << c.row.toStdString();
    ASSERT_EQ(pieces.size(), c.pieces.size()) << c.row.toStdString();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_EQ(std::make_pair(pieces[i].start, pieces[i].length), c.pieces[i])
          << c.row.toStdString();
      EXPECT_DOUBLE_EQ(pieces[i].x, c.xs[i] * cell) << c.row.toStdString();
    }
  }
  // Walked from a place known on the row left of the part in sight, the pieces are the
  // same; stopping at the right edge gives the x of the first character past it, not the
  // row's width.
  const QString tabs = "ab\tcdefghij\tklmnop";
  std::vector<RowPiece> fromStart;
  visiblePieces(tabs, 10.5 * cell, 12 * cell, widths, fromStart);
  const RowPlace place{5, xAt(tabs, 5, widths)};
  EXPECT_DOUBLE_EQ(place.x, 10 * cell);
  const qreal reached = visiblePieces(tabs, 10.5 * cell, 12 * cell, widths, pieces, place, true);
  ASSERT_EQ(pieces.size(), fromStart.size());
  EXPECT_EQ(pieces[0].start, fromStart[0].start);
  EXPECT_EQ(pieces[0].length, fromStart[0].length);
  EXPECT_DOUBLE_EQ(pieces[0].x, fromStart[0].x);
  EXPECT_DOUBLE_EQ(reached, 12 * cell);
  EXPECT_EQ(indexAt(tabs, 11.2 * cell, widths, place), indexAt(tabs, 11.2 * cell, widths));

  // Half of the pair is in sight: the piece takes the whole of it.
  const QString row = "a😀b";
  const qreal a = cell;
  visiblePieces(row, a + 1, a + 2, widths, pieces);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].start, 1);
  EXPECT_EQ(pieces[0].length, 2);
}
