#include "highlight/markup_highlighter.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <functional>

#include "app/find_replace_search.h"
#include "highlight/colouring.h"
#include "highlight/links.h"
#include "markup/source_editor.h"

using namespace tagloom;
using namespace tagloom::highlight;

namespace {

const Colours kColours{colourValue(0, 0, 255), colourValue(255, 0, 0), colourValue(0, 128, 0)};

// One letter per character of the document as shown: B, R, G for the three colours,
// '.' for no colour of its own, '?' for any other; '_' marks an underline. Lines are
// joined with '|'.
std::string formatColours(SourceView& editor) {
  QString out;
  for (QTextBlock b = editor.document()->begin(); b.isValid(); b = b.next()) {
    if (b != editor.document()->begin()) out += '|';
    QString line(b.length() - 1, '.');
    for (const auto& r : b.layout()->formats()) {
      for (int i = r.start; i < r.start + r.length && i < line.size(); ++i) {
        QChar c = '.';
        if (r.format.hasProperty(QTextFormat::ForegroundBrush)) {
          QColor col = r.format.foreground().color();
          c = col == QColor(0, 0, 255)   ? 'B'
              : col == QColor(255, 0, 0) ? 'R'
              : col == QColor(0, 128, 0) ? 'G'
                                         : '?';
        }
        if (r.format.fontUnderline()) c = '_';
        line[i] = c;
      }
    }
    out += line;
  }
  return out.toStdString();
}

// The same, once the editor has been painted: blocks get their formats as they are.
std::string shownColours(SourceView& editor) {
  QCoreApplication::processEvents();
  editor.viewport()->repaint();
  return formatColours(editor);
}

class HighlighterTest : public ::testing::Test {
 protected:
  Page model;
  SourceEditor editor{model};
  MarkupHighlighter* highlighter = highlightEditor(editor);
  void SetUp() override {
    editor.resize(400, 200);
    editor.show();
  }
};

}  // namespace

TEST_F(HighlighterTest, ColouringChangesNoTextStateAndRaisesNoChange) {
  editor.setPlainText("<a href=\"x\">Link</a>\ntext <b\nc=\"1\">");
  editor.page().setModified(false);
  QTextCursor caret = editor.textCursor();
  caret.setPosition(3);
  caret.setPosition(7, QTextCursor::KeepAnchor);
  editor.setTextCursor(caret);
  QSignalSpy changes(&editor.page(), &Page::changed);
  QCoreApplication::processEvents();  // the highlighter's own first pass

  highlighter->colourWith(kColours);
  highlighter->setLinksShown(true);
  QCoreApplication::processEvents();

  EXPECT_EQ(shownColours(editor), "RRRRRRRRRGRRBBBBRRRR|BBBBBRR|RRRGRR");
  EXPECT_EQ(changes.count(), 0);
  EXPECT_FALSE(editor.document()->isModified());
  EXPECT_FALSE(editor.document()->isUndoAvailable());
  EXPECT_EQ(editor.textCursor().anchor(), 3);
  EXPECT_EQ(editor.textCursor().position(), 7);
}

TEST_F(HighlighterTest, TypingRecoloursAndCarriesTheStateToTheNextLines) {
  highlighter->colourWith(kColours);
  editor.setPlainText("a\nb\nc");
  EXPECT_EQ(shownColours(editor), "B|B|B");
  QSignalSpy changes(&editor.page(), &Page::changed);
  editor.moveCursor(QTextCursor::Start);
  QTest::keyClicks(&editor, "<x ");
  EXPECT_EQ(changes.count(), 3) << "one change event per key";
  EXPECT_EQ(shownColours(editor), "RRRR|R|R") << "the open markup colours the next lines";
  EXPECT_EQ(editor.textCursor().position(), 3);
  QTest::keyClick(&editor, Qt::Key_Greater);
  EXPECT_EQ(shownColours(editor), "RRRRB|B|B");
}

TEST_F(HighlighterTest, FrozenColoursStayAndTypedCharactersTakeTheColourBefore) {
  highlighter->colourWith(kColours);
  editor.setPlainText("ab<c>d");
  highlighter->freeze();
  EXPECT_EQ(shownColours(editor), "BBRRRB") << "freezing recolours nothing";
  QTextCursor c = editor.textCursor();
  c.setPosition(4);
  editor.setTextCursor(c);
  QTest::keyClicks(&editor, "<\"");  // would change the colouring if it still ran
  EXPECT_EQ(editor.toPlainText().toStdString(), "ab<c<\">d");
  EXPECT_EQ(shownColours(editor), "BBRRRRRB");
  c.setPosition(0);
  c.setPosition(2, QTextCursor::KeepAnchor);
  c.removeSelectedText();
  EXPECT_EQ(shownColours(editor), "RRRRRB");
  editor.moveCursor(QTextCursor::End);
  QTest::keyClick(&editor, Qt::Key_Return);
  QTest::keyClicks(&editor, "x");
  EXPECT_EQ(shownColours(editor), "RRRRRB|B");

  highlighter->colourWith(kColours);
  EXPECT_EQ(editor.toPlainText().toStdString(), "<c<\">d\nx");
  EXPECT_EQ(shownColours(editor), "RRRRGB|B") << "colouring on again: the whole text";
}

TEST_F(HighlighterTest, FrozenColoursGoWithTheTextWhenAllOfItIsReplaced) {
  struct Case {
    const char* name;
    std::function<void()> replace;
    std::string shown;
  } cases[] = {
      {"another page loaded", [&] { editor.page().loadText("words\nmore"); }, ".....|...."},
      {"cleared, then typed",
       [&] {
         editor.page().clearText();
         QTest::keyClicks(&editor, "words");
       },
       "....."},
      // An edit, however large, is no new page: typed text takes the colour before it.
      {"all selected, then typed",
       [&] {
         editor.selectAll();
         QTest::keyClicks(&editor, "words");
       },
       "RRRRR"},
  };
  for (const Case& c : cases) {
    highlighter->colourWith(kColours);
    editor.setPlainText("<p>x</p>");
    highlighter->freeze();
    ASSERT_EQ(shownColours(editor), "RRRBRRRR") << c.name;
    c.replace();
    EXPECT_EQ(shownColours(editor), c.shown) << c.name;
  }
}

TEST_F(HighlighterTest, AutomaticColourLeavesTheEditorsOwnColour) {
  highlighter->colourWith({kAutomaticColour, colourValue(255, 0, 0), kAutomaticColour});
  editor.setPlainText("a<b=\"c\">d");
  EXPECT_EQ(shownColours(editor), ".RRRR.RR.");
  highlighter->freeze();
  editor.moveCursor(QTextCursor::End);
  QTest::keyClicks(&editor, "e");
  EXPECT_EQ(shownColours(editor), ".RRRR.RR..");
}

TEST_F(HighlighterTest, LinksAreUnderlinedOnlyWhileShown) {
  editor.setPlainText("see http://a.ru/x and <a href=\"www.b.ru\">");
  highlighter->setLinksShown(true);
  std::string shown = shownColours(editor);
  EXPECT_EQ(shown, "...._____________..............________..");
  highlighter->setLinksShown(false);
  EXPECT_EQ(shownColours(editor), std::string(shown.size(), '.'));
}

TEST_F(HighlighterTest, ScrollPositionStaysWhileTheWholeTextIsRecoloured) {
  QString text;
  for (int i = 0; i < 400; ++i) text += QString("<p class=\"%1\">line %1</p>\n").arg(i);
  editor.setPlainText(text);
  editor.verticalScrollBar()->setValue(150);
  QTextCursor c = editor.textCursor();
  c.setPosition(10);
  editor.setTextCursor(c);
  editor.verticalScrollBar()->setValue(150);
  highlighter->colourWith(kColours);
  highlighter->freeze();
  highlighter->setLinksShown(true);
  EXPECT_EQ(editor.verticalScrollBar()->value(), 150);
  EXPECT_EQ(editor.textCursor().position(), 10);
}

namespace {

// The colours the whole-text form gives the lines [first, last] of the editor's text; with
// `links`, the links of each line underlined ('_').
std::string wholeTextColours(SourceView& editor, int first, int last, bool links = false) {
  const std::u16string text = editor.toPlainText().toStdU16String();
  const std::vector<Role> roles = colourText(text);
  std::string marks(text.size(), ' ');
  for (std::size_t i = 0; i < text.size(); ++i) marks[i] = "BRG"[int(roles[i])];
  for (std::size_t start = 0; links && start <= text.size();) {
    const std::size_t end = std::min(text.find(u'\n', start), text.size());
    for (const Link& l : findLinks(std::u16string_view(text).substr(start, end - start)))
      std::fill_n(marks.begin() + std::ptrdiff_t(start + l.start), l.length, '_');
    start = end + 1;
  }
  std::string out;
  int line = 0;
  for (std::size_t i = 0; i < text.size() && line <= last; ++i) {
    if (text[i] == u'\n') {
      if (line >= first && line < last) out += '|';
      ++line;
      continue;
    }
    if (line >= first) out += marks[i];
  }
  return out;
}

// The colours of lines [first, last] as they were last painted.
std::string paintedColours(SourceView& editor, int first, int last) {
  std::string all = formatColours(editor);
  std::string out;
  int line = 0;
  for (char c : all) {
    if (c == '|') {
      if (line >= first && line < last) out += '|';
      ++line;
    } else if (line >= first && line <= last) {
      out += c;
    }
  }
  return out;
}

std::pair<int, int> screenLines(SourceView& editor) {
  return {editor.cursorForPosition(QPoint(0, 0)).blockNumber(),
          editor.cursorForPosition(QPoint(0, editor.viewport()->height() - 1)).blockNumber()};
}

// The lines on screen, as last painted, have the colours the whole-text form gives.
void expectScreenColouredAsAWhole(SourceView& editor, const std::string& step) {
  auto [first, last] = screenLines(editor);
  EXPECT_EQ(paintedColours(editor, first, last), wholeTextColours(editor, first, last)) << step;
}

// `lines` lines of markup; every `every`-th, from line `from`, opens an attribute value
// that runs over its line end and the whole next line, so the state carried from line to
// line keeps changing, and some lines end in the state they started in.
QString valuesOverLineEnds(int lines, int every, int from) {
  QString page;
  for (int i = 0; i < lines; ++i)
    page += i % every == from       ? QString("<td title=\"%1\n").arg(i)
            : i % every == from + 1 ? QString("y %1\n").arg(i)
                                    : QString("x\">%1<b>{y}</b>\n").arg(i);
  return page;
}

}  // namespace

// A page of 3000 lines whose quotes and markup run over line ends, edited with keys that
// change the state carried to every later line, scrolled to places no line before has been
// worked out for: the screen always shows what colouring the whole text gives.
TEST_F(HighlighterTest, PaintedLinesAlwaysShowTheWholeTextColouring) {
  QCoreApplication::processEvents();  // the editor on screen
  editor.page().loadText(valuesOverLineEnds(3000, 7, 3));
  highlighter->colourWith(kColours);
  auto expectScreenRight = [&](const char* step) {
    expectScreenColouredAsAWhole(editor, step);
    auto [first, last] = screenLines(editor);
    EXPECT_NE(paintedColours(editor, first, last).find_first_not_of('|'), std::string::npos)
        << step;
  };
  // No event is processed between these steps except the paints themselves.
  editor.viewport()->repaint();
  expectScreenRight("the top after loading");
  editor.verticalScrollBar()->setValue(editor.verticalScrollBar()->maximum());
  editor.viewport()->repaint();
  expectScreenRight("the end, reached before any line between was asked for");

  editor.verticalScrollBar()->setValue(0);
  for (int at : {2, 0}) {
    QTextCursor caret(editor.document());
    caret.setPosition(at);
    editor.setTextCursor(caret);
    for (const char* keys : {"\"", "<", "\"", ">", "\""}) {
      QTest::keyClicks(&editor, keys);
      editor.viewport()->repaint();
      expectScreenRight(keys);
    }
  }
  editor.verticalScrollBar()->setValue(editor.verticalScrollBar()->maximum() / 2);
  editor.viewport()->repaint();
  expectScreenRight("the middle after the edits");

  // Asked for every line, as printing does (the next paint gives far lines' formats back).
  highlighter->complete();
  EXPECT_EQ(formatColours(editor), wholeTextColours(editor, 0, editor.blockCount() - 1));
}

// A page large enough to come in pieces, whose carried state runs across the place where
// the first piece ends: what is painted before and after the rest arrives is what the
// whole-text form gives.
TEST_F(HighlighterTest, APageThatComesInPiecesIsColouredAsAWhole) {
  const std::u16string page = valuesOverLineEnds(70000, 7, 3).toStdU16String();
  ASSERT_GT(page.size(), std::size_t(1) << 20) << "large enough to come in pieces";
  QCoreApplication::processEvents();  // the editor on screen
  highlighter->colourWith(kColours);
  editor.page().openText(page);
  ASSERT_TRUE(editor.page().isLoading());
  auto expectScreenRight = [&](const char* step) {
    editor.viewport()->repaint();
    expectScreenColouredAsAWhole(editor, step);
  };
  expectScreenRight("the first piece");
  QTRY_VERIFY(!editor.page().isLoading());
  ASSERT_EQ(editor.toPlainText().toStdU16String(), page);
  for (int value : {editor.verticalScrollBar()->maximum(), 2000, 1000}) {
    editor.verticalScrollBar()->setValue(value);
    expectScreenRight("after the rest came");
  }
}

// Wrapped lines of several rows, the top one partly scrolled off: every line with a row on
// screen, down to the last, is painted in its colours.
TEST_F(HighlighterTest, TheLastLineOnScreenIsColouredUnderAPartlyHiddenTopLine) {
  QCoreApplication::processEvents();  // the editor on screen
  editor.setWordWrap(true);
  QString page;
  for (int i = 0; i < 200; ++i)
    page += QString("<td title=\"%1\">%2</td>\n").arg(i).arg(QString("слово ").repeated(60));
  editor.page().loadText(page);
  highlighter->colourWith(kColours);
  editor.viewport()->repaint();
  const QTextBlock line = editor.document()->findBlockByNumber(50);
  ASSERT_GE(line.lineCount(), 3);
  editor.verticalScrollBar()->setValue(line.firstLineNumber() + line.lineCount() - 1);
  editor.viewport()->repaint();
  const int last = editor.cursorForPosition(QPoint(0, editor.viewport()->height() - 1)).blockNumber();
  EXPECT_EQ(paintedColours(editor, last, last), wholeTextColours(editor, last, last));
  expectScreenColouredAsAWhole(editor, "the top line partly hidden");
}

// Scrolling through a long page keeps formats only for the lines near the screen; lines
// scrolled back to are formatted again and show what the whole-text form gives.
TEST_F(HighlighterTest, LinesFarFromTheScreenGiveBackTheirFormats) {
  QCoreApplication::processEvents();  // the editor on screen
  editor.page().loadText(valuesOverLineEnds(20000, 5, 2));
  highlighter->colourWith(kColours);
  QScrollBar* bar = editor.verticalScrollBar();
  for (int value = 0; value <= bar->maximum(); value += bar->pageStep()) {
    bar->setValue(value);
    editor.viewport()->repaint();
  }
  int formatted = 0;
  for (QTextBlock b = editor.document()->begin(); b.isValid(); b = b.next())
    formatted += b.layout()->formats().isEmpty() ? 0 : 1;
  EXPECT_GT(formatted, 0);
  EXPECT_LT(formatted, 5000) << "of 20000 lines painted once each";
  for (int value : {0, bar->maximum() / 2}) {
    bar->setValue(value);
    editor.viewport()->repaint();
    expectScreenColouredAsAWhole(editor, "scrolled back to " + std::to_string(value));
  }
}

// A key that changes the state carried to the lines below has them all painted anew with
// its own repaint, not in a second paint after other work; a key that changes no carried
// state repaints no more than its line.
TEST_F(HighlighterTest, AKeyThatChangesTheCarriedStateRepaintsTheScreenAtOnce) {
  QCoreApplication::processEvents();  // the editor on screen
  editor.page().loadText(valuesOverLineEnds(200, 7, 3));
  highlighter->colourWith(kColours);
  editor.viewport()->repaint();
  struct PaintedRegion : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
      return false;
    }
  } paints;
  editor.viewport()->installEventFilter(&paints);
  // Line 1 is x">1<b>{y}</b>: a letter goes into its text, then quotes into its <b>.
  QTextCursor caret(editor.document()->findBlockByNumber(1));
  const QRect screen = editor.viewport()->rect();
  for (auto [column, key, wholeScreen] :
       {std::tuple{4, "z", false}, std::tuple{6, "\"", true}, std::tuple{6, "\"", true}}) {
    caret.setPosition(caret.block().position() + column);
    editor.setTextCursor(caret);
    QCoreApplication::sendPostedEvents();
    paints.painted = {};
    QTest::keyClicks(&editor, key);
    QCoreApplication::sendPostedEvents();  // the key's own repaint, nothing after it
    EXPECT_EQ(QRegion(screen).subtracted(paints.painted).isEmpty(), wholeScreen)
        << key << " at " << column;
    expectScreenColouredAsAWhole(editor, key);
  }
}

// The carried state is worked out for the painted lines and a screen below them, never for
// the rest of the page in idle time: not after the page is coloured, not after a key that
// changes the state carried to every later line. The idle turns of the event loop are
// counted, not timed: each turn was once a slice of such work.
TEST_F(HighlighterTest, IdleTimeColoursNoLinesOffScreen) {
  QCoreApplication::processEvents();  // the editor on screen
  editor.page().loadText(valuesOverLineEnds(3000, 7, 3));
  highlighter->colourWith(kColours);
  const std::size_t screenRows =
      std::size_t(editor.viewport()->height() / editor.fontMetrics().lineSpacing() + 1);
  auto idleTurns = [] {
    for (int turn = 0; turn < 200; ++turn) QCoreApplication::processEvents();
  };
  editor.viewport()->repaint();
  const std::size_t shown = highlighter->linesWorkedOut();
  EXPECT_GT(shown, 0u);
  EXPECT_LE(shown, 3 * screenRows) << "the screen and one below it";
  idleTurns();
  EXPECT_EQ(highlighter->linesWorkedOut(), shown) << "nothing in idle time";

  QTextCursor caret(editor.document());
  caret.setPosition(2);  // inside the first tag's markup
  editor.setTextCursor(caret);
  QTest::keyClicks(&editor, "\"");
  editor.viewport()->repaint();
  expectScreenColouredAsAWhole(editor, "the key's screen");
  const std::size_t afterKey = highlighter->linesWorkedOut();
  EXPECT_LE(afterKey - shown, 3 * screenRows) << "a state-changing key: what is seen";
  idleTurns();
  EXPECT_EQ(highlighter->linesWorkedOut(), afterKey) << "nothing in idle time after the key";
  for (QTextBlock b = editor.document()->findBlockByNumber(int(4 * screenRows)); b.isValid();
       b = b.next())
    ASSERT_TRUE(b.layout()->formats().isEmpty()) << "line " << b.blockNumber();
}

// A line of about 60000 characters is formatted only around what is painted of it: scrolled
// across or down its rows and then edited with a quote that changes the state it carries,
// what is on screen is what colouring the whole text gives, with and without word wrap.
TEST_F(HighlighterTest, APaintedPartOfALongLineShowsTheWholeTextColouring) {
  QCoreApplication::processEvents();  // the editor on screen
  QString line;
  for (int i = 0; line.size() < 60000; ++i)
    line += QString("<td title=\"%1 x\">cell %1 www.x%1.ru</td><!-- %1 -->").arg(i);
  // Links underlined too: they are looked for around the painted part.
  highlighter->setLinksShown(true);
  for (bool wrapped : {false, true}) {
    editor.setWordWrap(wrapped);
    editor.page().loadText(line + "\n<p class=\"after\">last</p>");
    highlighter->colourWith(kColours);
    QScrollBar* bar = wrapped ? editor.verticalScrollBar() : editor.horizontalScrollBar();
    // The characters of the long line between the screen's corners.
    auto onScreen = [&] {
      const int top = editor.fontMetrics().lineSpacing();  // inside the first row
      const int bottom = wrapped ? editor.viewport()->height() - 1 : top;
      const int from = editor.cursorForPosition(QPoint(0, top)).position();
      const int to =
          editor.cursorForPosition(QPoint(editor.viewport()->width() - 1, bottom)).position();
      EXPECT_LE(to, line.size());
      return std::pair{from, to};
    };
    auto expectScreenRight = [&](const std::string& step) {
      editor.viewport()->repaint();
      auto [from, to] = onScreen();
      ASSERT_GT(to - from, 20) << step;
      const std::string painted =
          formatColours(editor).substr(std::size_t(from), std::size_t(to - from));
      EXPECT_EQ(painted, wholeTextColours(editor, 0, 0, true)
                             .substr(std::size_t(from), std::size_t(to - from)))
          << step << (wrapped ? " wrapped" : "");
      EXPECT_NE(painted.find_first_not_of(painted[0]), std::string::npos) << "more than one colour";
    };
    expectScreenRight("the start");
    // Far along, the screen still on the long line.
    const int far = wrapped ? bar->maximum() * 4 / 5 : bar->maximum() - 1;
    for (int value : {bar->maximum() / 2, far, bar->maximum() / 3}) {
      bar->setValue(value);
      expectScreenRight("scrolled to " + std::to_string(value));
      auto [from, to] = onScreen();
      QTextCursor caret(editor.document());
      caret.setPosition((from + to) / 2);
      editor.setTextCursor(caret);
      QTest::keyClicks(&editor, "\"");
      expectScreenRight("a quote typed at " + std::to_string(value));
    }
    highlighter->complete();  // as printing asks: the whole long line
    EXPECT_EQ(formatColours(editor), wholeTextColours(editor, 0, 1, true));
  }
}

// A minified page of a megabyte, the whole page one line, with the window's ways to work
// on it: typing, a selection to the end with Shift+End and one made with the mouse, a
// copy, a search that takes the caret far along the line; what is painted always shows
// the whole-text colouring. With and without word wrap.
TEST_F(HighlighterTest, AOneMegabyteLineTakesTypingSelectingCopyAndFind) {
  QCoreApplication::processEvents();  // the editor on screen
  QString line;
  for (int i = 0; line.size() < 1000000; ++i)
    line += QString("<tr><td class=\"c%1\">ячейка %1</td><td><a href=\"p%1.html\">ссылка</a>"
                    "</td></tr><!-- %1 --> ")
                .arg(i % 10);
  const QString farMark = "<b>дальняя метка</b>";
  line.insert(line.size() - 5000, farMark);
  auto expectPaintedRight = [&](const std::string& step) {
    editor.viewport()->repaint();
    const int top = editor.fontMetrics().lineSpacing() / 2;  // inside the first row
    const int from = editor.cursorForPosition(QPoint(0, top)).position();
    const int bottom = editor.wordWrap() ? editor.viewport()->height() - top : top;
    const int to =
        editor.cursorForPosition(QPoint(editor.viewport()->width() - 1, bottom)).position();
    ASSERT_GT(to - from, 20) << step;
    const std::string painted = formatColours(editor), whole = wholeTextColours(editor, 0, 0);
    const auto [p, w] = std::mismatch(painted.begin() + from, painted.begin() + to,
                                      whole.begin() + from);
    EXPECT_EQ(p, painted.begin() + to)
        << step << ": painted from " << from << " to " << to << ", first wrong at "
        << (p - painted.begin()) << ": " << std::string(p, p + std::min<long>(40, painted.end() - p))
        << " instead of " << std::string(w, w + std::min<long>(40, whole.end() - w));
  };
  for (bool wrapped : {false, true}) {
    SCOPED_TRACE(wrapped ? "wrapped" : "not wrapped");
    editor.setWordWrap(wrapped);
    editor.page().loadText(line);
    highlighter->colourWith(kColours);
    expectPaintedRight("the start");

    // A letter and a quote typed in the middle.
    QTextCursor caret(editor.document());
    const int middle = int(line.indexOf("ячейка", line.size() / 2));
    caret.setPosition(middle);
    editor.setTextCursor(caret);
    const std::size_t workedOut = highlighter->linesWorkedOut();
    QTest::keyClicks(&editor, "x\"");
    QString typed = line;
    typed.insert(middle, "x\"");
    ASSERT_TRUE(editor.toPlainText() == typed);
    expectPaintedRight("typed in the middle");
    // What the line carries on is left until a line after it is needed: the keys colour
    // from the state kept nearest the painted part, not the whole line.
    EXPECT_EQ(highlighter->linesWorkedOut(), workedOut);

    // Shift+End selects to the end of the line, or of its row when wrapped; a copy takes
    // exactly that.
    QTest::keyClick(&editor, Qt::Key_End, Qt::ShiftModifier);
    const QTextCursor selected = editor.textCursor();
    EXPECT_EQ(selected.selectionStart(), middle + 2);
    if (wrapped) {
      QTextCursor rowStart = selected;
      rowStart.setPosition(selected.selectionStart());
      EXPECT_GT(selected.selectionEnd(), selected.selectionStart());
      EXPECT_EQ(editor.cursorRect(selected).top(), editor.cursorRect(rowStart).top())
          << "the end of the caret's row";
    } else {
      EXPECT_EQ(selected.selectionEnd(), typed.size());
    }
    editor.copy();
    EXPECT_TRUE(QGuiApplication::clipboard()->text() ==
                typed.mid(selected.selectionStart(),
                          selected.selectionEnd() - selected.selectionStart()));
    expectPaintedRight("selected to the end");

    // A search from the start finds the mark far along and shows it.
    const QTextCursor found = findFrom(editor.page().whole(), QTextCursor(editor.document()),
                                       SearchOptions{farMark});
    ASSERT_FALSE(found.isNull());
    EXPECT_EQ(found.selectionStart(), typed.indexOf(farMark));
    editor.setTextCursor(found);
    editor.viewport()->repaint();
    const QRect shown = editor.cursorRect();
    EXPECT_TRUE(editor.viewport()->rect().contains(shown.center())) << "the find is on screen";
    expectPaintedRight("the find shown");

    // A drag with the mouse across part of the screen selects what it went over (from
    // outside the found text: a press on a selection starts dragging the text itself).
    QTextCursor after = found;
    after.clearSelection();
    editor.setTextCursor(after);
    const QPoint a(shown.center().x() / 3, shown.center().y()), b(shown.center());
    const int at = editor.cursorForPosition(a).position();
    QTest::mousePress(editor.viewport(), Qt::LeftButton, {}, a);
    QMouseEvent drag(QEvent::MouseMove, b, editor.viewport()->mapToGlobal(b), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(editor.viewport(), &drag);
    QTest::mouseRelease(editor.viewport(), Qt::LeftButton, {}, b);
    // The view may have followed the caret: the selection ends under the mouse now.
    const int till = editor.cursorForPosition(b).position();
    ASSERT_LT(at, till);
    EXPECT_EQ(editor.textCursor().selectionStart(), at);
    EXPECT_EQ(editor.textCursor().selectionEnd(), till);
  }
}
