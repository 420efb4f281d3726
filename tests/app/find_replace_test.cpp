// "Найти...", "Найти далее" and "Заменить..." on the running window: the dialogs, their
// hand-over of the search text, the requests, the beep and the one change event.
#include "app/find_replace.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include "edit_view_fixture.h"

using namespace tagloom;

namespace {

class FindReplaceTest : public tagloom::testing::EditViewTest {
 protected:
  FindReplace& findReplace() { return *form().findChild<FindReplace*>("FindReplace"); }
  FindDialog& findDialog() {
    if (!findReplace().findDialog()) choose("find1");
    return *findReplace().findDialog();
  }
  ReplaceDialog& replaceDialog() {
    if (!findReplace().replaceDialog()) choose("replace1");
    return *findReplace().replaceDialog();
  }
  void setText(const QString& text) {
    memo().loadText(text);
    caretAt(0);
  }
  static void setUp(SearchDialog& d, const QString& text, bool matchCase = false,
                    bool wholeWord = false, bool down = true) {
    d.SearchText->setText(text);
    d.MatchCase->setChecked(matchCase);
    d.WholeWord->setChecked(wholeWord);
    (down ? d.Down : d.Up)->setChecked(true);
  }
};

}  // namespace

TEST_F(FindReplaceTest, FindTakesTheSelectionAndKeepsItsTextOtherwise) {
  setText("one two one");
  selectRange(4, 7);
  choose("find1");
  FindDialog* dialog = findReplace().findDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->isModal());
  EXPECT_EQ(dialog->searchText(), "two");
  EXPECT_TRUE(dialog->Down->isChecked()) << "direction is down at first";
  EXPECT_EQ(selected(), "two") << "showing the dialog keeps the selection";

  caretAt(0);
  dialog->hide();
  choose("find1");
  EXPECT_EQ(findReplace().findDialog(), dialog) << "made once and kept";
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->searchText(), "two");
}

TEST_F(FindReplaceTest, ADialogMadeLaterTakesTheOthersSearchTextOnlyWhenMade) {
  setText("one two");
  selectRange(0, 3);
  choose("find1");  // find dialog: "one"
  caretAt(0);
  choose("replace1");
  ReplaceDialog& replace = *findReplace().replaceDialog();
  EXPECT_EQ(replace.searchText(), "one") << "taken from the find dialog when made";
  EXPECT_EQ(replace.replacement(), "");

  replace.SearchText->setText("two");
  replace.ReplaceText->setText("2");
  choose("find1");
  EXPECT_EQ(findDialog().searchText(), "one") << "no hand-over once both exist";
  selectRange(0, 3);
  choose("replace1");
  EXPECT_EQ(replace.searchText(), "one") << "the selection wins";
  EXPECT_EQ(replace.replacement(), "2") << "the replacement text is never handed over";
}

TEST_F(FindReplaceTest, AFindDialogMadeAfterTheReplaceDialogTakesItsText) {
  setText("one two");
  selectRange(4, 7);
  choose("replace1");
  caretAt(0);
  choose("find1");
  EXPECT_EQ(findDialog().searchText(), "two");
}

TEST_F(FindReplaceTest, FindRequestsSelectEachOccurrenceInTheDirection) {
  setText("cat Cat concat cat");
  FindDialog& d = findDialog();
  QSignalSpy changes(&memo(), &SourceEditor::Memo1Change);

  setUp(d, "cat", /*matchCase=*/true, /*wholeWord=*/true);
  d.FindNext->click();
  EXPECT_EQ(selection(), std::make_pair(0, 3));
  d.FindNext->click();
  EXPECT_EQ(selection(), std::make_pair(15, 18)) << "skips Cat and concat";
  d.FindNext->click();
  EXPECT_EQ(selection(), std::make_pair(15, 18)) << "nothing more: the selection stays";
  EXPECT_EQ(dialogs.beeps, 0) << "a request that finds nothing does not beep";
  EXPECT_TRUE(d.isVisible());

  setUp(d, "cat", false, false, /*down=*/false);
  d.FindNext->click();
  EXPECT_EQ(selection(), std::make_pair(11, 14)) << "up: the part of concat";
  d.FindNext->click();
  EXPECT_EQ(selection(), std::make_pair(4, 7));
  EXPECT_EQ(changes.count(), 0) << "finding changes no text";
  EXPECT_FALSE(form().isModified());
}

TEST_F(FindReplaceTest, FindNextRepeatsTheLastSearchAndBeepsWhenThereIsNothing) {
  setText("ab ab ab");
  selectRange(3, 3);
  choose("findnext1");
  EXPECT_EQ(dialogs.beeps, 1) << "no last search yet";
  EXPECT_EQ(selection(), std::make_pair(3, 3));

  FindDialog& d = findDialog();
  setUp(d, "");
  d.FindNext->click();
  choose("findnext1");
  EXPECT_EQ(dialogs.beeps, 2) << "a request with an empty text is no last search";

  setUp(d, "ab");
  caretAt(0);
  d.FindNext->click();
  EXPECT_EQ(selection(), std::make_pair(0, 2));
  choose("findnext1");
  EXPECT_EQ(selection(), std::make_pair(3, 5));
  choose("findnext1");
  EXPECT_EQ(selection(), std::make_pair(6, 8));
  EXPECT_EQ(dialogs.beeps, 2);
  choose("findnext1");
  EXPECT_EQ(dialogs.beeps, 3) << "the last occurrence was found";
  EXPECT_EQ(selection(), std::make_pair(6, 8));

  // The replace dialog searching makes it the last search, with its own options.
  ReplaceDialog& r = replaceDialog();
  setUp(r, "ab", false, false, /*down=*/false);
  r.FindNext->click();
  EXPECT_EQ(selection(), std::make_pair(3, 5));
  choose("findnext1");
  EXPECT_EQ(selection(), std::make_pair(0, 2));
  EXPECT_EQ(dialogs.beeps, 3);

  d.SearchText->clear();
  r.SearchText->clear();
  choose("findnext1");
  EXPECT_EQ(dialogs.beeps, 4) << "the last search's text is empty now";
}

TEST_F(FindReplaceTest, ReplaceReplacesAMatchingSelectionThenFinds) {
  setText("cat Cat cat");
  ReplaceDialog& d = replaceDialog();
  setUp(d, "cat", /*matchCase=*/true);
  d.ReplaceText->setText("dog");
  QSignalSpy changes(&memo(), &SourceEditor::Memo1Change);

  selectRange(4, 7);  // "Cat" does not match under match case
  d.ReplaceOne->click();
  EXPECT_EQ(memo().toPlainText(), "cat Cat cat");
  EXPECT_EQ(selection(), std::make_pair(8, 11)) << "found the next one instead";
  EXPECT_EQ(changes.count(), 0);

  d.ReplaceOne->click();
  EXPECT_EQ(memo().toPlainText(), "cat Cat dog");
  EXPECT_EQ(changes.count(), 1) << "one replacement, one change event";
  EXPECT_EQ(selection(), std::make_pair(11, 11)) << "nothing more: caret after the replacement";

  caretAt(0);
  d.ReplaceOne->click();
  EXPECT_EQ(memo().toPlainText(), "cat Cat dog") << "an empty selection is no match";
  EXPECT_EQ(selection(), std::make_pair(0, 3));
  d.ReplaceOne->click();
  EXPECT_EQ(memo().toPlainText(), "dog Cat dog");
  EXPECT_TRUE(form().isModified());
  memo().undo();
  EXPECT_EQ(memo().toPlainText(), "cat Cat dog") << "each replacement is one undo step";
}

TEST_F(FindReplaceTest, ReplaceAllRaisesOneChangeEventAndNeverReSearchesAReplacement) {
  struct Case {
    const char* name;
    int caret;
    bool down;
    QString result;
    int changeEvents;
  } cases[] = {
      {"caret at the start, down", 0, true, "aa aa aa", 1},
      {"caret at the end, up", 5, false, "aa aa aa", 1},
      {"caret at the start, up", 0, false, "a a a", 0},
  };
  for (const auto& c : cases) {
    setText("a a a");
    form().setModified(false);
    caretAt(c.caret);
    ReplaceDialog& d = replaceDialog();
    setUp(d, "a", false, false, c.down);
    d.ReplaceText->setText("aa");
    QSignalSpy changes(&memo(), &SourceEditor::Memo1Change);
    QSignalSpy selectionChanges(&memo(), &QPlainTextEdit::selectionChanged);
    d.ReplaceAll->click();
    EXPECT_EQ(memo().toPlainText(), c.result) << c.name;
    EXPECT_EQ(changes.count(), c.changeEvents) << c.name;
    EXPECT_LE(selectionChanges.count(), c.changeEvents) << c.name;
    EXPECT_EQ(form().isModified(), c.changeEvents > 0) << c.name;
    if (c.changeEvents) {
      memo().undo();
      EXPECT_EQ(memo().toPlainText(), "a a a") << c.name << ": one undo step";
    }
  }
}

TEST_F(FindReplaceTest, AReadOnlyEditorRefusesReplacementsButStillFinds) {
  setText("cat cat");
  form().action("Readonly1")->trigger();
  ASSERT_TRUE(memo().isReadOnly());
  ReplaceDialog& d = replaceDialog();
  setUp(d, "cat");
  d.ReplaceText->setText("dog");
  selectRange(0, 3);
  d.ReplaceOne->click();
  EXPECT_EQ(memo().toPlainText(), "cat cat");
  EXPECT_EQ(selection(), std::make_pair(4, 7));
  caretAt(0);
  d.ReplaceAll->click();
  EXPECT_EQ(memo().toPlainText(), "cat cat");
}

TEST_F(FindReplaceTest, ToolButtonAndF3ReachTheCommands) {
  setText("x");
  selectRange(0, 1);
  choose("ToolButton7");
  ASSERT_NE(findReplace().replaceDialog(), nullptr);
  EXPECT_TRUE(findReplace().replaceDialog()->isVisible());
  EXPECT_EQ(findReplace().replaceDialog()->searchText(), "x");

  findReplace().replaceDialog()->hide();
  QApplication::setActiveWindow(&form());
  memo().setFocus();
  QTest::keyClick(&memo(), Qt::Key_F3);
  EXPECT_EQ(dialogs.beeps, 1) << "F3 with no last search";
}
