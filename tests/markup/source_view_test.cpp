// The view that lays out only what it shows: where its rows break and its characters
// stand, the keys and the mouse, undo steps, the colours of its blocks' formats, and a
// megabyte line costing a paint what is in sight.
#include "markup/source_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QScrollBar>
#include <QTextLayout>

#include "base/row_layout.h"

using namespace tagloom;

namespace {

class SourceViewTest : public ::testing::Test {
 protected:
  QTextDocument document;
  SourceView view{document};
  qreal cell = 0;

  void SetUp() override {
    QFont font("DejaVu Sans Mono");
    font.setPixelSize(12);
    ASSERT_TRUE(QFontInfo(font).fixedPitch());
    view.setFont(font);
    cell = QFontMetricsF(font).horizontalAdvance(u'a');
    view.resize(400, 300);
    view.show();
    view.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  }

  // Shows `text` with the caret at `caret`.
  void show(const QString& text, int caret = 0) {
    document.setPlainText(text);
    QTextCursor c(&document);
    c.setPosition(caret);
    view.setTextCursor(c);
  }
  void keys(std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> presses) {
    for (auto [key, modifiers] : presses) QTest::keyClick(&view, key, modifiers);
  }
  // Each character as a key that gives it, as a keyboard of its alphabet does.
  void type(const QString& text) {
    for (QChar c : text)
      QTest::sendKeyEvent(QTest::Click, &view, Qt::Key(c.toUpper().unicode()), QString(c), {});
  }
  int caret() const { return view.textCursor().position(); }
  QString text() const { return document.toRawText().replace(QChar::ParagraphSeparator, u'\n'); }
  // The row a point of the viewport is on: its top edge and the caret's left.
  QPoint pointOf(int position) {
    QTextCursor c(&document);
    c.setPosition(position);
    view.setTextCursor(c);
    return view.cursorRect().center();
  }
};

}  // namespace

// Every place between characters, on rows wrapped at blanks or inside a long word, with
// tabs, Cyrillic and a surrogate pair: the caret stands where the row layout puts it, and a
// click there puts the caret back at it.
TEST_F(SourceViewTest, CaretAndClicksAgreeWithTheRowLayoutAtEveryPlace) {
  const QString text = "abc def\tghi слово\n\nabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz"
                       "abcdefghij 😀x end";
  for (bool wrap : {true, false}) {
    view.setWordWrap(wrap);
    show(text);
    CharWidths widths(view.font(), 80);
    const qreal room = view.viewport()->width() - 8;
    int previousTop = -1;
    for (int position = 0; position <= text.size(); ++position) {
      if (position > 0 && text[position - 1].isHighSurrogate()) continue;
      const QPoint at = pointOf(position);
      const QRect rect = view.cursorRect();
      // The row layout's x of the place, from the start of its row.
      const QTextBlock block = document.findBlock(position);
      const QString line = block.text();
      std::vector<qsizetype> starts{0};
      if (wrap) wrapRows(line, room, widths, starts);
      if (starts.empty()) starts.push_back(0);
      const qsizetype index = position - block.position();
      const auto row = std::upper_bound(starts.begin(), starts.end(), index) - 1;
      const qreal x = xAt(QStringView(line).mid(*row), index - *row, widths);
      const int shownX = rect.x() + view.horizontalScrollBar()->value() - 4;
      EXPECT_EQ(shownX, int(x)) << "wrap " << wrap << " at " << position;
      EXPECT_GE(rect.top(), previousTop) << "rows go down the page, at " << position;
      previousTop = rect.top();
      QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
      EXPECT_EQ(caret(), position) << "wrap " << wrap << " clicked at " << position;
    }
  }
}

TEST_F(SourceViewTest, TypingAndDeletingAreUndoneAWordAtATime) {
  show("one\ntwo", 3);
  type("abc");
  EXPECT_EQ(text(), "oneabc\ntwo");
  keys({{Qt::Key_Backspace, {}}, {Qt::Key_Backspace, {}}});
  EXPECT_EQ(text(), "onea\ntwo");
  keys({{Qt::Key_Delete, {}}});  // the line break: the lines join
  EXPECT_EQ(text(), "oneatwo");
  EXPECT_EQ(caret(), 4);
  keys({{Qt::Key_Return, {}}, {Qt::Key_Tab, {}}});
  type("ж");
  EXPECT_EQ(text(), "onea\n\tжtwo");
  EXPECT_EQ(caret(), 7);

  const auto undo = [&] { QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier); };
  undo();  // the tab and the letter typed after it
  EXPECT_EQ(text(), "onea\ntwo");
  undo();  // the line break typed
  EXPECT_EQ(text(), "oneatwo");
  undo();  // Backspace twice and Delete: one rubbing out
  EXPECT_EQ(text(), "oneabc\ntwo");
  undo();
  EXPECT_EQ(text(), "one\ntwo");
  EXPECT_EQ(caret(), 3);
  const QKeyCombination redo = QKeySequence::keyBindings(QKeySequence::Redo).first()[0];
  QTest::keyClick(&view, redo.key(), redo.keyboardModifiers());
  EXPECT_EQ(text(), "oneabc\ntwo");

  // Typing somewhere else starts a step of its own.
  show("ab", 1);
  type("x");
  keys({{Qt::Key_End, {}}});
  type("y");
  undo();
  EXPECT_EQ(text(), "axb");
}

TEST_F(SourceViewTest, KeysMoveAlongRowsAndSelectWithShift) {
  // 17 characters fit a row: the first line wraps after "aaaa bbbb cccc ".
  const int around = view.width() - view.viewport()->width();
  view.resize(int(17.5 * cell) + 8 + around, 300);
  view.setWordWrap(true);
  const QString first = "aaaa bbbb cccc dddd eeee";
  show(first + "\nxy\nlast line", 0);
  const int secondRow = first.indexOf("dddd");
  keys({{Qt::Key_End, {}}});
  EXPECT_EQ(caret(), secondRow - 1) << "End stops before the blank the row ends with";
  keys({{Qt::Key_Down, {}}});
  EXPECT_EQ(caret(), first.size()) << "down to the short row's end";
  keys({{Qt::Key_Home, {}}});
  EXPECT_EQ(caret(), secondRow);
  keys({{Qt::Key_Right, {}}, {Qt::Key_Right, {}}, {Qt::Key_Down, {}}, {Qt::Key_Down, {}}});
  EXPECT_EQ(caret(), first.size() + 1 + 3 + 2) << "the goal column kept over a short line";
  keys({{Qt::Key_Left, Qt::ControlModifier}});
  EXPECT_EQ(caret(), first.size() + 1 + 3) << "back to the word's start";
  keys({{Qt::Key_Right, Qt::ControlModifier}});
  EXPECT_EQ(caret(), first.size() + 1 + 3 + 5) << "past the word and its blank";
  keys({{Qt::Key_End, Qt::ControlModifier}});
  EXPECT_EQ(caret(), text().size());
  keys({{Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_End, Qt::ShiftModifier}});
  EXPECT_EQ(view.textCursor().selectedText(), "aaaa bbbb cccc");
  QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "aaaa bbbb cccc");
  keys({{Qt::Key_Left, {}}});
  EXPECT_FALSE(view.textCursor().hasSelection());
  EXPECT_EQ(caret(), 0) << "Left drops the selection at its start";
  type("Z");
  EXPECT_EQ(text(), "Z" + first + "\nxy\nlast line");
}

TEST_F(SourceViewTest, TheMouseSelectsByDraggingAndWordsByDoubleClicks) {
  view.setWordWrap(false);
  show("alpha beta_gamma <tag>\nsecond line");
  const QPoint b = pointOf(6), end = pointOf(16);
  QTest::mousePress(view.viewport(), Qt::LeftButton, {}, b);
  QMouseEvent move(QEvent::MouseMove, QPointF(end), view.viewport()->mapToGlobal(QPointF(end)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view.viewport(), &move);
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, end);
  EXPECT_EQ(view.textCursor().selectedText(), "beta_gamma");
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, pointOf(2));
  EXPECT_EQ(view.textCursor().selectedText(), "alpha");
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, pointOf(17) + QPoint(2, 0));
  EXPECT_EQ(view.textCursor().selectedText(), "<") << "not in a word: the one character";
}

// The colours painted are those of the blocks' formats, the selection's over them.
TEST_F(SourceViewTest, PaintsTheFormatsOfItsBlocks) {
  view.setWordWrap(false);
  show("plain <markup> plain");
  QTextCharFormat red;
  red.setForeground(QColor(255, 0, 0));
  document.firstBlock().layout()->setFormats({{6, 8, red}});
  view.clearFocus();  // no caret in the picture
  const auto redColumns = [&] {
    const QImage picture = view.viewport()->grab().toImage();
    std::vector<int> columns;
    for (int x = 0; x < picture.width(); ++x)
      for (int y = 0; y < view.fontMetrics().lineSpacing(); ++y)
        if (picture.pixelColor(x, y).red() > 200 && picture.pixelColor(x, y).green() < 80) {
          columns.push_back(x);
          break;
        }
    return columns;
  };
  std::vector<int> columns = redColumns();
  ASSERT_FALSE(columns.empty());
  EXPECT_GE(columns.front(), int(4 + 6 * cell) - 1);
  EXPECT_LE(columns.back(), int(4 + 14 * cell) + 1);
  // Selected, the formatted characters take the selection's colours.
  QTextCursor all(&document);
  all.select(QTextCursor::Document);
  view.setTextCursor(all);
  EXPECT_TRUE(redColumns().empty());
}

// A one-line page of a megabyte: a paint walks the characters in sight, wherever the view
// is, wrapped or not; typing and selecting in the middle keep the whole line exact.
TEST_F(SourceViewTest, AMegabyteLineCostsAPaintWhatIsInSight) {
  QString line;
  for (int i = 0; line.size() < 1'000'000; ++i) line += QString("<td class=\"c%1\">ячейка</td> ").arg(i);
  for (bool wrap : {false, true}) {
    view.setWordWrap(wrap);
    show(line, 0);
    const qsizetype screen = qsizetype((view.viewport()->width() / cell + 1) *
                                       (view.viewport()->height() / view.fontMetrics().lineSpacing() + 1));
    for (int at : {0, int(line.size() / 2), int(line.size())}) {
      QTextCursor c(&document);
      c.setPosition(at);
      view.setTextCursor(c);
      view.viewport()->repaint();
      EXPECT_GT(view.measuredByLastPaint(), 0) << "wrap " << wrap << " at " << at;
      EXPECT_LE(view.measuredByLastPaint(), 2 * screen + 8192) << "wrap " << wrap << " at " << at;
    }
    QTextCursor c(&document);
    c.setPosition(int(line.size() / 2));
    view.setTextCursor(c);
    type("Q\"");
    keys({{Qt::Key_End, Qt::ShiftModifier}});
    const QString selected = view.textCursor().selectedText();
    EXPECT_TRUE(line.mid(line.size() / 2).startsWith(selected)) << "wrap " << wrap;
    EXPECT_EQ(selected.isEmpty(), false);
    EXPECT_EQ(document.firstBlock().text().size(), line.size() + 2);
    EXPECT_EQ(document.firstBlock().text().mid(line.size() / 2, 2), "Q\"");
    if (!wrap) {
      EXPECT_EQ(selected, line.mid(line.size() / 2)) << "the whole rest of the line";
    }
  }
}

// What an edit within a line patches of its rows and places is what measuring the edited
// line afresh gives: wrapped and not, with tab stops after the edit and without, words
// pulled back to the row before, a place far into a long line.
TEST_F(SourceViewTest, AnEditedLineStandsAsTheSameLineMeasuredAfresh) {
  QString words;
  for (int i = 0; words.size() < 9000; ++i) words += QString("w%1 ").arg(i % 97) + (i % 5 ? "" : "xx ");
  struct Case {
    const char* name;
    QString line;
  } cases[] = {{"no tabs", words}, {"a tab at the end", words + "\tend"}};
  QTextDocument freshDocument;
  SourceView fresh(freshDocument);
  fresh.setFont(view.font());
  fresh.resize(view.size());
  fresh.show();
  const auto sameAsFresh = [&](const std::string& what) {
    freshDocument.setPlainText(document.toRawText().replace(QChar::ParagraphSeparator, u'\n'));
    const int size = document.characterCount() - 1;
    const int caretAt = caret();
    for (int at = 0; at <= size; at += (at % 600 < 20 ? 1 : 97)) {
      QTextCursor a(&document), b(&freshDocument);
      a.setPosition(at);
      b.setPosition(at);
      view.setTextCursor(a);
      fresh.setTextCursor(b);
      ASSERT_EQ(view.cursorRect().translated(0, view.firstVisibleRow() * view.fontMetrics().lineSpacing()),
                fresh.cursorRect().translated(0, fresh.firstVisibleRow() * fresh.fontMetrics().lineSpacing()))
          << what << ", at " << at;
    }
    QTextCursor back(&document);
    back.setPosition(caretAt);
    view.setTextCursor(back);
  };
  for (const Case& c : cases) {
    for (bool wrap : {true, false}) {
      view.setWordWrap(wrap);
      fresh.setWordWrap(wrap);
      show(c.line + "\nsecond");
      const std::string label = std::string(c.name) + (wrap ? ", wrapped, " : ", not wrapped, ");
      QTextCursor at(&document);
      at.setPosition(590);
      view.setTextCursor(at);
      type("inserted words ");
      sameAsFresh(label + "typed");
      keys({{Qt::Key_Backspace, {}}, {Qt::Key_Backspace, {}}, {Qt::Key_Backspace, {}}});
      sameAsFresh(label + "rubbed out");
      at.setPosition(5);
      view.setTextCursor(at);
      for (int i = 0; i < 12; ++i) keys({{Qt::Key_Delete, {}}});
      sameAsFresh(label + "deleted at the start");
      // The first words of the second row taken away, one at a time, until a shorter one
      // fits at the end of the first row.
      for (int i = 0; i < 8; ++i) {
        keys({{Qt::Key_Home, Qt::ControlModifier},
              {Qt::Key_Down, {}},
              {Qt::Key_Home, {}},
              {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier},
              {Qt::Key_Delete, {}}});
        sameAsFresh(label + "a word taken from a row's start");
      }
      keys({{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Up, {}}});
      type("\t");
      sameAsFresh(label + "a tab typed");
    }
  }
  // A word taken from a row's start lets a shorter one after it up to the row before.
  view.setWordWrap(true);
  fresh.setWordWrap(true);
  view.resize(int(17.5 * cell) + 8 + view.width() - view.viewport()->width(), 300);
  fresh.resize(view.size());
  show("aaaa bbbb cccc dddddd e ffff gggg", 15);
  keys({{Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier}, {Qt::Key_Delete, {}}});
  sameAsFresh("the short word moved up");
}

// Ctrl+Backspace and Ctrl+Delete take a word; read-only, the keys still move and select,
// and copy, but change nothing; text dropped or pasted with the middle button goes in where
// it is let go.
TEST_F(SourceViewTest, WordKeysReadOnlyDropsAndTheMiddleButton) {
  show("alpha beta gamma", 10);
  QTest::keyClick(&view, Qt::Key_Backspace, Qt::ControlModifier);
  EXPECT_EQ(text(), "alpha  gamma");
  QTest::keyClick(&view, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(text(), "alpha gamma");

  view.setReadOnly(true);
  type("x");
  keys({{Qt::Key_Backspace, {}}, {Qt::Key_Delete, {}}, {Qt::Key_Return, {}}});
  QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(text(), "alpha gamma");
  keys({{Qt::Key_Home, {}}, {Qt::Key_End, Qt::ShiftModifier}});
  QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "alpha gamma");
  view.setReadOnly(false);

  QMimeData data;
  data.setText("<b>");
  const QPoint at = pointOf(6);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view.viewport(), &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view.viewport(), &drop);
  EXPECT_EQ(text(), "alpha <b>gamma");
  if (QApplication::clipboard()->supportsSelection()) {
    QApplication::clipboard()->setText("</b>", QClipboard::Selection);
    QTest::mouseClick(view.viewport(), Qt::MiddleButton, {}, pointOf(text().size()));
    EXPECT_EQ(text(), "alpha <b>gamma</b>");
  }
}
