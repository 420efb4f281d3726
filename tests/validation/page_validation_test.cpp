// "Проверить разметку" (F7) on the running window: the panel, the jump, results of a text
// that has changed since, and the marks while typing.
#include "validation/page_validation.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include "app/caret_status.h"
#include "app/main_window.h"
#include "markup/line_number_margin.h"
#include "markup/source_editor.h"
#include "running_app.h"
#include "settings/options_dialog.h"
#include "validation/plain_tip.h"
#include "validation/problems_panel.h"

using namespace tagloom;

namespace {

constexpr int kWaitMs = 30000;  // a check of a small page, on a machine however busy

QString page(const char* name) {
  QFile f(QString(TAGLOOM_TEST_DATA) + "/validation/" + name);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  return QString::fromUtf8(f.readAll());
}

class PageValidationTest : public tagloom::testing::RunningAppTest<> {
 protected:
  void SetUp() override {
    start();
    QApplication::setActiveWindow(&form());  // for the shortcuts
  }
  void TearDown() override {
    if (app) form().setModified(false);
  }

  TForm1& form() { return app->Form1(); }
  SourceEditor& memo() { return *form().widgets().Memo1; }
  void caretAt(int position) {
    QTextCursor c = memo().textCursor();
    c.setPosition(position);
    memo().setTextCursor(c);
  }

  validation::ProblemsPanel& panel() {
    return *form().findChild<validation::ProblemsPanel*>("ValidationPanel");
  }
  QTreeView& rows() { return panel().rows(); }
  QString cell(int row, int column) { return rows().model()->index(row, column).data().toString(); }
  QString caret() { return caretStatusText(memo().textCursor()); }
  void pressF7() { QTest::keyClick(&memo(), Qt::Key_F7); }
  void waitForRows(int count) { QTRY_COMPARE_WITH_TIMEOUT(panel().rowCount(), count, kWaitMs); }
};

}  // namespace

TEST_F(PageValidationTest, CommandStandsAfterCheckPageInTheMenuAndTheToolBar) {
  const QList<QAction*> file = form().menu("file1")->actions();
  const qsizetype check = file.indexOf(form().action("check1"));
  ASSERT_GE(check, 0);
  ASSERT_LT(check + 1, file.size());
  EXPECT_EQ(file[check + 1], form().action("validate1"));
  EXPECT_EQ(form().action("validate1")->text(), "Проверить разметку");
  EXPECT_EQ(form().action("validate1")->shortcut(), QKeySequence(Qt::Key_F7));

  const QList<QAction*> buttons = form().widgets().ToolBar1->actions();
  const qsizetype checkButton = buttons.indexOf(form().action("ToolButton24"));
  ASSERT_GE(checkButton, 0);
  EXPECT_EQ(buttons.value(checkButton + 1), form().action("ToolButton32"));
  EXPECT_EQ(form().action("ToolButton32")->toolTip(), "Проверить разметку");
}

// F7 on a page never saved: the problems of the editor's text with their places; Enter
// and a double click put the caret on a problem and give the editor the focus; Escape
// and the close button hide the panel.
TEST_F(PageValidationTest, FSevenListsTheProblemsAndEachRowJumpsToItsPlace) {
  memo().setPlainText(page("faults-utf8.htm"));
  EXPECT_TRUE(panel().isHidden());
  pressF7();
  EXPECT_TRUE(panel().isVisible());
  waitForRows(18);
  EXPECT_EQ(panel().summary(), "Найдено проблем: 18");
  EXPECT_EQ(QStringList({cell(0, 0), cell(0, 1), cell(0, 2), cell(0, 3)}),
            QStringList({"предупреждение", "8", "20", "закрывающий тег </b> не на своём месте"}));
  EXPECT_EQ(cell(15, 0), "замечание");
  QTRY_VERIFY(rows().hasFocus());

  // Enter on the fifth row: the id used twice, after Cyrillic and a tab.
  for (int i = 0; i < 4; ++i) QTest::keyClick(&rows(), Qt::Key_Down);
  QTest::keyClick(&rows(), Qt::Key_Return);
  EXPECT_EQ(caret(), "Стр 10, Стлб 24");
  EXPECT_TRUE(memo().hasFocus());
  EXPECT_EQ(memo().textCursor().block().text().mid(23, 3), "<p ");

  // A double click on the <blink> row, after a tab.
  const QModelIndex blink = rows().model()->index(8, 3);
  ASSERT_EQ(blink.data().toString(), "<blink> — нестандартный элемент");
  rows().scrollTo(blink);
  const QPoint at = rows().visualRect(blink).center();
  // A double click is a click and then the second press.
  QTest::mouseClick(rows().viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(rows().viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(caret(), "Стр 14, Стлб 16");
  EXPECT_TRUE(memo().hasFocus());

  rows().setFocus();
  QTest::keyClick(&rows(), Qt::Key_Escape);
  EXPECT_TRUE(panel().isHidden());
  EXPECT_TRUE(memo().hasFocus());

  pressF7();
  EXPECT_TRUE(panel().isVisible());
  waitForRows(18);
  panel().findChild<QToolButton*>("ValidationClose")->click();
  EXPECT_TRUE(panel().isHidden());
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(PageValidationTest, CleanPageSaysNoErrorsWereFound) {
  memo().setPlainText(page("clean.htm"));
  pressF7();
  QTRY_COMPARE_WITH_TIMEOUT(panel().summary(), QString("Ошибок не найдено"), kWaitMs);
  EXPECT_EQ(panel().rowCount(), 0);
  EXPECT_TRUE(rows().isHidden());
}

// The text changes while it is being checked: that result is never shown against the
// lines of the new text, whose own result follows.
TEST_F(PageValidationTest, ResultOfAChangedTextIsDroppedAndTheNewTextIsChecked) {
  memo().setPlainText(page("faults-utf8.htm"));
  pressF7();
  // Before the result can come back (it is delivered by the event loop): a line at the top.
  QTextCursor top(memo().document());
  top.insertText("\n");
  waitForRows(18);
  EXPECT_EQ(cell(0, 1), "9") << "the first problem, one line lower";
  EXPECT_FALSE(panel().isStale());
}

// Rows shown for a text that has changed since stay to be read, marked stale, and jump
// nowhere.
TEST_F(PageValidationTest, RowsOfAnOlderTextAreMarkedStaleAndDoNotJump) {
  memo().setPlainText(page("faults-utf8.htm"));
  pressF7();
  waitForRows(18);
  memo().setFocus();
  caretAt(0);
  QTest::keyClick(&memo(), Qt::Key_X);
  EXPECT_TRUE(panel().isStale());
  EXPECT_EQ(panel().summary(), "Текст изменён после проверки");
  EXPECT_EQ(panel().rowCount(), 18);
  rows().setFocus();
  rows().setCurrentIndex(rows().model()->index(3, 0));
  QTest::keyClick(&rows(), Qt::Key_Return);
  EXPECT_EQ(caret(), "Стр 1, Стлб 2") << "the caret stays where it was";

  pressF7();  // checks the text as it is now
  QTRY_VERIFY_WITH_TIMEOUT(!panel().isStale() && panel().rowCount() > 0, kWaitMs);
}

// "Проверять при наборе": after a pause in typing the lines with problems are marked in
// the margin, with their messages as tooltips; a change that moves lines drops the marks
// until the next check; the switch is stored.
TEST_F(PageValidationTest, WhileTypingTheMarginMarksTheLinesWithProblems) {
  LineNumberMargin& margin = memo().lineNumbers();
  QCheckBox& whileTyping = *app->Options().CheckBox6;
  EXPECT_FALSE(whileTyping.isChecked()) << "off by default";
  memo().setPlainText(page("faults-utf8.htm"));
  whileTyping.click();
  QTRY_VERIFY_WITH_TIMEOUT(!margin.marks().isEmpty(), kWaitMs);
  EXPECT_EQ(margin.marks().keys(), (QList<int>{8, 9, 10, 11, 12, 14, 16, 17, 18, 20}));
  // Shown as they stand, not taken for markup.
  EXPECT_EQ(margin.marks().value(9),
            validation::plainTip("<img>: в адресе есть символы, которые надо экранировать\n"
                                 "<img>: нет атрибута «alt»"));
  EXPECT_TRUE(margin.marks().value(9).contains("&lt;img&gt;: нет атрибута «alt»"));
  EXPECT_TRUE(panel().isHidden()) << "the panel waits for F7";

  // A new line at the top moves every line: the marks go, and come back one lower.
  memo().setFocus();
  caretAt(0);
  QTest::keyClick(&memo(), Qt::Key_Return);
  EXPECT_TRUE(margin.marks().isEmpty());
  QTRY_VERIFY_WITH_TIMEOUT(!margin.marks().isEmpty(), kWaitMs);
  EXPECT_EQ(margin.marks().firstKey(), 9);

  // F7 shows the result the pause already made.
  pressF7();
  EXPECT_EQ(panel().rowCount(), 18);

  whileTyping.click();
  EXPECT_TRUE(margin.marks().isEmpty());
  whileTyping.click();
  app.reset();
  QFile settings(dir.filePath("Settings.ini"));
  ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
  EXPECT_TRUE(settings.readAll().contains("\nValidate_While_Typing=1\n"));
}
