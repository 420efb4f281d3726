// The aids around Memo1's text on a shown editor: the line numbers, the marks of the
// current line and the tag pair, closing tags as they are typed, and the zoom.
#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWheelEvent>
#include <cmath>

#include "markup/caret_marks.h"
#include "markup/editor_zoom.h"
#include "markup/line_number_margin.h"
#include "markup/source_editor.h"
#include "markup/tag_completion.h"
#include "markup/text_stretch.h"

using namespace tagloom;

namespace {

// An extra selection of the editor: [from, to) in page positions, shaded across the width.
struct Mark {
  int from, to;
  bool fullWidth;
  friend bool operator==(const Mark&, const Mark&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so a failed comparison prints [0, 5) or [0,
// 5 full) where it would otherwise dump the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Mark& m) {
  return out << "[" << m.from << ", " << m.to << (m.fullWidth ? " full)" : ")");
}

// GoogleTest builds a new fixture for each test, so the switches, fonts and extra selections one
// test leaves behind do not reach the next. The editor is really shown because the helpers read
// painted pixels and laid-out rows.
class EditorAidsTest : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so no helper measures or grabs an
  // editor whose window never appeared.
  void SetUp() override {
    // The selected text in a colour of its own, so that pictures tell it from the background.
    QPalette colours = memo.palette();
    colours.setColor(QPalette::HighlightedText, QColor(250, 250, 0));
    memo.setPalette(colours);
    // The tests lean on this width: a line of 60 words has to wrap into several rows, while
    // "short", "one" and "last" fit in one.
    memo.resize(320, 240);
    memo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
  }
  // Setting the position without KeepAnchor also drops a selection. textCursor() returns a copy,
  // so the move takes effect with setTextCursor().
  void caretAt(int position) {
    QTextCursor c = memo.textCursor();
    c.setPosition(position);
    memo.setTextCursor(c);
  }
  // Asks the margin about the viewport's height alone, so lines scrolled out of view are not
  // expected in the result; a caller wanting a far line scrolls to it first.
  std::vector<int> numbersShown() {
    std::vector<int> lines;
    for (const auto& n : memo.lineNumbers().numbersBetween(0, memo.viewport()->height()))
      lines.push_back(n.line);
    return lines;
  }
  // Returns 0 when no number in view is marked as the caret's. The numbers start at 1, so 0 cannot
  // be mistaken for a line.
  int currentNumber() {
    for (const auto& n : memo.lineNumbers().numbersBetween(0, memo.viewport()->height()))
      if (n.current) return n.line;
    return 0;
  }
  // The rows of `line` in viewport pixels, across the viewport.
  std::vector<QRect> rowsOf(const QTextBlock& line) {
    // Takes each row to be one line spacing high, counted down from the block's top; this holds
    // while the text has a single font. A QRect made from two points includes both corners, hence
    // the two "- 1": with a height of 15 and a top of 4 the rows cover 4 to 18 and 19 to 33,
    // without overlap.
    std::vector<QRect> rows;
    const QRectF block = memo.shownBlockRect(line);
    const int height = memo.fontMetrics().lineSpacing();
    for (int i = 0; i < line.lineCount(); ++i) {
      const int top = int(block.top()) + i * height;
      rows.push_back(QRect(QPoint(0, top), QPoint(memo.viewport()->width() - 1, top + height - 1)));
    }
    return rows;
  }
  // What the current-line band changes in the painted viewport, against the same view
  // painted without it: outside `rows` nothing may change; inside, between the margins,
  // every pixel of the background takes the band's colour, the text's pixels (of the
  // text's colour, or the selected text's) stay, and pixels of `onTop` colours (the
  // selection, other marks) stay as they are.
  struct BandDifference {
    // The first four are counts of pixels and 0 means the band behaved. They are kept apart so
    // that a failure tells a band too large, one with holes and one painted over something else
    // from each other.
    int changedOutside = 0, backgroundLeft = 0, textCovered = 0, markCovered = 0;
    int rowsWithoutText = 0;  // rows wholly on screen none of whose text pixels stayed
  };
  // Grabs the viewport with the band off, then on, and sorts each pixel by its colour in the first
  // picture. It leaves the band switched on, whatever it was before. Image coordinates are used as
  // viewport coordinates, which needs a device pixel ratio of 1.
  BandDifference bandDifference(const std::vector<QRect>& rows,
                                const std::vector<QColor>& onTop = {}) {
    memo.caretMarks().setCurrentLineShown(false);
    const QImage off = memo.viewport()->grab().toImage();
    memo.caretMarks().setCurrentLineShown(true);
    const QImage on = memo.viewport()->grab().toImage();
    const QRgb base = memo.palette().color(QPalette::Base).rgb();
    const QRgb text = memo.palette().color(QPalette::Text).rgb();
    const QRgb selectedText = memo.palette().color(QPalette::HighlightedText).rgb();
    // Were the two colours equal, a background pixel would count as selected text too, and the
    // band shading it would be reported as covering text.
    EXPECT_NE(selectedText, base) << "set apart, to tell the selected text from the background";
    const QRgb band = CaretMarks::currentLineColour().rgb();
    const int margin = int(memo.document()->documentMargin());
    // The caret can be visible in one picture and hidden in the other, which would look like a
    // change made by the band. Two pixels more on each side are left out with it.
    const QRect caret = memo.cursorRect().adjusted(-2, -2, 2, 2);  // it may blink meanwhile
    BandDifference d;
    std::vector<bool> textInRow(rows.size());
    for (int y = 0; y < on.height(); ++y) {
      // Testing x = 0 is enough to find the row, since rowsOf starts its rows at the left edge and
      // runs them across the viewport.
      const auto row =
          std::find_if(rows.begin(), rows.end(), [&](const QRect& r) { return r.contains(0, y); });
      const bool inRow = row != rows.end();
      for (int x = 0; x < on.width(); ++x) {
        if (caret.contains(x, y)) continue;
        const QRgb was = off.pixel(x, y), is = on.pixel(x, y);
        if (!inRow) {
          // The comparison adds 0 or 1, here and in the counts below.
          d.changedOutside += was != is;
          continue;
        }
        // Inside a row the document's margin at either side is not judged, so these counts say
        // nothing about whether the band reaches into it.
        if (x < margin || x >= on.width() - margin) continue;
        if (was == base) d.backgroundLeft += is != band;
        // Only pixels of exactly the text's colour are compared. The blended edges of smoothed
        // letters match none of the colours and are passed over, because the band under them
        // rightly changes their blend.
        if (was == text || was == selectedText) {
          d.textCovered += is != was;
          if (is == was) textInRow[std::size_t(row - rows.begin())] = true;
        }
        for (const QColor& c : onTop)
          if (was == c.rgb()) d.markCovered += is != was;
      }
    }
    // A row cut by the edge of the viewport is let off, as the visible strip of it may hold no
    // letter. An empty line would be counted here, so callers with an empty page do not look at
    // this field.
    for (std::size_t i = 0; i < rows.size(); ++i)
      d.rowsWithoutText += !textInRow[i] && on.rect().contains(rows[i]);
    return d;
  }
  // Needs no second picture: it counts the band's exact colour anywhere in the viewport, which
  // makes 0 the answer to expect with the band off.
  int bandPixels() {
    const QImage shown = memo.viewport()->grab().toImage();
    int n = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        n += shown.pixel(x, y) == CaretMarks::currentLineColour().rgb();
    return n;
  }
  // The tag pair's marks.
  std::vector<Mark> pairMarks() {
    std::vector<Mark> all;
    for (const auto& [from, to] : memo.caretMarks().pairMarks()) all.push_back({from, to, false});
    return all;
  }
  // The pixels of the tag pair's colour painted in the rows of `line`.
  int pairPixelsIn(const QTextBlock& line) {
    const QImage shown = memo.viewport()->grab().toImage();
    int n = 0;
    for (const QRect& row : rowsOf(line))
      for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x <= row.right(); ++x)
          n += shown.pixel(x, y) == CaretMarks::tagPairColour().rgb();
    return n;
  }
  // The editor's extra selections: anyone else's marks.
  std::vector<Mark> marks() {
    std::vector<Mark> all;
    for (const auto& s : memo.extraSelections())
      all.push_back({s.cursor.selectionStart(), s.cursor.selectionEnd(),
                     s.format.boolProperty(QTextFormat::FullWidthSelection)});
    return all;
  }

  // Declared before the editor, which takes a reference to it: members are built in this order and
  // destroyed in the reverse, so the page outlives the editor.
  Page model;

  SourceEditor memo{model};
};

}  // namespace

TEST_F(EditorAidsTest, OneNumberPerLineWithWordWrapAndTheCaretsLineMarked) {
  memo.setWordWrap(true);
  const QString wrapped = QString("word ").repeated(60);
  memo.page().loadText("short\n" + wrapped + "\nlast");  // no break after the last line
  EXPECT_EQ(numbersShown(), (std::vector<int>{1, 2, 3}));
  const auto shown = memo.lineNumbers().numbersBetween(0, memo.viewport()->height());
  // The height of the unwrapped first line serves as the measure of one row for the two distances
  // below.
  const int row = shown[0].height;
  EXPECT_GE(shown[2].top - shown[1].top, 3 * row) << "line 2 wraps over several rows";
  EXPECT_EQ(shown[1].top - shown[0].top, row);
  EXPECT_EQ(currentNumber(), 1);

  // characterCount() includes the separator that ends the last block, so the last place for the
  // caret is one less: an empty document counts 1 and its caret stands at 0.
  caretAt(memo.document()->characterCount() - 1);  // the end of the last line
  EXPECT_EQ(currentNumber(), 3);
  // "short" and its break take positions 0 to 5, so the wrapped line begins at 6. The mark has to
  // come from the line the caret is in, not from the row.
  caretAt(6 + 100);  // inside the wrapped line, on its second row
  EXPECT_EQ(currentNumber(), 2);

  // A final break opens one more, empty line, which the caret can reach: it is numbered.
  memo.page().loadText("a\nb\n");
  EXPECT_EQ(numbersShown(), (std::vector<int>{1, 2, 3}));
}

TEST_F(EditorAidsTest, TheMarginMakesRoomForTheDigitsAndGoesWhenSwitchedOff) {
  LineNumberMargin& margin = memo.lineNumbers();
  memo.page().loadText("1\n2\n3");
  // The margin is expected to grow by exactly this advance for each further digit, so the widths
  // can be compared without knowing its padding.
  const int digit = margin.fontMetrics().horizontalAdvance(u'9');
  const int narrow = margin.neededWidth();
  EXPECT_EQ(margin.width(), narrow);
  EXPECT_EQ(memo.viewport()->x() - memo.contentsRect().x(), narrow) << "the text starts after it";

  // Each of the 123456 breaks ends a line and the last one opens an empty line behind it. Going
  // from one digit to six asks for five more advances.
  memo.page().loadText(QString("line\n").repeated(123456));  // 123457 lines: six digits
  EXPECT_EQ(margin.neededWidth(), narrow + 5 * digit);
  EXPECT_EQ(margin.width(), margin.neededWidth());
  // Moving the caret also scrolls the last line into view, without which currentNumber() would not
  // find it and would return 0.
  memo.moveCursor(QTextCursor::End);
  EXPECT_EQ(currentNumber(), 123457) << "the last line, at the bottom of the page";

  // Hiding the widget is not enough: its room must go back to the text, so the viewport has to
  // start at the very edge of the contents.
  margin.setShown(false);
  EXPECT_FALSE(margin.isVisible());
  EXPECT_EQ(memo.viewport()->x(), memo.contentsRect().x());
  margin.setShown(true);
  EXPECT_TRUE(margin.isVisible());
  EXPECT_EQ(memo.viewport()->x() - memo.contentsRect().x(), margin.neededWidth());
}

TEST_F(EditorAidsTest, TheCurrentLineIsShadedWholeBesideOthersMarks) {
  memo.setWordWrap(true);
  memo.page().loadText("one\n" + QString("word ").repeated(60) + "\nthree");
  // "one" and its break take positions 0 to 3, so 10 is six characters into the wrapped line, near
  // its beginning; the rows below it have to be shaded as well.
  caretAt(10);
  const QTextBlock wrapped = memo.document()->findBlockByNumber(1);
  ASSERT_GE(rowsOf(wrapped).size(), 3u);
  BandDifference d = bandDifference(rowsOf(wrapped));
  EXPECT_EQ(d.changedOutside, 0);
  EXPECT_EQ(d.backgroundLeft, 0) << "every row of the wrapped line, across the width";
  EXPECT_TRUE(marks().empty()) << "the band is no extra selection";

  // Another part's mark stays while the caret moves; the band follows the caret.
  QTextEdit::ExtraSelection found;
  found.cursor = QTextCursor(memo.document());
  found.cursor.setPosition(0);
  found.cursor.setPosition(3, QTextCursor::KeepAnchor);
  // setExtraSelections() replaces the whole list, so the new mark is appended to what is there.
  // Its format stays empty: the positions are what is compared.
  memo.setExtraSelections(memo.extraSelections() << found);
  caretAt(memo.document()->characterCount() - 1);
  EXPECT_EQ(marks(), (std::vector<Mark>{{0, 3, false}}));
  d = bandDifference(rowsOf(memo.document()->lastBlock()));
  EXPECT_EQ(d.changedOutside, 0);
  EXPECT_EQ(d.backgroundLeft, 0);

  // Switching the band off must clear its pixels and its rows while the foreign mark survives.
  memo.caretMarks().setCurrentLineShown(false);
  EXPECT_EQ(marks(), (std::vector<Mark>{{0, 3, false}}));
  EXPECT_EQ(bandPixels(), 0);
  EXPECT_TRUE(memo.caretMarks().bandRows(memo.viewport()->rect()).empty());
  memo.caretMarks().setCurrentLineShown(true);
  // An empty document still consists of one block with one row, so bandRows() has to give one
  // rectangle here and not none.
  memo.page().loadText("");  // an empty page still has its line
  d = bandDifference(rowsOf(memo.document()->firstBlock()));
  EXPECT_EQ(d.changedOutside, 0);
  EXPECT_EQ(d.backgroundLeft, 0);
  EXPECT_EQ(memo.caretMarks().bandRows(memo.viewport()->rect()).size(), 1u);
}

TEST_F(EditorAidsTest, TheBandLiesUnderTheTextTheSelectionAndTheTagPair) {
  // One piece is 17 characters long, so piece 200 starts at 3400. Position 3405 is then inside its
  // first "word", and 3402 stands right behind the "p" of its opening tag.
  const QString longLine = QString("<p>word word</p> ").repeated(400);  // 6800 characters
  struct Case {
    const char* what;
    bool wrap;
    // Equal values mean a bare caret. In the selection case 3500 is 205 * 17 + 15, right behind
    // the "p" of a closing tag, yet no pair is expected while text is selected.
    int anchor, caret;
    bool pair;  // the caret in a tag's name: the pair marked
  } cases[] = {
      {"wrapped, the caret in the middle", true, 3405, 3405, false},
      {"wrapped, a selection over rows", true, 3300, 3500, false},
      {"one row scrolled across to its end", false, 6800, 6800, false},
      {"the caret in a tag's name", false, 3402, 3402, true},
  };
  for (const Case& c : cases) {
    memo.setWordWrap(c.wrap);
    memo.page().loadText(longLine);
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(c.anchor);
    // With the anchor equal to the caret this selects nothing, so one path serves both kinds of
    // case.
    cursor.setPosition(c.caret, QTextCursor::KeepAnchor);
    memo.setTextCursor(cursor);
    EXPECT_EQ(memo.caretMarks().pairMarks().size(), c.pair ? 2u : 0u) << c.what;
    const std::vector<QColor> onTop{memo.palette().color(QPalette::Highlight),
                                    CaretMarks::tagPairColour()};
    std::vector<QRect> rows;
    // Wrapped, the line is far taller than the viewport. Rows out of sight are dropped; rows cut
    // by its edge stay in the list, because the band must shade their visible part and would
    // otherwise count as changed outside.
    for (const QRect& r : rowsOf(memo.document()->firstBlock()))
      if (r.intersects(memo.viewport()->rect())) rows.push_back(r);
    ASSERT_FALSE(rows.empty()) << c.what;
    const BandDifference d = bandDifference(rows, onTop);
    EXPECT_EQ(d.changedOutside, 0) << c.what;
    EXPECT_EQ(d.backgroundLeft, 0) << c.what << ": a row left unshaded";
    EXPECT_EQ(d.textCovered, 0) << c.what << ": the band over the text";
    EXPECT_EQ(d.markCovered, 0) << c.what << ": the band over a selection or a mark";
    EXPECT_EQ(d.rowsWithoutText, 0) << c.what << ": a row's text gone";
  }
}

TEST_F(EditorAidsTest, TheBandIsRepaintedWhereItLeavesAndWhereItComes) {
  struct PaintedRegion : QObject {
    QRegion region;
    // Gathers the union of what the paint events cover. Returning false passes the event on, so
    // the viewport still paints itself.
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
      return false;
    }
  } painted;
  memo.setWordWrap(true);
  memo.page().loadText("one\n" + QString("word ").repeated(60) + "\nthree\nfour");
  caretAt(1);
  // Lets the paint events from loading and from the first caret position run out before the filter
  // is installed; otherwise they would cover the whole viewport and the checks would pass without
  // proving anything.
  QApplication::processEvents();
  memo.viewport()->installEventFilter(&painted);
  // Subtracting what was painted from the visible part of the area leaves nothing exactly when all
  // of it was repainted. An area wholly out of view counts as repainted.
  const auto repainted = [&](const QRect& area) {
    return (QRegion(area.intersected(memo.viewport()->rect())) - painted.region).isEmpty();
  };
  const auto expectRepainted = [&](const QTextBlock& line, const char* what) {
    for (const QRect& row : rowsOf(line)) EXPECT_TRUE(repainted(row)) << what;
  };
  caretAt(memo.document()->findBlockByNumber(1).position() + 70);
  // An update only queues a paint event; it reaches the filter when the events are processed.
  QApplication::processEvents();
  expectRepainted(memo.document()->firstBlock(), "the line left");
  expectRepainted(memo.document()->findBlockByNumber(1), "every row of the line come to");
  // Emptied before each further step, so that an earlier repaint cannot stand in for a missing
  // one.
  painted.region = {};
  memo.caretMarks().setCurrentLineShown(false);
  QApplication::processEvents();
  expectRepainted(memo.document()->findBlockByNumber(1), "the band switched off");
  // This guards the other direction: repainting the entire viewport would satisfy the checks above
  // but fail here.
  EXPECT_FALSE(painted.region.intersects(rowsOf(memo.document()->lastBlock())[0]))
      << "a line the band never was on";

  // The tag pair's marks, where they go and where they come.
  memo.page().loadText("<b>x</b> <i>y</i>");
  caretAt(1);
  QApplication::processEvents();
  // Spans each mark from the caret rectangle at its start to the one at its end, which is right
  // while the mark stays on one row, as these short tags do.
  const auto markedArea = [&] {
    QRegion area;
    for (const auto& [from, to] : memo.caretMarks().pairMarks()) {
      QTextCursor at(memo.document());
      at.setPosition(from);
      const QRect begin = memo.cursorRect(at);
      at.setPosition(to);
      area += QRect(begin.topLeft(), memo.cursorRect(at).bottomLeft());
    }
    return area;
  };
  // Taken before the caret moves, because pairMarks() follows the caret and the old places could
  // not be asked for afterwards.
  const QRegion before = markedArea();
  painted.region = {};
  // The first element and the space fill positions 0 to 8, so "<i>" starts at 9 and 11 is right
  // behind its name.
  caretAt(11);  // in "i"
  QApplication::processEvents();
  for (const QRegion& area : {before, markedArea()})
    for (const QRect& r : area) EXPECT_TRUE(repainted(r)) << "a tag pair's mark";
}

TEST_F(EditorAidsTest, TheTagPairAtTheCaretIsMarked) {
  memo.caretMarks().setCurrentLineShown(false);
  const QString page = "<div>\n  <p>text <!-- </div> --></p>\n</div>";
  memo.page().loadText(page);
  // Searched from the end, because the first "</div>" stands in the comment. The real one starts
  // at 36, so the marks expected are [0, 5) and [36, 42).
  const int open = 0, close = int(page.lastIndexOf("</div>"));
  caretAt(2);  // in "div"
  EXPECT_EQ(pairMarks(), (std::vector<Mark>{{open, open + 5, false}, {close, close + 6, false}}));
  EXPECT_GT(pairPixelsIn(memo.document()->firstBlock()), 0) << "painted";
  EXPECT_GT(pairPixelsIn(memo.document()->lastBlock()), 0) << "painted";
  EXPECT_EQ(pairPixelsIn(memo.document()->findBlockByNumber(1)), 0);
  caretAt(close + 3);
  // The tag holding the caret comes first and its partner second, so the order is reversed from
  // the check at the opening tag.
  EXPECT_EQ(pairMarks(), (std::vector<Mark>{{close, close + 6, false}, {open, open + 5, false}}));
  caretAt(int(page.indexOf("text")));
  EXPECT_EQ(pairMarks(), std::vector<Mark>{}) << "in text nothing is marked";
  EXPECT_EQ(pairPixelsIn(memo.document()->firstBlock()), 0);
  EXPECT_EQ(pairPixelsIn(memo.document()->lastBlock()), 0);
  caretAt(int(page.indexOf("</div> -->")) + 3);
  EXPECT_EQ(pairMarks(), std::vector<Mark>{}) << "a tag in a comment has no partner";

  // The partner is looked for within reach of the caret, whatever the page's size.
  const QString filler = QString("x").repeated(kTagSearchReach);
  memo.page().loadText("<b>" + filler + "</b>");
  caretAt(1);
  EXPECT_EQ(pairMarks().size(), 0u) << "farther than the reach";
  memo.page().loadText("<b>" + filler.left(kTagSearchReach - 10) + "</b>");
  caretAt(1);
  EXPECT_EQ(pairMarks().size(), 2u);
  EXPECT_TRUE(marks().empty()) << "no extra selection of ours";
}

TEST_F(EditorAidsTest, ClosingTagsAsTheyAreTypedOnlyWhenSwitchedOn) {
  struct Case {
    bool closing, names;
    QString page;       // before typing, the caret at its end
    const char* typed;
    QString text;       // after typing, '|' where the caret ends
  } cases[] = {
      {false, false, "", "<div>", "<div>|"},
      {true, false, "", "<div>", "<div>|</div>"},
      {true, false, "", "<div class=\"a>b\">x", "<div class=\"a>b\">x|</div>"},
      {true, false, "", "<br>", "<br>|"},
      {true, false, "", "<img src=a.png>", "<img src=a.png>|"},
      {true, false, "", "<p/>", "<p/>|"},
      {true, false, "", "<!-- <b>", "<!-- <b>|"},
      {false, false, "", "<ul><li></", "<ul><li></|"},
      {false, true, "", "<ul><li></", "<ul><li></li>|"},
      {false, true, "<ul><li></li>", "</", "<ul><li></li></ul>|"},
      {false, true, "<ul>\n<!-- <p> -->", "</", "<ul>\n<!-- <p> --></ul>|"},
      {false, true, "", "text</", "text</|"},
      {false, true, "", "a/b", "a/b|"},
      // Together they never double a tag: "</" takes the place of the one ">" added, and
      // ">" adds none where its closing tag already follows.
      {true, true, "", "<ul><li></", "<ul><li></li>|</ul>"},
      {true, true, "", "<div><i>q</", "<div><i>q</i>|</div>"},
      {true, true, "", "<div><i>q</</", "<div><i>q</i></div>|"},
      {true, true, "<div>", "<p></", "<div><p></p>|"},
  };
  // Loading the page anew wipes the text of the case before. Both switches are set in each round,
  // since they would otherwise carry over.
  for (const auto& c : cases) {
    memo.page().loadText(c.page);
    memo.moveCursor(QTextCursor::End);
    memo.tagCompletion().setClosingTagsAdded(c.closing);
    memo.tagCompletion().setNamesCompleted(c.names);
    // The keys arrive one by one, so the additions happen in the middle of the typing. With both
    // switches on, "<ul><li></" passes through "<ul>|</ul>" and "<ul><li>|</li></ul>" before the
    // "</" turns into the "</li>" already there.
    QTest::keyClicks(&memo, c.typed);
    QString shown = memo.toPlainText();
    shown.insert(memo.textCursor().position(), '|');
    EXPECT_EQ(shown, c.text) << c.typed << " closing " << c.closing << " names " << c.names;
  }

  // A ">" typed again in front of its closing tag adds no second one.
  memo.tagCompletion().setClosingTagsAdded(true);
  memo.page().loadText("<p</p>");
  // Position 2 lies between "<p" and "</p>", so the typed ">" completes the opening tag directly
  // in front of its partner, and the caret ends at 3, between the two.
  caretAt(2);
  QTest::keyClick(&memo, '>');
  EXPECT_EQ(memo.toPlainText(), "<p></p>");
  EXPECT_EQ(memo.textCursor().position(), 3);
}

TEST_F(EditorAidsTest, UndoTakesBackAnAddedClosingTagAloneFirst) {
  memo.tagCompletion().setClosingTagsAdded(true);
  memo.tagCompletion().setNamesCompleted(true);
  struct Case {
    const char* typed;
    QString added, typedOnly, before;  // after the keys, after one Undo, after the second
  } cases[] = {
      {"<td>", "<table>\n<td></td>", "<table>\n<td>", "<table>\n"},
      {"x</", "<table>\nx</table>", "<table>\nx</", "<table>\n"},
  };
  for (const Case& c : cases) {
    // The open table gives "</" a name to complete in the second case. It is loaded and not typed,
    // so the second Undo has to stop at it.
    memo.page().loadText("<table>\n");
    memo.moveCursor(QTextCursor::End);
    QTest::keyClicks(&memo, c.typed);
    EXPECT_EQ(memo.toPlainText(), c.added) << c.typed;
    // The added text must be an undo step of its own, or this Undo would take the typed characters
    // away together with it.
    memo.undo();
    EXPECT_EQ(memo.toPlainText(), c.typedOnly) << c.typed << ": the addition alone goes first";
    memo.undo();
    EXPECT_EQ(memo.toPlainText(), c.before) << c.typed << ": then the typing";
  }

  memo.page().loadText("<table>\n<td");
  memo.moveCursor(QTextCursor::End);
  memo.setReadOnly(true);
  // In an editable page this key would end "<td" and add its closing tag; here neither the
  // character nor the addition may get in.
  QTest::keyClick(&memo, '>');
  EXPECT_EQ(memo.toPlainText(), "<table>\n<td") << "read-only takes no typing";
}

TEST_F(EditorAidsTest, ZoomChangesTheSizeOnlyAndResetReturnsToTheChosenFont) {
  // The sizes are compared in pixels, which needs an editor font set by pixel size: pixelSize() is
  // -1 for a font set in points.
  const QFont chosen = memo.font();
  // Qt reports a wheel in eighths of a degree, 120 for a usual notch. sendEvent() delivers at
  // once, so the result can be checked on the next line.
  auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
    const QPointF at(10, 10);
    QWheelEvent e(at, memo.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                  modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(memo.viewport(), &e);
  };
  wheel(120, Qt::ControlModifier);
  wheel(120, Qt::ControlModifier);
  EXPECT_EQ(memo.font().pixelSize(), chosen.pixelSize() + 2);
  EXPECT_EQ(memo.lineNumbers().font(), memo.font()) << "the numbers follow the text";
  wheel(60, Qt::ControlModifier);
  EXPECT_EQ(memo.zoom().steps(), 2) << "half a notch is not yet a step";
  // The 60 from before and these -540 make -480, four whole notches down, which takes the steps
  // from 2 to -2.
  wheel(-120 * 4 - 60, Qt::ControlModifier);
  EXPECT_EQ(memo.zoom().steps(), -2);
  wheel(-120, Qt::NoModifier);
  EXPECT_EQ(memo.zoom().steps(), -2) << "a wheel without Ctrl scrolls";

  // Far more steps than there are sizes, so the floor is reached; the reset below must still
  // return to the starting size and not count up from 6 by a hundred.
  for (int i = 0; i < 100; ++i) memo.zoom().zoomOut();
  EXPECT_EQ(memo.font().pixelSize(), 6) << "the smallest size";
  QFont other = memo.font();
  other.setFamily("DejaVu Sans");  // a font chosen while zoomed
  // The new font carries the zoomed size of 6 with another family. Reset has to keep that family,
  // so putting back a saved copy of the first font would fail here.
  memo.setFont(other);
  memo.zoom().reset();
  EXPECT_EQ(memo.font().pixelSize(), chosen.pixelSize());
  // family() returns the name asked for, not the one the system found, so the comparison holds
  // where the font is not installed.
  EXPECT_EQ(memo.font().family(), QFont("DejaVu Sans").family());
  EXPECT_EQ(memo.zoom().steps(), 0);
}
