// "Перейти к строке...", "Перейти к парному тегу" and the status bar's caret field on the
// running window.
#include "app/navigation_commands.h"

#include <QLabel>
#include <QStatusBar>
#include <QTextBlock>

#include "app/caret_status.h"
#include "edit_view_fixture.h"

#include <QApplication>

using namespace tagloom;

namespace {

class NavigationTest : public tagloom::testing::EditViewTest {
 protected:
  void SetUp() override {
    EditViewTest::SetUp();
    QApplication::setActiveWindow(&form());  // for the shortcuts
  }
  // The tests leave edited text behind; clearing the mark lets the window close with nothing to
  // save.
  void TearDown() override { form().setModified(false); }
  int line() { return memo().textCursor().blockNumber() + 1; }
  QString caretField() { return form().widgets().CaretPanel->text(); }
};

}  // namespace

TEST_F(NavigationTest, GoToLineAsksWithinThePageAndPutsTheCaretAtTheLinesStart) {
  // The lines start at offsets 0, 4, 8 and 14.
  memo().setPlainText("one\ntwo\nthree\nfour");  // no break after the last line
  caretAt(5);
  dialogs.lineNumbers = {4, 2, std::nullopt, 99};
  choose("gotoLine1");
  ASSERT_EQ(dialogs.lineQuestions.size(), 1);
  EXPECT_EQ(dialogs.lineQuestions[0].title, "Перейти к строке");
  EXPECT_EQ(dialogs.lineQuestions[0].current, 2);
  EXPECT_EQ(dialogs.lineQuestions[0].last, 4);
  EXPECT_EQ(selection(), (std::pair{14, 14})) << "the start of the last line";

  QTest::keyClick(&memo(), Qt::Key_G, Qt::ControlModifier);  // Ctrl+G
  EXPECT_EQ(selection(), (std::pair{4, 4}));
  EXPECT_EQ(dialogs.lineQuestions.last().current, 4);

  choose("gotoLine1");  // cancelled
  EXPECT_EQ(selection(), (std::pair{4, 4}));
  choose("gotoLine1");  // past the end: the last line
  EXPECT_EQ(line(), 4);
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(NavigationTest, PairedTagGoesToThePartnerAndBackAndBeepsWithoutOne) {
  const QString page = "<ul>\n  <li>one</li>\n  <li>two <br> three</li>\n</ul>\n";
  memo().setPlainText(page);
  const int secondItem = int(page.indexOf("<li>two"));
  // Two past "<" is inside the name "li", not at its start.
  caretAt(secondItem + 2);
  choose("pairTag1");
  const int partner = int(page.lastIndexOf("</li>"));
  // Past "</", so the caret stands before the partner's name.
  EXPECT_EQ(selection(), (std::pair{partner + 2, partner + 2})) << "at the partner's name";
  QTest::keyClick(&memo(), Qt::Key_M, Qt::ControlModifier);  // Ctrl+M, back again
  // The way back also ends at the start of the name, one past "<", not at the offset the caret
  // first had.
  EXPECT_EQ(selection(), (std::pair{secondItem + 1, secondItem + 1}));
  EXPECT_EQ(dialogs.beeps, 0);

  caretAt(int(page.indexOf("<br>")) + 2);
  choose("pairTag1");
  EXPECT_EQ(dialogs.beeps, 1) << "a void element has no partner";
  caretAt(int(page.indexOf("one")));
  choose("pairTag1");
  EXPECT_EQ(dialogs.beeps, 2) << "the caret in text";
}

TEST_F(NavigationTest, TheCaretFieldFollowsTheCaretAfterTheFourPanels) {
  // After the four panels and the encoding's short name; the fourth panel stays empty.
  QStatusBar& bar = *form().widgets().StatusBar1;
  // Direct children only, so a label nested inside another widget of the bar is not counted as a
  // field.
  QList<QLabel*> fields = bar.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
  // findChildren() does not promise the order on screen, so the labels are sorted by position
  // before they are indexed.
  std::sort(fields.begin(), fields.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
  ASSERT_EQ(fields.size(), 6);
  EXPECT_EQ(fields[4]->objectName(), "EncodingPanel");
  EXPECT_EQ(fields[5], form().widgets().CaretPanel);
  EXPECT_EQ(form().statusText(3), "");
  form().resize(1000, form().height());
  QTest::qWait(0);
  EXPECT_GE(fields[5]->width(), fields[5]->sizeHint().width()) << "room for the whole text";

  memo().setPlainText("<p>\n\tКириллица 😀 и\n");
  caretAt(0);
  EXPECT_EQ(caretField(), "Стр 1, Стлб 1");
  caretAt(5);  // after the tab
  EXPECT_EQ(caretField(), "Стр 2, Стлб 2") << "a tab is one column";
  caretAt(4 + 1 + 9 + 1 + 2);  // after the emoji, which takes two positions
  EXPECT_EQ(caretField(), "Стр 2, Стлб 13") << "a character outside the basic plane is one";
  memo().moveCursor(QTextCursor::End);
  EXPECT_EQ(caretField(), "Стр 3, Стлб 1") << "the empty line after the final break";
  selectRange(1, 8);
  EXPECT_EQ(caretField(), "Стр 2, Стлб 5, выделено 7");
  selectRange(8, 1);
  EXPECT_EQ(caretField(), "Стр 1, Стлб 2, выделено 7");
  QTest::keyClicks(&memo(), "x");
  EXPECT_EQ(caretField(), "Стр 1, Стлб 3") << "typing replaced the selection";
}
