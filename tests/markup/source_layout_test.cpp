// Memo1's document layout: the widest line, edited within itself, is laid out as Qt's
// plain-text layout lays it out, with and without word wrap.
#include <gtest/gtest.h>

#include <QPlainTextDocumentLayout>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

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
    SourceEditor memo;
    memo.resize(320, 240);
    memo.setLineWrapMode(wrap);
    memo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
    QString page;
    for (int i = 0; i < 40; ++i)
      page += i == 5 ? "<td class=\"wide\">" + QString(60, 'w') + " end</td>\n" : "<p>short</p>\n";
    memo.loadText(page);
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
      memo.document()->markContentsDirty(widest.position(), widest.length());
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
