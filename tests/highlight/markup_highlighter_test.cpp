#include "highlight/markup_highlighter.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <functional>

#include "markup/source_editor.h"

using namespace tagloom;
using namespace tagloom::highlight;

namespace {

const Colours kColours{colourValue(0, 0, 255), colourValue(255, 0, 0), colourValue(0, 128, 0)};

// One letter per character of the document as shown: B, R, G for the three colours,
// '.' for no colour of its own, '?' for any other; '_' marks an underline. Lines are
// joined with '|'.
std::string shownColours(QPlainTextEdit& editor) {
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

class HighlighterTest : public ::testing::Test {
 protected:
  SourceEditor editor;
  MarkupHighlighter* highlighter = highlightEditor(editor);
  void SetUp() override {
    editor.resize(400, 200);
    editor.show();
  }
};

}  // namespace

TEST_F(HighlighterTest, ColouringChangesNoTextStateAndRaisesNoChange) {
  editor.setPlainText("<a href=\"x\">Link</a>\ntext <b\nc=\"1\">");
  editor.setModified(false);
  QTextCursor caret = editor.textCursor();
  caret.setPosition(3);
  caret.setPosition(7, QTextCursor::KeepAnchor);
  editor.setTextCursor(caret);
  QSignalSpy changes(&editor, &SourceEditor::Memo1Change);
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
  QSignalSpy changes(&editor, &SourceEditor::Memo1Change);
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
      {"another page loaded", [&] { editor.loadText("words\nmore"); }, ".....|...."},
      {"cleared, then typed",
       [&] {
         editor.clearText();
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
