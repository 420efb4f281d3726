// Memo1's document layout: the widest line, edited within itself, is laid out as Qt's
// plain-text layout lays it out, with and without word wrap.
#include "markup/source_layout.h"

#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <functional>

#include "markup/source_editor.h"

using namespace tagloom;

namespace {

// Each row of a laid-out line: where it starts, how many characters, how wide.
std::string rowsOf(const QTextBlock& block) {
  std::string out;
  QTextLayout* layout = block.layout();
  for (int i = 0; i < layout->lineCount(); ++i) {
    QTextLine row = layout->lineAt(i);
    out += std::to_string(row.textStart()) + "+" + std::to_string(row.textLength()) + "@" +
           std::to_string(row.naturalTextWidth()) + "," + std::to_string(row.y()) + " ";
  }
  return out;
}

}  // namespace

TEST(SourceLayoutTest, TheWidestLineEditedWithinItselfIsLaidOutAsQtLaysItOut) {
  for (auto wrap : {QPlainTextEdit::NoWrap, QPlainTextEdit::WidgetWidth}) {
    SCOPED_TRACE(wrap == QPlainTextEdit::NoWrap ? "no wrap" : "word wrap");
    Page model;
    SourceEditor memo{model};
    memo.resize(320, 240);
    memo.setLineWrapMode(wrap);
    memo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
    QString page;
    for (int i = 0; i < 40; ++i)
      page += i == 5 ? "<td class=\"wide\">" + QString(60, 'w') + " end</td>\n" : "<p>short</p>\n";
    memo.page().loadText(page);
    QCoreApplication::processEvents();
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(memo.document()->documentLayout());
    ASSERT_NE(layout, nullptr);
    const QTextBlock widest = memo.document()->findBlockByNumber(5);
    QTextCursor caret(widest);
    caret.movePosition(QTextCursor::EndOfBlock);
    memo.setTextCursor(caret);

    // Wider, then back, then narrower than it ever was; each step also gets a new look.
    for (const char* step : {"type", "back", "back", "back"}) {
      const qreal widthBefore = layout->documentSize().width();
      QSignalSpy repaints(layout, &QAbstractTextDocumentLayout::updateBlock);
      if (std::string(step) == "type")
        QTest::keyClicks(&memo, "xyz");
      else
        QTest::keyClick(&memo, Qt::Key_Backspace);
      widest.layout()->setFormats({{0, 4, {}}});  // as the colouring does
      dynamic_cast<SourceLayout&>(*memo.document()->documentLayout()).newLook(widest);
      QCoreApplication::processEvents();
      const std::string ours = rowsOf(widest);
      ASSERT_FALSE(ours.empty()) << step;
      EXPECT_EQ(widest.lineCount(), widest.layout()->lineCount()) << step;
      EXPECT_GE(repaints.count(), 1) << step;
      // The page is as wide as the line asks, and stays so while the line narrows.
      EXPECT_GE(layout->documentSize().width(), widest.layout()->lineAt(0).naturalTextWidth())
          << step;
      EXPECT_GE(layout->documentSize().width(), widthBefore) << step;
      // Qt's layout lays the line out from scratch when it has no rows.
      widest.layout()->clearLayout();
      layout->blockBoundingRect(widest);
      EXPECT_EQ(ours, rowsOf(widest)) << step;
    }
  }
}

namespace {

// A plain-text editor on Qt's own layout, shaped like `memo`: what the page's lines and
// height should come to after the same edits.
struct QtLaidOutEditor : QPlainTextEdit {
  explicit QtLaidOutEditor(const SourceEditor& memo) {
    setFont(memo.font());
    setVerticalScrollBarPolicy(memo.verticalScrollBarPolicy());
    setHorizontalScrollBarPolicy(memo.horizontalScrollBarPolicy());
    setLineWrapMode(memo.lineWrapMode());
    resize(memo.size());
    show();
    // The room the line numbers take left of the editor's viewport.
    setViewportMargins(memo.viewport()->x() - viewport()->x(), 0, 0, 0);
  }
};

// Records what of a viewport is painted.
struct PaintedRegion : QObject {
  QRegion painted;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
    return false;
  }
};

std::string lineCountsOf(const QTextDocument& document) {
  std::string out;
  for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
    out += std::to_string(b.lineCount()) + " ";
  return out;
}

}  // namespace

// The widest line of a wrapped page, edited so that the lines it touches change their
// rows: the page's height, its lines' row counts and the repaint of what lies below are
// those Qt's own layout gives for the same edits.
TEST(SourceLayoutTest, EditsThatChangeRowsOrLineBreaksReachTheWholePage) {
  struct Case {
    const char* name;
    // Edits the text through a cursor of the editor; `row` is a full row's length.
    std::function<void(QPlainTextEdit&, int row)> edit;
  } cases[] = {
      // One line break taken out and another put in: the line after the widest changes.
      {"a break taken out and another put in",
       [](QPlainTextEdit& e, int row) {
         QTextCursor c(e.document());
         c.setPosition(3 * row + row / 4);
         c.setPosition(e.document()->findBlockByNumber(1).position() + row + 2,
                       QTextCursor::KeepAnchor);
         c.insertText("Q\n");
       }},
      {"the widest line gains a row",
       [](QPlainTextEdit& e, int row) {
         QTextCursor c(e.document()->firstBlock());
         c.movePosition(QTextCursor::EndOfBlock);
         for (int i = 0; i < row; ++i) c.insertText("w");
       }},
      {"the widest line loses a row",
       [](QPlainTextEdit& e, int row) {
         QTextCursor c(e.document()->firstBlock());
         c.movePosition(QTextCursor::EndOfBlock);
         for (int i = 0; i < row; ++i) c.deletePreviousChar();
       }},
  };
  for (const Case& step : cases) {
    SCOPED_TRACE(step.name);
    Page model;
    SourceEditor memo{model};
    memo.resize(320, 240);
    memo.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
    // The first line is one unbroken word of three and a half full rows, so its rows are
    // the page's widest; the second wraps at its blanks into three narrower rows.
    const int row = [&] {
      memo.page().loadText(QString(400, 'w'));
      QCoreApplication::processEvents();
      QTextBlock b = memo.document()->firstBlock();
      memo.document()->documentLayout()->blockBoundingRect(b);
      return b.layout()->lineAt(0).textLength();
    }();
    ASSERT_GT(row, 8);
    QString page = QString(3 * row + row / 2, 'w') + '\n';
    for (int i = 0; i < row * 5 / 4; ++i) page += "b ";
    page += '\n';
    for (int i = 0; i < 40; ++i) page += "<p>short</p>\n";
    memo.page().loadText(page);
    QtLaidOutEditor qt(memo);
    qt.setPlainText(page);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&qt));
    ASSERT_EQ(qt.viewport()->width(), memo.viewport()->width());
    for (QPlainTextEdit* e :
         {static_cast<QPlainTextEdit*>(&memo), static_cast<QPlainTextEdit*>(&qt)})
      e->viewport()->repaint();
    ASSERT_EQ(lineCountsOf(*memo.document()), lineCountsOf(*qt.document()));
    ASSERT_EQ(memo.document()->firstBlock().lineCount(), 4);

    PaintedRegion paints;
    memo.viewport()->installEventFilter(&paints);
    const int rowsBefore = memo.document()->lineCount();
    step.edit(memo, row);
    step.edit(qt, row);
    ASSERT_EQ(memo.toPlainText(), qt.toPlainText());
    QCoreApplication::processEvents();
    EXPECT_EQ(memo.verticalScrollBar()->maximum(), qt.verticalScrollBar()->maximum());
    EXPECT_EQ(memo.document()->lineCount(), qt.document()->lineCount());
    ASSERT_NE(memo.document()->lineCount(), rowsBefore) << "the case changes the rows";
    // Everything below the first line moved: it is painted again.
    const QRect below(QPoint(0, int(memo.shownBlockRect(memo.document()->firstBlock()).bottom())),
                      QPoint(memo.viewport()->width() - 1, memo.viewport()->height() - 1));
    EXPECT_TRUE(QRegion(below).subtracted(paints.painted).isEmpty())
        << "painted " << paints.painted.boundingRect().top() << ".."
        << paints.painted.boundingRect().bottom() << " of " << below.top() << ".."
        << below.bottom();
    for (QPlainTextEdit* e :
         {static_cast<QPlainTextEdit*>(&memo), static_cast<QPlainTextEdit*>(&qt)})
      e->viewport()->repaint();
    EXPECT_EQ(lineCountsOf(*memo.document()), lineCountsOf(*qt.document()));
  }
}
