#include "analysis/row_wrap.h"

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
// letters included; the width given holds `fit` of them and half of one more.
TEST(RowWrapTest, BreaksAfterBlanksOrInsideWordsTooLongForARow) {
  QFont font("DejaVu Sans Mono");
  font.setPixelSize(12);
  ASSERT_TRUE(QFontInfo(font).fixedPitch());
  const QFontMetricsF metrics(font);
  const qreal cell = metrics.horizontalAdvance(u'a');
  ASSERT_EQ(metrics.horizontalAdvance(u' '), cell);
  ASSERT_EQ(metrics.horizontalAdvance(u'ж'), cell);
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
