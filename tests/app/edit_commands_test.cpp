// The "Правка" commands on the running window, with their tool button and popup items,
// and the program commands "Выход" and "О программе".
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include "app/about_box.h"
#include "base/errors.h"
#include "edit_view_fixture.h"

using namespace tagloom;

namespace {

class EditCommandsTest : public tagloom::testing::EditViewTest {
 protected:
  // One edit, as an insertion command makes it.
  void insert(const QString& text) {
    // textCursor() returns a copy. Editing through it changes the document, but the editor's own
    // caret moves only when the cursor is set back at the end.
    QTextCursor c = memo().textCursor();
    // The block makes the insertion a single undo step, which the undo test counts on.
    c.beginEditBlock();
    c.insertText(text);
    c.endEditBlock();
    memo().setTextCursor(c);
  }
  QClipboard& clipboard() { return *QApplication::clipboard(); }
};

}  // namespace

TEST_F(EditCommandsTest, UndoAndRedoStepThroughTheEdits) {
  memo().setFocus();
  // Letters typed in a row merge into one undo step. The history is thus three steps long: "ab",
  // "<B>" and "</B>".
  QTest::keyClicks(&memo(), "ab");
  insert("<B>");
  insert("</B>");
  ASSERT_EQ(memo().toPlainText(), "ab<B></B>");
  choose("undo1");
  EXPECT_EQ(memo().toPlainText(), "ab<B>");
  // The tool button and, below, the popup item take back one step each, just as the menu item
  // does, so the three steps are undone through three different controls.
  choose("ToolButton31");
  EXPECT_EQ(memo().toPlainText(), "ab");
  choose("N42");
  EXPECT_EQ(memo().toPlainText(), "");
  // A fourth undo, with the history already used up.
  choose("undo1");
  EXPECT_EQ(memo().toPlainText(), "") << "nothing more to undo: nothing happens";
  choose("redo1");
  EXPECT_EQ(memo().toPlainText(), "ab");
  // Two steps are left to redo and three redos are chosen, so the last one finds nothing.
  choose("redo1");
  choose("redo1");
  choose("redo1");
  EXPECT_EQ(memo().toPlainText(), "ab<B></B>") << "nothing more to redo: nothing happens";
  EXPECT_TRUE(form().isModified());
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(EditCommandsTest, UndoBackToTheLoadedTextStillSetsTheModifiedFlag) {
  memo().page().loadText("as loaded");
  ASSERT_FALSE(form().isModified());
  memo().setFocus();
  QTest::keyClicks(&memo(), "X");
  choose("undo1");
  EXPECT_EQ(memo().toPlainText(), "as loaded");
  // The flag does not follow the position in the undo history: coming back to the loaded text
  // leaves it set, so closing would still count the page as changed.
  EXPECT_TRUE(form().isModified()) << "an undo is a change of the text like any other";
  choose("redo1");
  choose("undo1");
  EXPECT_TRUE(form().isModified());

  // Clears the flag in the middle of the history, so the redo and undo that follow move away from
  // this point and back to it.
  form().setModified(false);  // as a save does
  EXPECT_FALSE(form().isModified());
  choose("redo1");
  EXPECT_TRUE(form().isModified());
  choose("undo1");
  EXPECT_TRUE(form().isModified()) << "back to the saved text: still a change";
}

TEST_F(EditCommandsTest, ClipboardCommandsUseTheSystemClipboard) {
  memo().setPlainText("hello world");
  selectRange(6, 11);
  choose("copy1");
  EXPECT_EQ(clipboard().text(), "world");
  EXPECT_EQ(memo().toPlainText(), "hello world");

  clipboard().setText("big ");
  // An empty range only places the caret, so the paste goes in before "world" and replaces
  // nothing.
  selectRange(6, 6);
  choose("paste1");
  EXPECT_EQ(memo().toPlainText(), "hello big world");

  selectRange(0, 6);
  choose("cut1");
  EXPECT_EQ(memo().toPlainText(), "big world");
  EXPECT_EQ(clipboard().text(), "hello ");

  // The popup's items run the same commands.
  selectRange(0, 4);
  choose("N36");
  EXPECT_EQ(memo().toPlainText(), "world");
  selectRange(0, 5);
  choose("N37");
  EXPECT_EQ(clipboard().text(), "world");
  selectRange(5, 5);
  choose("N38");
  EXPECT_EQ(memo().toPlainText(), "worldworld");
}

TEST_F(EditCommandsTest, PasteWithNothingOnTheClipboardChangesNothing) {
  memo().setPlainText("x");
  form().setModified(false);
  clipboard().clear();
  // The spy is set up after the text has been prepared, so it counts only what the paste does.
  QSignalSpy changes(&memo().page(), &Page::changed);
  choose("paste1");
  EXPECT_EQ(memo().toPlainText(), "x");
  EXPECT_EQ(changes.count(), 0);
  EXPECT_FALSE(form().isModified());
}

TEST_F(EditCommandsTest, DeleteRemovesOnlyTheSelection) {
  memo().setPlainText("abcdef");
  selectRange(1, 3);
  choose("delete1");
  EXPECT_EQ(memo().toPlainText(), "adef");
  // The selection collapses to the place where the deleted text began, so the second delete has
  // nothing to work on.
  EXPECT_EQ(selection(), std::make_pair(1, 1));
  choose("delete1");
  EXPECT_EQ(memo().toPlainText(), "adef") << "nothing selected, nothing deleted";
}

TEST_F(EditCommandsTest, SelectAllSelectsTheWholeText) {
  memo().setPlainText("one\ntwo");
  caretAt(2);
  choose("selectAll1");
  // The line break counts as one position: 3 + 1 + 3 = 7.
  EXPECT_EQ(selection(), std::make_pair(0, 7));
}

TEST_F(EditCommandsTest, ClearEmptiesTheEditorAndClearsOnlyTheModifiedFlag) {
  memo().insertPlainText("<p>text</p>");
  form().setCurrentFile(dir.filePath("page.htm"));
  ASSERT_TRUE(form().isModified());
  // Save is switched off by hand although the page is modified. If the command set the button's
  // state along with the flag, the check below would notice.
  form().save1()->setEnabled(false);
  QSignalSpy changes(&memo().page(), &Page::changed);

  choose("clear1");
  EXPECT_EQ(memo().toPlainText(), "");
  EXPECT_FALSE(form().isModified());
  EXPECT_EQ(changes.count(), 1) << "the change event runs the highlighter and the analyses";
  EXPECT_EQ(form().CurrentFile(), dir.filePath("page.htm"));
  EXPECT_FALSE(form().save1()->isEnabled()) << "Save is not touched";
  // Runs the timer's handler directly instead of waiting for it, so the status bar is up to date
  // when it is read.
  form().Timer1Timer();
  EXPECT_EQ(form().statusText(2), "") << "no \"modified\" mark after the refresh";

  // Clearing has emptied a page that has a file name. Since the modified flag is off, closing
  // neither asks nor keeps the window open.
  choose("exit1");
  EXPECT_TRUE(dialogs.questions.isEmpty()) << "nothing left to save: closing asks nothing";
  EXPECT_FALSE(form().isVisible());
}

TEST_F(EditCommandsTest, AReadOnlyEditorRefusesEveryEditButClear) {
  memo().setPlainText("hello");
  // Starts from an unmodified page, so that the check after the steps shows that no refused edit
  // set the flag.
  form().setModified(false);
  choose("Readonly1");
  ASSERT_TRUE(memo().isReadOnly());
  memo().setFocus();
  // Gives the paste something to insert; with an empty clipboard it would change nothing even in a
  // writable editor.
  clipboard().setText("X");

  // choose() insists that the action is enabled, so the commands stay available in a read-only
  // editor and it is their effect that is refused. The text is compared after each step, which
  // names the step that got through.
  struct Step {
    const char* name;
    std::function<void()> act;
  } steps[] = {
      {"typing", [&] { QTest::keyClicks(&memo(), "zz"); }},
      {"cut", [&] { selectRange(0, 2), choose("cut1"); }},
      {"paste", [&] { selectRange(5, 5), choose("paste1"); }},
      {"delete", [&] { selectRange(0, 2), choose("delete1"); }},
      {"undo", [&] { choose("undo1"); }},
  };
  for (const auto& s : steps) {
    s.act();
    EXPECT_EQ(memo().toPlainText(), "hello") << s.name;
  }
  EXPECT_FALSE(form().isModified());

  // Positions 1 to 3 of "hello" are "el".
  selectRange(1, 3);
  choose("copy1");
  EXPECT_EQ(clipboard().text(), "el") << "copying is no edit";
  choose("clear1");
  EXPECT_EQ(memo().toPlainText(), "");
}

TEST_F(EditCommandsTest, ExitClosesTheWindowThroughItsCloseQuery) {
  int queries = 0;
  // The handler below captures this by reference, so changing it later turns the same handler from
  // refusing to agreeing.
  bool refuse = true;
  form().closeQuery.add([&] {
    ++queries;
    // Throwing is how a close query refuses: the exception stops the close and the window stays.
    // Returning normally lets it go on.
    if (refuse) throw SilentAbort();
  });
  choose("exit1");
  EXPECT_EQ(queries, 1);
  EXPECT_TRUE(form().isVisible()) << "a refused close keeps the window";

  // The command is chosen from the other page this time, and the handler still refuses.
  form().widgets().PageControl1->setCurrentWidget(form().widgets().TabSheet2);
  choose("N71");
  EXPECT_EQ(queries, 2) << "the browser page's Выход runs the same command";
  EXPECT_TRUE(form().isVisible());

  refuse = false;
  choose("N71");
  EXPECT_EQ(queries, 3);
  EXPECT_FALSE(form().isVisible());
}

TEST_F(EditCommandsTest, AboutShowsTheAboutBoxModallyUntilClosed) {
  TAbout& about = app->About();
  for (const char* control : {"about1", "N77"}) {
    bool shownModal = false;
    // The timer has to be set before the command is chosen, because choose() does not return while
    // the box is open. It fires inside the box's own event loop, notes the state and presses the
    // button; without that click the test would hang.
    QTimer::singleShot(0, &about, [&] {
      shownModal = about.isVisible() && about.isModal();
      about.Button1->click();
    });
    choose(control);  // returns once the box is closed
    EXPECT_TRUE(shownModal) << control;
    EXPECT_FALSE(about.isVisible()) << control;
  }
}
