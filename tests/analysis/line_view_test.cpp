/*
 * Drives a LineView with synthetic mouse, key and wheel events and checks which rows it shows,
 * where the caret and anchor stand and what it copies. The fixture shows a fresh view for each
 * test and turns a row and column into a viewport point or into an offset in the text, so the same
 * place can be clicked and then checked. Both depend on the current rows, and the points also on
 * the vertical scroll position, so they go stale after a scroll, a resize or new text. The
 * clipboard outlives a test, so SetUp puts a known string there.
 */
#include "analysis/line_view.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

using namespace tagloom;

namespace {

QString numberedLines(int count) {
  QStringList lines;
  for (int i = 0; i < count; ++i) lines << QString("строка %1").arg(i);
  return lines.join('\n');
}

class LineViewTest : public ::testing::Test {
 protected:
  LineView view;

  void SetUp() override {
    view.resize(300, 200);
    view.show();
    // A fatal failure here makes gtest skip the test body, so no test sends events to a view that
    // never appeared.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QGuiApplication::clipboard()->setText("before");
  }
  int lineHeight() const { return view.fontMetrics().lineSpacing(); }
  // Integer division counts whole rows only; a strip left at the bottom that is lower than a row
  // is not counted.
  int linesInView() const { return view.viewport()->height() / lineHeight(); }
  // The middle of the row where line `index` stands, in the viewport.
  QPoint rowOf(int index) const {
    // The row is not clamped to the viewport: an index past the last visible row gives a point
    // below it, which the test of dragging relies on.
    return {20, (index - view.firstVisibleLine()) * lineHeight() + lineHeight() / 2};
  }
  void click(int index, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, rowOf(index));
  }
  // The place before character `column` of row `index`, in the viewport, and in the text.
  QPoint pointAt(int index, int column) const {
    const QString before = view.line(index).left(column).toString();
    // The 4 is the left margin, and the extra pixel puts the point just right of the boundary
    // between two characters, so that it resolves to `column`. The horizontal scroll value is not
    // subtracted, so the point is right only while that value is 0.
    return {4 + view.fontMetrics().horizontalAdvance(before) + 1, rowOf(index).y()};
  }
  qsizetype positionOf(int index, int column) const {
    // Subtracting the pointers has a meaning only because line() gives a view into the same buffer
    // that toPlainText() shares. If either returned a copy of its own, the offset would be
    // garbage.
    return view.line(index).data() - view.toPlainText().constData() + column;
  }
  void clickAt(int index, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, pointAt(index, column));
  }
  void drag(QPoint from, QPoint to) {
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, from);
    // In a move event no button has changed, so button() is NoButton, while buttons() still holds
    // the left one; that is how Qt tells a drag from a hover. sendEvent returns once the event is
    // handled, so the caret has moved before the release.
    QMouseEvent move(QEvent::MouseMove, to, view.viewport()->mapToGlobal(to), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &move);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, to);
  }
  void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&view, k, modifiers);
  }
  // Whether anything but the background is painted in the row of the viewport at `top`.
  bool inkInRow(int top) {
    const QImage image = view.viewport()->grab().toImage();
    // The bottom right pixel stands for the background, so the check holds only while no text
    // reaches that corner.
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    // The range is clipped to the image: a row wholly outside it has no pixels to look at and
    // counts as unpainted.
    for (int y = std::max(0, top); y < std::min(image.height(), top + lineHeight()); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != background) return true;
    return false;
  }
};

}  // namespace

TEST_F(LineViewTest, SplitsTheTextIntoLinesAndGivesItBackAsSet) {
  // Empty text has no lines at all, but a trailing break opens one more, empty line: "a\n" gives
  // two and "\n\n" three.
  struct Case {
    QString text;
    QStringList lines;
  } cases[] = {
      {"", {}},           {"одна", {"одна"}},     {"a\nб", {"a", "б"}},
      {"a\n", {"a", ""}}, {"\n\n", {"", "", ""}}, {"\tотступ\n<p>…</p>", {"\tотступ", "<p>…</p>"}},
  };
  for (const Case& c : cases) {
    view.setPlainText(c.text);
    QStringList lines;
    for (int i = 0; i < view.lineCount(); ++i) lines << view.line(i).toString();
    EXPECT_EQ(lines, c.lines) << c.text.toStdString();
    EXPECT_EQ(view.toPlainText(), c.text);
  }
}

TEST_F(LineViewTest, TheMouseSelectsCharactersAndCopyTakesExactlyThem) {
  // Each line has 8 characters and a break, so line n starts at 9n. The click at row 1, column 2
  // is offset 11 and the Shift click at row 3, column 4 is offset 31; the copy is what lies
  // between them.
  const QString text = numberedLines(5);
  view.setPlainText(text);
  key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before") << "nothing selected, nothing copied";

  clickAt(1, 2);
  EXPECT_EQ(view.caret(), positionOf(1, 2));
  EXPECT_FALSE(view.hasSelection());
  clickAt(3, 4, Qt::ShiftModifier);
  key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "рока 1\nстрока 2\nстро");
  clickAt(0, 1, Qt::ShiftModifier);  // the anchor stays where the selection began
  EXPECT_EQ(view.selectedText(), "трока 0\nст");

  // The anchor is at 4 * 9 + 5 = 41 and the caret at 2 * 9 + 1 = 19. The caret comes before the
  // anchor here, yet the selected text must still read forwards.
  drag(pointAt(4, 5), pointAt(2, 1));  // up and to the left, across rows
  EXPECT_EQ(view.anchor(), positionOf(4, 5));
  EXPECT_EQ(view.caret(), positionOf(2, 1));
  EXPECT_EQ(view.selectedText(), text.mid(positionOf(2, 1), positionOf(4, 5) - positionOf(2, 1)));

  // A double click takes a word, or the one character that is not in a word.
  view.setPlainText("href=\"http://x.org/путь_2\" class=a");
  // Letters, digits and the underscore join into a word in Cyrillic as in Latin: column 21 lies in
  // "путь_2", which ends at the slash before it and the quote after it.
  struct Case {
    int column;
    const char* word;
  } words[] = {{1, "href"}, {5, "\""}, {21, "путь_2"}, {26, " "}, {29, "class"}, {32, "="}};
  for (const Case& c : words) {
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, pointAt(0, c.column));
    EXPECT_EQ(view.selectedText(), c.word) << c.column;
  }

  key(Qt::Key_A, Qt::ControlModifier);
  key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), view.toPlainText());

  view.setPlainText("другое");
  EXPECT_FALSE(view.hasSelection()) << "new text drops the selection";
  EXPECT_EQ(view.caret(), 0);
  EXPECT_TRUE(view.selectedText().isEmpty());
}

TEST_F(LineViewTest, KeysMoveTheCaretAndWithShiftExtendTheSelection) {
  // The third line begins as the first: the column aimed at lands on the same character.
  view.setPlainText("первая строка\nвторая\nпервая строка и ещё");
  // The steps share one view, so each starts from the caret the last one left; adding or
  // reordering steps changes the numbers after them. The lines start at 0, 14 and 21 and end at
  // 13, 20 and 40. Down from 13 aims at column 13, stops at 20 on the short line, then reaches 21
  // + 13 = 34. Left without Shift moves from the caret at 21 to 20 rather than to the selection's
  // start at 1.
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    qsizetype anchor, caret;
  } steps[] = {
      {Qt::Key_Right, Qt::NoModifier, 1, 1},
      {Qt::Key_Right, Qt::ShiftModifier, 1, 2},
      {Qt::Key_End, Qt::ShiftModifier, 1, 13},
      {Qt::Key_Down, Qt::ShiftModifier, 1, 20},  // "вторая" is shorter: its end
      {Qt::Key_Down, Qt::ShiftModifier, 1, 34},  // back at the column aimed at
      {Qt::Key_Home, Qt::ShiftModifier, 1, 21},
      {Qt::Key_Left, Qt::NoModifier, 20, 20},
      {Qt::Key_Up, Qt::NoModifier, 6, 6},
      {Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier, 6, 40},
      {Qt::Key_Home, Qt::ControlModifier, 0, 0},
      {Qt::Key_Left, Qt::NoModifier, 0, 0},
      {Qt::Key_PageDown, Qt::ShiftModifier, 0, 21},
      {Qt::Key_PageUp, Qt::NoModifier, 0, 0},
  };
  for (const Step& s : steps) {
    key(s.key, s.modifiers);
    EXPECT_EQ(std::pair(view.anchor(), view.caret()), std::pair(s.anchor, s.caret))
        << QKeySequence(s.key | s.modifiers).toString().toStdString();
  }
}

TEST_F(LineViewTest, DraggingBelowTheViewScrollsIt) {
  view.setPlainText(numberedLines(100));
  // The pointer goes several rows past the bottom, but a single move event is expected to scroll
  // by one row. With 12 rows in view it points at row 15, while the caret lands in row 12 and row
  // 1 comes to the top.
  const int below = linesInView() + 3;
  drag(rowOf(0), rowOf(below));
  EXPECT_EQ(view.caret(), positionOf(linesInView(), 0) + 2) << "one line past the bottom";
  EXPECT_EQ(view.firstVisibleLine(), 1);
}

TEST_F(LineViewTest, KeysAndWheelScrollToTheLastLine) {
  const int count = 1000;
  view.setPlainText(numberedLines(count));
  QScrollBar* v = view.verticalScrollBar();
  EXPECT_TRUE(v->isVisible());
  // The lines are short, yet the horizontal bar is expected to show while word wrap is off.
  EXPECT_TRUE(view.horizontalScrollBar()->isVisible());

  key(Qt::Key_Down);
  EXPECT_EQ(view.firstVisibleLine(), 0) << "the caret moves within the view";
  EXPECT_EQ(view.caret(), positionOf(1, 0));
  // A page moves the view and the caret by the same number of rows, so the caret keeps its height
  // in the view and PageUp brings both back exactly.
  key(Qt::Key_PageDown);
  EXPECT_EQ(view.firstVisibleLine(), linesInView());
  EXPECT_EQ(view.caret(), positionOf(1 + linesInView(), 0));
  key(Qt::Key_PageUp);
  EXPECT_EQ(view.firstVisibleLine(), 0);
  EXPECT_EQ(view.caret(), positionOf(1, 0));

  key(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(view.firstVisibleLine(), count - linesInView()) << "the last line at the bottom";
  const int lastTop = (count - 1 - view.firstVisibleLine()) * lineHeight();
  EXPECT_TRUE(inkInRow(lastTop)) << "the last line is painted";
  EXPECT_FALSE(inkInRow(lastTop + lineHeight())) << "nothing below it";

  key(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(view.firstVisibleLine(), 0);
  // An angle delta of 120 is one notch of an ordinary wheel, and a negative one turns it towards
  // the user.
  QWheelEvent wheel(QPointF(50, 50), view.viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                    QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(view.viewport(), &wheel);
  EXPECT_GT(view.firstVisibleLine(), 0) << "the wheel scrolls down";
}

TEST_F(LineViewTest, TheHorizontalRangeCoversTheWidestLineOnceSeen) {
  // Many lines of more characters than the wide one, but narrow letters: the wide line is
  // not among those measured at once, and widens the range when it is painted.
  QStringList lines(200, QString(120, 'i'));
  const QString wide(100, QChar(u'Ш'));
  lines[150] = wide;
  view.setPlainText(lines.join('\n'));
  QScrollBar* h = view.horizontalScrollBar();
  const QFontMetrics metrics = view.fontMetrics();
  EXPECT_GE(view.contentWidth(), metrics.horizontalAdvance(lines[0]));
  // The test proves nothing if the font makes the 120 narrow letters as wide as the 100 wide ones,
  // so it stops here in that case.
  ASSERT_LT(metrics.horizontalAdvance(lines[0]), metrics.horizontalAdvance(wide));

  view.verticalScrollBar()->setValue(150);
  // repaint() paints before it returns, where update() would only queue the work and leave the
  // width unchanged for the checks below.
  view.viewport()->repaint();
  EXPECT_GE(view.contentWidth(), metrics.horizontalAdvance(wide));
  EXPECT_EQ(h->maximum(), view.contentWidth() - view.viewport()->width());

  // Scrolling by the bar left the caret on the first line, so a click has to put it on the wide
  // line before End.
  click(150);
  key(Qt::Key_End);
  EXPECT_EQ(h->value(), h->maximum()) << "the caret at the end of the wide line is in sight";
  key(Qt::Key_Home);
  EXPECT_EQ(h->value(), 0);
}

TEST_F(LineViewTest, WordWrapFitsEveryRowToTheWidthAndKeepsThePlaceOnResize) {
  // Words of very different widths make a row's character count useless as a measure of its width.
  // The 300 letters without a blank form a line that can only be broken inside the word.
  QStringList words;
  for (int i = 0; i < 400; ++i)
    words << QString("слово%1").arg(i) << "Ш"
          << "iii";
  const QString text =
      words.mid(0, 600).join(' ') + "\n" + QString(300, u'ш') + "\n" + words.mid(600).join(' ');
  view.setWordWrap(true);
  view.setPlainText(text);
  const auto offset = [&](QStringView row) { return row.data() - view.toPlainText().constData(); };
  EXPECT_FALSE(view.horizontalScrollBar()->isVisible());

  // Rows fill the width the way painting measures them: none is wider, and none could
  // have taken the first word of the row after it.
  const auto checkRows = [&] {
    const QFontMetrics metrics = view.fontMetrics();
    const int room = view.viewport()->width() - 8;  // the margins
    QString rejoined;
    for (int i = 0; i < view.lineCount(); ++i) {
      const QString row = view.line(i).toString();
      rejoined += row;
      // Blanks at a row's end may reach into the margin, so they are trimmed before measuring. The
      // pixel of slack here, and the two below, absorb the rounding of whole-pixel advances.
      EXPECT_LE(metrics.horizontalAdvance(row.trimmed()), room + 1) << i;
      const qsizetype next = offset(view.line(i)) + row.size();
      // line() leaves out the break that ends a line, so it is put back here; at a wrapped row's
      // end nothing is added. Any character lost or doubled by wrapping then shows in the
      // comparison with the text.
      if (next < text.size() && text[next] == '\n') {
        rejoined += '\n';
      } else if (i + 1 < view.lineCount()) {
        const QString word = view.line(i + 1).toString().section(' ', 0, 0);
        EXPECT_GT(metrics.horizontalAdvance(row + word), room - 2) << i;
      }
    }
    EXPECT_EQ(rejoined, text);
  };
  checkRows();
  const int rowsAt300 = view.lineCount();
  EXPECT_GT(rowsAt300, 60);

  // The row at the top keeps showing the same text when the width changes.
  view.verticalScrollBar()->setValue(rowsAt300 / 2);
  // The place is kept as an offset in the text, since a narrower view has more rows and the same
  // row number would show earlier text.
  const qsizetype top = offset(view.line(view.firstVisibleLine()));
  view.resize(200, 200);
  EXPECT_GT(view.lineCount(), rowsAt300);
  checkRows();
  const QStringView shown = view.line(view.firstVisibleLine());
  EXPECT_LE(offset(shown), top);
  EXPECT_GT(offset(shown) + shown.size(), top);

  // A selection across wrapped rows copies as the text is, without breaks where a line
  // was wrapped.
  const int row = view.firstVisibleLine();
  clickAt(row, 2);
  clickAt(row + 2, 3, Qt::ShiftModifier);
  EXPECT_EQ(view.selectedText(), text.mid(positionOf(row, 2), positionOf(row + 2, 3) - positionOf(row, 2)));
  EXPECT_FALSE(view.selectedText().contains('\n'));
  key(Qt::Key_Down);
  key(Qt::Key_End);
  // The offset after a wrapped row's last character is also the start of the next row. For a row
  // of 20 characters starting at 500, End gives 519, as 520 would already be in the row below.
  EXPECT_EQ(view.caret(), positionOf(row + 3, 0) + view.line(row + 3).size() - 1)
      << "End of a wrapped row stops before the blank it ends with, in that row";

  // Taking off the viewport's width leaves only what surrounds it, so the viewport shrinks to
  // nothing. The text has two breaks, hence three rows.
  view.resize(view.width() - view.viewport()->width(), 200);  // no room left for text
  EXPECT_EQ(view.lineCount(), 3) << "a view with no room keeps a row per line";
  view.resize(300, 200);
  EXPECT_GT(view.lineCount(), rowsAt300 - 5);

  view.setWordWrap(false);
  EXPECT_EQ(view.lineCount(), 3) << "without word wrap a row is a line";
  EXPECT_TRUE(view.horizontalScrollBar()->isVisible());
}
