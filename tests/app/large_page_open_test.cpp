// Opening a page too large to load at once: the first screen at once, the rest while idle;
// typing goes into what is there while the rest comes, and anything else the user does
// meets the whole page.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <functional>

#include "app/find_replace.h"
#include "app/find_replace_dialogs.h"
#include "app/main_window.h"
#include "app/print_document.h"
#include "base/document_file.h"
#include "markup/line_number_margin.h"
#include "markup/piece_load.h"
#include "markup/source_editor.h"
#include "running_app.h"

using namespace tagloom;

namespace {

class LargePageOpenTest : public tagloom::testing::RunningAppTest<> {
 protected:
  TForm1* form = nullptr;
  SourceEditor* memo = nullptr;
  QTemporaryDir folder;
  std::u16string page;  // the large page's text as the editor shows it
  QString path;

  void SetUp() override {
    form = &start();
    memo = form->widgets().Memo1;
    for (int i = 0; page.size() < (std::size_t(3) << 19); ++i)
      page += u"<p class=\"строка\">Строка " + QString::number(i).toStdU16String() + u"</p>\n";
    path = folder.filePath("large.html");
    docfile::write(QFile::encodeName(path).toStdString(), page, {encoding::Charset::Windows1251});
  }
  void TearDown() override {
    if (form && form->isModified()) form->setModified(false);  // no prompt at the end
  }
  std::u16string shown() const { return memo->toPlainText().toStdU16String(); }
};

}  // namespace

TEST_F(LargePageOpenTest, TheFirstScreenComesAtOnceAndTheRestAsOneUnmodifiedLoad) {
  QSignalSpy changes(&memo->page(), &Page::changed);
  form->PerformFileOpen(path);
  ASSERT_TRUE(memo->page().isLoading());
  const int totalLines = int(std::count(page.begin(), page.end(), u'\n')) + 1;
  EXPECT_LT(memo->blockCount(), totalLines / 10);
  EXPECT_EQ(memo->document()->firstBlock().text(), "<p class=\"строка\">Строка 0</p>");
  const int fullWidth = memo->lineNumbers().neededWidth();
  EXPECT_GE(fullWidth, memo->lineNumbers().fontMetrics().horizontalAdvance("99999"))
      << "the margin is as wide as the whole page needs from the start";

  QTRY_VERIFY(!memo->page().isLoading());
  EXPECT_EQ(shown(), page);
  EXPECT_EQ(memo->blockCount(), totalLines);
  EXPECT_EQ(memo->lineNumbers().neededWidth(), fullWidth);
  EXPECT_FALSE(form->isModified());
  EXPECT_EQ(changes.count(), 1) << "the load is one change";
  EXPECT_FALSE(memo->document()->isUndoAvailable());
  EXPECT_TRUE(memo->document()->isUndoRedoEnabled());

  // Editing after the load: one undo step back to the page as loaded, no further.
  QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(memo, "x");
  EXPECT_EQ(shown(), page + u"x");
  memo->undo();
  EXPECT_EQ(shown(), page);
  EXPECT_FALSE(memo->document()->isUndoAvailable());
}

TEST_F(LargePageOpenTest, WhateverComesBeforeTheRestMeetsTheWholePage) {
  struct Case {
    const char* name;
    std::function<void()> act;
    std::function<std::u16string()> expected;
    bool caretAtEnd = false;
  } cases[] = {
      {"Ctrl+End",
       [&] { QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier); },
       [&] { return page; }, true},
      {"select all", [&] { QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier); },
       [&] { return page; }, true},
      {"a right click", [&] { QTest::mouseClick(memo->viewport(), Qt::RightButton); },
       [&] { return page; }},
      {"reading the text", [&] { EXPECT_EQ(memo->page().text(), page); },
       [&] { return page; }},
      {"an insertion from a menu", [&] { memo->page().setSelText(u"<br>"); },
       [&] { return u"<br>" + page; }},
      {"the modified flag set", [&] { form->setModified(true); }, [&] { return page; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form->setModified(false);
    form->PerformFileOpen(path);
    ASSERT_TRUE(memo->page().isLoading());
    c.act();
    EXPECT_FALSE(memo->page().isLoading());
    EXPECT_EQ(shown(), c.expected());
    if (c.caretAtEnd) {
      EXPECT_EQ(memo->textCursor().position(), memo->document()->characterCount() - 1);
    }
  }
}

// Typing, moves along the lines and clicks land in the part already there while the rest
// keeps coming; once it is all in, one undo step takes the typing back.
TEST_F(LargePageOpenTest, TypingDuringTheLoadLandsWhereTheCaretIsAndIsOneUndoStep) {
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  form->PerformFileOpen(path);
  ASSERT_TRUE(memo->page().isLoading());
  const int linesThere = memo->blockCount();
  // A break typed, one taken away, and the end of the second line joined to the third;
  // the first keys come as the system sends them, to the window.
  QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, memo->cursorRect().center());
  ASSERT_TRUE(memo->hasFocus());
  // As the system delivers a key: to the window, at once (QTest's own key to a window
  // runs the event loop after it, which would let the rest come).
  // The capital comes with Shift pressed before it, alone, as a keyboard sends it.
  qt_handleKeyEvent(form->windowHandle(), QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  qt_handleKeyEvent(form->windowHandle(), QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
  qt_handleKeyEvent(form->windowHandle(), QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
  qt_handleKeyEvent(form->windowHandle(), QEvent::KeyPress, Qt::Key_B, Qt::ShiftModifier, "B");
  qt_handleKeyEvent(form->windowHandle(), QEvent::KeyRelease, Qt::Key_B, Qt::ShiftModifier, "B");
  qt_handleKeyEvent(form->windowHandle(), QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
  QTest::keyClick(memo, Qt::Key_Return);
  QTest::keyClick(memo, Qt::Key_Backspace);
  QTest::keyClick(memo, Qt::Key_Down);
  QTest::keyClick(memo, Qt::Key_End);
  QTest::keyClick(memo, Qt::Key_Delete);
  QTest::sendKeyEvent(QTest::Click, memo, Qt::Key(u'Ю'), QStringLiteral("ю"), Qt::NoModifier);
  ASSERT_TRUE(memo->page().isLoading()) << "typing leaves the rest to come";
  EXPECT_EQ(memo->blockCount(), linesThere - 1);

  std::u16string expected = u"aB" + page;
  const std::size_t secondEnd = expected.find(u'\n', expected.find(u'\n') + 1);
  expected.replace(secondEnd, 1, u"ю");
  const int caretAt = int(secondEnd) + 1;
  EXPECT_EQ(memo->textCursor().position(), caretAt);
  // The user scrolls on while the rest comes: the end of the load leaves the view there.
  memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
  const int scrolledTo = memo->verticalScrollBar()->value();
  ASSERT_GT(scrolledTo, 0);

  QTRY_VERIFY(!memo->page().isLoading());
  EXPECT_TRUE(shown() == expected);
  EXPECT_TRUE(form->isModified());
  EXPECT_EQ(memo->textCursor().position(), caretAt);
  EXPECT_EQ(memo->verticalScrollBar()->value(), scrolledTo);
  memo->undo();
  EXPECT_TRUE(shown() == page);
  // Back on the lines typed in, not past them.
  EXPECT_LE(memo->textCursor().position(), int(page.find(u'\n', page.find(u'\n') + 1)) + 1);
  EXPECT_FALSE(memo->document()->isUndoAvailable());
  memo->redo();
  EXPECT_TRUE(shown() == expected);
}

// Undo while the rest is coming: the page is all in first, then the typing is taken back.
TEST_F(LargePageOpenTest, UndoDuringTheLoadTakesTheTypingBackOnTheWholePage) {
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  form->PerformFileOpen(path);
  ASSERT_TRUE(memo->page().isLoading());
  memo->setFocus();
  auto systemKey = [&](Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    qt_handleKeyEvent(form->windowHandle(), QEvent::KeyPress, key, modifiers, text);
    qt_handleKeyEvent(form->windowHandle(), QEvent::KeyRelease, key, modifiers, text);
  };
  systemKey(Qt::Key_X, Qt::NoModifier, "x");
  ASSERT_TRUE(memo->page().isLoading());
  systemKey(Qt::Key_Z, Qt::ControlModifier, {});
  EXPECT_FALSE(memo->page().isLoading());
  EXPECT_TRUE(shown() == page);
  EXPECT_TRUE(form->isModified()) << "undone typing is still a change";
}

// The commands that read or change the page as a whole, run with no input before them (a
// dialog's button, a script): each works on the whole page.
TEST_F(LargePageOpenTest, CommandsOnThePageWorkOnAllOfItWithNoInputFirst) {
  const int lines = int(std::count(page.begin(), page.end(), u'\n'));  // the last is empty
  const QString lastRow = QString("Строка %1<").arg(lines - 1);
  auto* findReplace = form->findChild<FindReplace*>("FindReplace");
  std::unique_ptr<QTextDocument> printed;
  struct Case {
    const char* name;
    std::function<void()> act;
    std::function<void()> check;
  } cases[] = {
      {"Go to line",
       [&] {
         dialogs.lineNumbers = {lines};
         form->perform("gotoLine1Click");
       },
       [&] { EXPECT_EQ(memo->textCursor().blockNumber(), lines - 1); }},
      {"Find",
       [&] {
         form->perform("find1Click");
         findReplace->findDialog()->SearchText->setText(lastRow);
         findReplace->findDialog()->FindNext->click();
       },
       [&] { EXPECT_EQ(memo->textCursor().selectedText(), lastRow); }},
      {"Replace All",
       [&] {
         form->perform("replace1Click");
         ReplaceDialog& d = *findReplace->replaceDialog();
         d.SearchText->setText("Строка ");
         d.ReplaceText->setText("Ряд ");
         d.ReplaceAll->click();
       },
       [&] {
         EXPECT_FALSE(memo->toPlainText().contains("Строка "));
         EXPECT_TRUE(memo->toPlainText().contains(QString("Ряд %1<").arg(lines - 1)));
       }},      {"the text to print", [&] { printed = printedCopy(memo->page(), *memo); },
       [&] {
         ASSERT_TRUE(printed);
         EXPECT_EQ(printed->blockCount(), lines + 1);
         EXPECT_EQ(printed->lastBlock().previous().text().toStdU16String(),
                   QString("<p class=\"строка\">Строка %1</p>").arg(lines - 1).toStdU16String());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form->setModified(false);
    form->PerformFileOpen(path);
    ASSERT_TRUE(memo->page().isLoading());
    memo->moveCursor(QTextCursor::Start);
    c.act();
    EXPECT_FALSE(memo->page().isLoading());
    c.check();
    if (auto* d = findReplace->findDialog()) d->hide();
    if (auto* d = findReplace->replaceDialog()) d->hide();
  }
}

// Code that edits through the document itself does not finish the load first; the pieces
// that follow must not take the page's modified flag away.
TEST_F(LargePageOpenTest, AnEditPastTheEditorDuringTheLoadStaysAModification) {
  form->PerformFileOpen(path);
  ASSERT_TRUE(memo->page().isLoading());
  QTextCursor(memo->document()).insertText("x");
  ASSERT_TRUE(form->isModified());
  QTRY_VERIFY(!memo->page().isLoading());
  EXPECT_TRUE(form->isModified());
  EXPECT_EQ(shown(), u"x" + page);
}

TEST_F(LargePageOpenTest, ANewTextWhileTheRestIsComingDropsTheRest) {
  form->PerformFileOpen(path);
  ASSERT_TRUE(memo->page().isLoading());
  memo->page().loadText("<p>другая</p>");
  EXPECT_FALSE(memo->page().isLoading());
  // The dropped load is gone with its timer: nothing is left to append the rest.
  EXPECT_EQ(memo->page().findChild<PieceLoad*>(), nullptr);
  QCoreApplication::processEvents();
  EXPECT_EQ(memo->toPlainText(), "<p>другая</p>");
  EXPECT_TRUE(memo->document()->isUndoRedoEnabled());
  form->PerformFileOpen(path);
  memo->page().clearText();
  EXPECT_EQ(memo->page().findChild<PieceLoad*>(), nullptr);
  QCoreApplication::processEvents();
  EXPECT_EQ(memo->toPlainText(), "");
}
