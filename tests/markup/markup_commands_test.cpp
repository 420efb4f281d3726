// The markup commands on the real window: menus, shortcuts, tool bar, palette and popup
// driving Memo1, and Memo1's own edit rules (caret, undo, modified flag, change events).
#include "markup/markup_commands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>

#include "running_app.h"
#include "app/application.h"
#include "app/main_window.h"
#include "markup/source_editor.h"
#include "markup/catalogue.h"

using namespace tagloom;
using tagloom::testing::ScriptedDialogs;
using tagloom::testing::ScriptedShell;

namespace {

// Also records whether each colour dialog opened with its custom-colour part expanded.
class RecordingDialogs : public ScriptedDialogs {
 public:
  // Grows by one entry per chooseColor call, in call order, so a test can compare the whole list
  // with the dialogs it expects.
  QList<bool> colorDialogExpanded;
  std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial,
                                    bool expanded) override {
    // Recorded before the scripted answer is fetched, so a cancelled dialog is noted as well.
    colorDialogExpanded << expanded;
    return ScriptedDialogs::chooseColor(parent, initial, expanded);
  }
};

class MarkupCommandsTest : public tagloom::testing::RunningAppTest<RecordingDialogs> {
 protected:
  // Borrowed pointers, filled in by SetUp; the fixture does not delete them.
  TForm1* form = nullptr;
  SourceEditor* memo = nullptr;
  // Null until the first start(text), which also replaces it, so counts begin again at zero with
  // each loaded text.
  std::unique_ptr<QSignalSpy> changes;

  void SetUp() override {
    // The qualified name is needed because the start(text) overload below hides the base class's
    // start().
    form = &RunningAppTest::start();
    memo = form->widgets().Memo1;
    // Qt delivers shortcuts to the active window, so the window is activated and the editor
    // focused before a test sends keys.
    QApplication::setActiveWindow(form);
    memo->setFocus();
  }

  // Loads `text` (no undo history, not modified) and selects [start, start + length).
  void start(const QString& text, int start = 0, int length = 0) {
    // The load comes first and the spy last, so neither the load's own change event nor the caret
    // moves below are counted.
    memo->page().loadText(text);
    QTextCursor c = memo->textCursor();
    c.setPosition(start);
    // KeepAnchor leaves the anchor at `start` and puts the caret at the far end: start("[sel]", 1,
    // 3) gives anchor 1 and caret 4. Positions count UTF-16 units.
    c.setPosition(start + length, QTextCursor::KeepAnchor);
    memo->setTextCursor(c);
    changes = std::make_unique<QSignalSpy>(&memo->page(), &Page::changed);
  }

  int caret() const { return memo->textCursor().position(); }
  bool hasSelection() const { return memo->textCursor().hasSelection(); }
  QToolButton* button(const char* name) const { return form->findChild<QToolButton*>(name); }

  // Undoes once and says whether that brought back `text` with nothing left to undo.
  void expectOneUndoStepBackTo(const QString& text, const char* what) {
    // The undo raises a change event of its own, so callers check the spy's count before they come
    // here.
    memo->undo();
    EXPECT_EQ(memo->toPlainText(), text) << what;
    // This works as a test for a single step because loadText left no history: whatever is still
    // undoable must come from the command.
    EXPECT_FALSE(memo->document()->isUndoAvailable()) << what << ": more than one undo step";
  }
};

}  // namespace

TEST_F(MarkupCommandsTest, ShortcutsRunTheirCommandsOnTheSelection) {
  struct Case {
    Qt::Key key;
    QString result;
  } cases[] = {
      {Qt::Key_B, "[<B>sel</B>]"},
      {Qt::Key_I, "[<I>sel</I>]"},
      {Qt::Key_U, "[<U>sel</U>]"},
      {Qt::Key_L, "[<A HREF=\"\">sel</A>]"},
      {Qt::Key_H, "[<HR>]"},
      {Qt::Key_R, "[<BR>]"},
      {Qt::Key_P, "[<P>]"},
      {Qt::Key_J, "[<SCRIPT language=\"JavaScript\"><!--sel//--></SCRIPT>]"},
  };
  for (const auto& c : cases) {
    QString key = QKeySequence(c.key | Qt::ControlModifier).toString();
    start("[sel]", 1, 3);
    // The key goes to the editor and not to the action, so the case covers the whole way from key
    // press to command.
    QTest::keyClick(memo, c.key, Qt::ControlModifier);
    EXPECT_EQ(memo->toPlainText(), c.result) << key.toStdString();
    // The caret must stand right after the inserted text, which is where the closing bracket now
    // is. For Ctrl+B that is 1 + 3 + 3 + 4 = 11. No result has another "]".
    EXPECT_EQ(caret(), c.result.indexOf(']')) << key.toStdString();
    EXPECT_FALSE(hasSelection()) << key.toStdString();
    EXPECT_TRUE(form->isModified()) << key.toStdString();
    EXPECT_EQ(changes->count(), 1) << key.toStdString();
    expectOneUndoStepBackTo("[sel]", qPrintable(key));
  }
}

TEST_F(MarkupCommandsTest, MenusStandBetweenViewAndHelpAndEveryCommandIsBound) {
  QStringList titles;
  // These are the titles of the top level; the submenus are compared in markup_menus_test.cpp.
  for (QAction* a : form->widgets().JvMainMenu1->actions()) titles << a->text();
  EXPECT_EQ(titles,
            (QStringList{"Файл", "Правка", "Вид", "Стиль", "Вставка", "Дополнительно", "Помощь"}));
  for (const markup::Snippet& row : markup::catalogue()) {
    // Rows of other kinds are skipped, since the check below needs an action to run.
    if (row.kind != menus::Kind::Command) continue;
    QAction* action = form->action(QString::fromUtf8(row.control.data(), row.control.size()));
    // ASSERT and not EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(action, nullptr) << row.control;
    EXPECT_TRUE(action->isEnabled()) << row.control;
  }
  EXPECT_EQ(form->action("bold1")->shortcut(), QKeySequence("Ctrl+B"));
  // N2 and N40 are not among the catalogue's menu rows, yet form->action finds them by name too.
  EXPECT_EQ(form->action("N2")->text(), "Жирный");
  EXPECT_EQ(form->action("N40")->text(), "Фиксированный");
}

TEST_F(MarkupCommandsTest, PiecesAndAppendedLinesRaiseOneEventPerEditAndUndoAsOne) {
  start("one\ntwo", 0, 3);
  // The first piece replaces "one" and the second goes in at the caret the first left behind, so
  // they join without a gap.
  form->action("N21")->trigger();  // two pieces over the selection
  QString pieces =
      "<A HREF=\"{Здесь введите, куда ведёт гиперссылка}\">"
      "<IMG SRC=\"{Здесь введите путь к рисунку}\"></A>";
  EXPECT_EQ(memo->toPlainText(), pieces + "\ntwo");
  EXPECT_EQ(caret(), pieces.size());
  // Events are counted per edit and undo per command: two pieces make two events but one undo
  // step.
  EXPECT_EQ(changes->count(), 2);
  expectOneUndoStepBackTo("one\ntwo", "two pieces");

  // Appended lines go to the end of the document and leave the selected "two" as it is. As the
  // text has no final break, the first line brings its own.
  start("one\ntwo", 4, 3);          // "two" selected; no final break
  button("ToolButton30")->click();  // its face runs "Таблица 2x2"
  QString table =
      "one\ntwo\n<TABLE ALIGN=JUSTIFY BORDER=2 COLS=2 WIDTH=\"100%\">\n<TR>\n<TD> </TD>\n"
      "<TD> </TD>\n</TR>\n<TR>\n<TD> </TD>\n<TD> </TD>\n</TR>\n</TABLE>";
  EXPECT_EQ(memo->toPlainText(), table);
  EXPECT_EQ(caret(), table.size());
  EXPECT_FALSE(hasSelection());
  // One event for each appended line: the two TABLE tags, two opening and two closing TR tags, and
  // four TD lines make ten.
  EXPECT_EQ(changes->count(), 10);
  EXPECT_TRUE(form->isModified());
  expectOneUndoStepBackTo("one\ntwo", "ten appended lines");
}

// The results fit three added lines, the middle one empty. A line gets a break after it when the
// text is empty or ends with a break, otherwise a break before it. From "x": "x\n<FORM>", then
// "x\n<FORM>\n" for the empty line, then "</FORM>\n" because the text now ends with a break. From
// an empty text the empty line adds a break of its own, hence the blank line.
TEST_F(MarkupCommandsTest, FormContainerFollowsTheAppendRuleOnMemo1) {
  struct Case {
    const char* name;
    QString text;
    QString result;
    int events;
  } cases[] = {
      {"empty document", "", "<FORM name=\"FormOne\">\n\n</FORM>\n", 3},
      {"ends with a break", "x\n", "x\n<FORM name=\"FormOne\">\n\n</FORM>\n", 3},
      {"no final break", "x", "x\n<FORM name=\"FormOne\">\n</FORM>\n", 3},
  };
  for (const auto& c : cases) {
    start(c.text);
    form->action("N31")->trigger();
    EXPECT_EQ(memo->toPlainText(), c.result) << c.name;
    EXPECT_EQ(caret(), c.result.size()) << c.name;
    // The count stays at three even where the blank line is not visible in the result.
    EXPECT_EQ(changes->count(), c.events) << c.name;
  }
}

TEST_F(MarkupCommandsTest, ToolBarPaletteAndPopupRunTheMenuHandlers) {
  // Pointers are compared: the button must drop down the very menu of the menu bar, not a copy
  // with the same items.
  EXPECT_EQ(button("ToolButton28")->menu(), form->menu("N9"));
  EXPECT_EQ(button("ToolButton29")->menu(), form->menu("N10"));
  EXPECT_EQ(button("ToolButton30")->menu(), form->menu("N44"));
  EXPECT_EQ(button("ToolButton29")->text(), "Рисунок");

  struct Case {
    const char* control;
    QString result;  // from "[sel]" with "sel" selected
  } cases[] = {
      {"ToolButton9", "[<DIV ALIGN=LEFT>sel</DIV>]"},
      {"ToolButton13", "[<B>sel</B>]"},
      {"ToolButton16", "[<BR>]"},
      {"ToolButton28", "[<A HREF=\"\">sel</A>]"},
      {"ToolButton29",
       "[<IMG SRC=\"{Введите здесь путь к рисунку} \"WIDTH=\"{Здесь введите ширину}"
       "\"HEIGHT=\"{Здесь введите длину}\">]"},
      {"JvSpeedButton1", "[<INPUT TYPE=\"button\" VALUE=\"sel\" ONCLICK=\" \">]"},
      {"JvSpeedButton2", "[ <INPUT TYPE=\"Text\" NAME=\"sel\" VALUE=\"\">]"},
      {"JvSpeedButton4",
       "[sel]\n<SELECT NAME=\"combobox1\">\n<OPTION SELECTED>Значение1\n<OPTION>Значение2\n"
       "</SELECT>"},
  };
  for (const auto& c : cases) {
    // Reloaded for each control, because the click before has changed the text and dropped the
    // selection.
    start("[sel]", 1, 3);
    QToolButton* b = button(c.control);
    ASSERT_NE(b, nullptr) << c.control;
    b->click();
    EXPECT_EQ(memo->toPlainText(), c.result) << c.control;
  }

  struct PopupCase {
    const char* control;
    QString result;
  } popup[] = {
      {"N3", "[<I>sel</I>]"},
      {"N40", "[<TT>sel</TT>]"},
      {"plink", "[<A HREF=\"\">sel</A>]"},
  };
  for (const auto& c : popup) {
    start("[sel]", 1, 3);
    // Called by hand so the test need not wait for the timer. It has to follow start(), which
    // makes the selection it looks at.
    form->Timer1Timer();  // enables the selection-dependent items
    form->action(c.control)->trigger();
    EXPECT_EQ(memo->toPlainText(), c.result) << c.control;
  }
}

TEST_F(MarkupCommandsTest, ColourDialogsRememberTheirColoursApart) {
  start("[sel]", 1, 3);
  // The answers are used up in the order the dialogs open: the first two by N63, the blue one by
  // Pcolor.
  dialogs.colors = {QColor(255, 0, 0), QColor(0x12, 0x34, 0x56), QColor(0, 0, 255)};
  form->action("N63")->trigger();
  EXPECT_EQ(memo->toPlainText(), "[#ff0000]");
  // No new start() here: the first colour replaced "sel" and left the caret behind it, so the
  // second value lands right after the first.
  form->action("N63")->trigger();
  EXPECT_EQ(memo->toPlainText(), "[#ff0000#123456]");

  start("[sel]", 1, 3);
  form->Timer1Timer();
  form->action("Pcolor")->trigger();
  EXPECT_EQ(memo->toPlainText(), "[<FONT COLOR=#0000ff>sel</FONT>]");
  EXPECT_EQ(caret(), memo->toPlainText().size() - 1);
  EXPECT_EQ(changes->count(), 1);

  // ColorDialogText: black at first, then its own last colour; ColorDialog1: black.
  EXPECT_EQ(dialogs.colorDialogInitials, (QList<QColor>{Qt::black, QColor(255, 0, 0), Qt::black}));
  // The third dialog is the one Pcolor opened. It starts from black although N63 had last picked
  // #123456, so the two commands share no remembered colour.
  EXPECT_EQ(dialogs.colorDialogExpanded, (QList<bool>{false, false, true}));
}

TEST_F(MarkupCommandsTest, CancelledDialogsChangeNothing) {
  start("[sel]", 1, 3);
  // One cancelled answer for each of the two colour dialogs; the file dialog is cancelled by an
  // empty list.
  dialogs.colors = {std::nullopt, std::nullopt};
  dialogs.files = {QStringList{}};
  form->Timer1Timer();
  // The text is not reloaded between the commands, so an effect of one would also show up in the
  // rounds after it.
  for (const char* control : {"N63", "Pcolor", "fileinset1"}) {
    form->action(control)->trigger();
    EXPECT_EQ(memo->toPlainText(), "[sel]") << control;
    EXPECT_EQ(memo->textCursor().selectedText(), "sel") << control;
    EXPECT_FALSE(form->isModified()) << control;
    EXPECT_EQ(changes->count(), 0) << control;
  }
  // An unchanged text would also result from a command that never opened its dialog. Used-up
  // answers rule that out.
  EXPECT_TRUE(dialogs.colors.empty() && dialogs.files.empty()) << "every dialog was asked";
}

TEST_F(MarkupCommandsTest, FileCommandInsertsTheFirstPickedPath) {
  start("[sel]", 1, 3);
  dialogs.files = {QStringList{"/tmp/страница один.htm", "/tmp/two.htm"}};
  form->action("fileinset1")->trigger();
  EXPECT_EQ(memo->toPlainText(), "[/tmp/страница один.htm]");
  EXPECT_EQ(changes->count(), 1);
  // ASSERT, because first() on an empty list is undefined.
  ASSERT_EQ(dialogs.fileDialogs.size(), 1);
  const FileDialogState& shown = dialogs.fileDialogs.first();
  // The dialog lets several files be picked, although the command inserts just the first path.
  EXPECT_EQ(shown.mode, FileDialogState::Mode::OpenMany);
  EXPECT_EQ(shown.title, "Открыть");
  EXPECT_TRUE(shown.filters.isEmpty()) << "all files, no type filter";
}

TEST_F(MarkupCommandsTest, DateCommandInsertsTodayFromTheLocalClock) {
  start("x", 1);
  form->action("N61")->trigger();
  // The format "d.M.yyyy" has no leading zeros and a blank follows the date: 5 March 2008 would
  // give "x5.3.2008 ".
  EXPECT_EQ(memo->toPlainText(), "x" + QDate::currentDate().toString("d.M.yyyy") + " ");
  EXPECT_EQ(changes->count(), 1);
}

TEST_F(MarkupCommandsTest, ReadOnlyEditorKeepsItsTextButLoadingStillReplacesIt) {
  start("[sel]", 1, 3);
  memo->setReadOnly(true);
  form->Timer1Timer();
  // The list mixes the kinds of command: a wrap, pieces, appended lines, the date, both colour
  // commands and the file path. No dialog answers are scripted here.
  for (const char* control : {"bold1", "N21", "Table1", "N61", "N63", "Pcolor", "fileinset1"})
    form->action(control)->trigger();  // no dialog may open either
  QTest::keyClick(memo, Qt::Key_B, Qt::ControlModifier);
  EXPECT_EQ(memo->toPlainText(), "[sel]");
  EXPECT_EQ(changes->count(), 0);
  EXPECT_FALSE(form->isModified());

  // Read-only is set on the view and holds back the user's commands; calls made directly on the
  // page still change the text.
  memo->page().loadText("loaded");
  EXPECT_EQ(memo->toPlainText(), "loaded");
  memo->page().LinesAdd(u"appended");  // New's template lines go through here
  EXPECT_EQ(memo->toPlainText(), "loaded\nappended");
}

TEST_F(MarkupCommandsTest, WrapsKeepCharactersOutsideTheCodePageAndLineBreaks) {
  QString selected = "мир\n😀 中";
  start("<" + selected + ">", 1, selected.size());
  // SelText gives line breaks as "\n", whereas QTextCursor::selectedText would give U+2029.
  EXPECT_EQ(memo->page().SelText(), u"мир\n😀 中");
  form->action("N58")->trigger();
  QString result = "<<SCRIPT language=\"JavaScript\"><!--" + selected + "//--></SCRIPT>>";
  EXPECT_EQ(memo->toPlainText(), result);
  EXPECT_EQ(caret(), result.size() - 1);
  // toPlainText also shows a line separator inside one block as "\n", so the text comparison
  // cannot tell it from a real paragraph break. The block count can.
  EXPECT_EQ(memo->blockCount(), 2);
}

// ---------------------------------------------------------------- Memo1 itself

TEST_F(MarkupCommandsTest, EveryTextChangeRaisesOneEvent) {
  // The counts below run on through the whole test, because start() is not called again.
  start("hello\nworld", 5);
  QTest::keyClick(memo, Qt::Key_A);
  EXPECT_EQ(changes->count(), 1) << "typing";
  memo->undo();
  EXPECT_EQ(changes->count(), 2) << "undo";
  // (The colouring's new looks of lines raise none: HighlighterTest.)

  // The same number of characters replaced by different ones is a text change.
  QTextCursor range(memo->document());
  range.setPosition(0);
  range.setPosition(5, QTextCursor::KeepAnchor);
  // The edit goes through a plain cursor on the document and not through the page's methods, and
  // must still raise its event. Removing and inserting count as one edit.
  range.insertText("HELLO");
  EXPECT_EQ(changes->count(), 3) << "same-length replacement";
  memo->undo();
  EXPECT_EQ(changes->count(), 4) << "undoing it";
  EXPECT_EQ(memo->toPlainText(), "hello\nworld");

  // Replacing a selection by the very same text is still one edit with its one event.
  memo->selectAll();
  memo->page().setSelText(memo->page().SelText());
  EXPECT_EQ(changes->count(), 5) << "identical replacement";

  memo->page().loadText("new\ntext");
  EXPECT_EQ(changes->count(), 6) << "loading";
  EXPECT_FALSE(form->isModified());
  EXPECT_FALSE(memo->document()->isUndoAvailable());
}

TEST_F(MarkupCommandsTest, ChangeHandlersRunInsideTheEditAndCannotMoveTheCaret) {
  start("abc", 1, 1);
  QStringList seen;
  // The handler changes the selection but not the text, so it does not set itself off again.
  QObject::connect(&memo->page(), &Page::changed, [&] {
    seen << memo->toPlainText();
    memo->selectAll();  // a handler that disturbs the selection
  });
  memo->page().setSelText(u"XYZ");
  // One entry with the new text shows that the handler ran once, after the replacement was in
  // place.
  EXPECT_EQ(seen, QStringList{"aXYZc"});
  // The caret is 1 + 3, just behind "XYZ", in spite of the handler's selectAll.
  EXPECT_EQ(caret(), 4);
  EXPECT_FALSE(hasSelection());

  memo->page().LinesAdd(u"end");
  EXPECT_EQ(seen.last(), "aXYZc\nend");
  // "aXYZc" has 5 characters and the break with "end" adds 4, so the caret is at the end of the
  // text.
  EXPECT_EQ(caret(), 9);
  EXPECT_FALSE(hasSelection());

  memo->page().setSelText(u"");  // nothing selected, nothing inserted: no edit
  EXPECT_EQ(seen.size(), 2);
}
