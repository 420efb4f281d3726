/*
 * Tests the four analysis pages (table, text, links, tags) in the running application, by clicking
 * its buttons and by calling AnalysisViews directly. Each test writes its page into a temporary
 * folder or uses the sample page, points the views at it, runs an analysis and compares the
 * listings, the tree and the report labels. A listing is filled only while its page is shown, so
 * the tests call showPage() before they read one. Errors raised in a click or an edit are looked
 * for in dialogs.errors, those of a direct call as exceptions.
 */
#include "analysis/analysis_views.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "running_app.h"
#include "analysis/line_view.h"
#include "app/application.h"
#include "base/cp1251.h"
#include "base/errors.h"
#include "app/main_window.h"
#include "markup/source_editor.h"

using namespace tagloom;

namespace {

// A prefix for startsWith(): the last digits of the time differ from run to run and are left out.
const QString kReportOfNone = "0 признаков обработано в течение: 00:00:0";

// Adds to the running application's fixture the writing of pages and the reading of the tree. The
// working folder belongs to the whole process, so it is noted before the test's body and put back
// after it.
class AnalysisViewsTest : public tagloom::testing::RunningAppTest<> {
 protected:
  QString workingFolder = QDir::currentPath();

  void TearDown() override {
    // The application goes first, while the folder it ran in is still the current one.
    app.reset();
    QDir::setCurrent(workingFolder);
  }
  // Writes a page in Windows-1251, as pages are stored.
  QString writePage(const QString& name, const QString& text) {
    QByteArray bytes;
    // The result of encode() is dereferenced unchecked, so a test's text may hold only characters
    // that Windows-1251 has.
    for (QChar c : text) bytes += char(*cp1251::encode(c.unicode()));
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // The file is closed, and so written out, when f goes out of scope; the caller gets a path
    // whose page is complete.
    return f.fileName();
  }
  // A page that exists but cannot be read. On Linux a read of the process's memory file from
  // offset 0 fails, for root too, whom a file without read permission would not stop.
  QString unreadablePage() {
    QString link = dir.filePath("unreadable.htm");
    EXPECT_TRUE(QFile::link("/proc/self/mem", link));
    return link;
  }
  // Shows an analysis page, as a click on its tab does.
  static void showPage(TForm1& form, QWidget* sheet) { form.widgets().PageControl2->setCurrentWidget(sheet); }
  // The texts of the tree's nodes under parent, as the view reads them from its model.
  static QStringList texts(QTreeView* tree, const QModelIndex& parent = {}) {
    QStringList texts;
    const QAbstractItemModel* model = tree->model();
    for (int i = 0; i < model->rowCount(parent); ++i)
      texts << model->index(i, 0, parent).data().toString();
    return texts;
  }
  static QModelIndex topLevel(QTreeView* tree, int row) { return tree->model()->index(row, 0); }
  static int topLevelCount(QTreeView* tree) { return tree->model()->rowCount(); }
};

// Has what each analysis looks for: a row with an attribute and two cells (three items in the
// table's report), an entity that the table keeps as written and the text decodes, and one link
// without quotes.
const QString kPage =
    "<table><tr class=a><th>Имя</th><td>1 &amp; 2</td></tr></table>\r\n"
    "<a href=http://x.org>x</a>";

}  // namespace

// Goes through the four pages by their buttons and checks that a click fills its own page and
// leaves the others alone.
TEST_F(AnalysisViewsTest, EachButtonFillsItsOwnPage) {
  TForm1& form = start();
  ASSERT_NE(form.findChild<AnalysisViews*>(), nullptr);
  AnalysisViews& views = *form.findChild<AnalysisViews*>();
  EXPECT_EQ(views.fileName(), "data/sample.htm");
  views.setFileName(writePage("page.htm", kPage));

  showPage(form, form.widgets().TabSheet12);
  QTest::mouseClick(form.widgets().btnProcessTable, Qt::LeftButton);
  // The tree's top level has only the row; its cells are the row's children, named by their text.
  EXPECT_EQ(texts(form.widgets().JvTreeView1), QStringList{"TR"});
  EXPECT_EQ(texts(form.widgets().JvTreeView1, topLevel(form.widgets().JvTreeView1, 0)),
            (QStringList{"Имя", "1 &amp; 2"}));
  EXPECT_EQ(form.widgets().JvDisplayMemo1->toPlainText(),
            "TR\n<th>Имя</th><td>1 &amp; 2</td>\nAttributes=class=a\nTH\nИмя\nTD\n1 &amp; 2");
  // Three items: TR, TH and TD. The enclosing table tag is not counted, and the comparison stops
  // before the seconds, which vary.
  EXPECT_TRUE(form.widgets().TableReport->text().startsWith("3 признаков обработано в течение: 00:00:"))
      << form.widgets().TableReport->text().toStdString();
  showPage(form, form.widgets().TabSheet10);
  EXPECT_EQ(form.widgets().JvDisplayMemo3->toPlainText(), "") << "the other pages wait for their button";
  EXPECT_EQ(form.widgets().URLReport->text(), "");

  QTest::mouseClick(form.widgets().btnProcessURL, Qt::LeftButton);
  EXPECT_EQ(form.widgets().JvDisplayMemo3->toPlainText(), "http://x.org");
  EXPECT_TRUE(form.widgets().URLReport->text().startsWith("1 признаков"))
      << form.widgets().URLReport->text().toStdString();

  showPage(form, form.widgets().TabSheet9);
  QTest::mouseClick(form.widgets().btnProcessHTML2Text, Qt::LeftButton);
  EXPECT_EQ(form.widgets().JvDisplayMemo2->toPlainText(), "Имя 1 & 2 \n x ");

  showPage(form, form.widgets().TabSheet11);
  QTest::mouseClick(form.widgets().btnProcessTags, Qt::LeftButton);
  EXPECT_TRUE(form.widgets().JvDisplayMemo4->toPlainText().startsWith(
      "<table>\n<tr class=a>\nAttributes:\nclass=a\n<th>\n</th>"));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is gone";
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

// The views' first file name, data/sample.htm, is relative, so the working folder is moved to
// where it resolves; TearDown() moves it back.
TEST_F(AnalysisViewsTest, TheEditorsChangeRefreshesEveryPageFromTheSamplePage) {
  QDir::setCurrent(TAGLOOM_TEST_DATA "/../..");  // where data/sample.htm lives
  TForm1& form = start();
  // One edit sets off all four analyses. They read the file, not the editor, so the inserted words
  // must not turn up in the text listing below.
  form.widgets().Memo1->insertPlainText("<p>not analysed: the views read the file</p>");
  for (QLabel* report : {form.widgets().TableReport, form.widgets().TextReport, form.widgets().URLReport, form.widgets().TagsReport})
    EXPECT_FALSE(report->text().startsWith("0 ")) << report->text().toStdString();
  // The editor's page is the current one; each analysis page is filled when it is shown.
  EXPECT_EQ(form.widgets().JvDisplayMemo4->toPlainText(), "");
  showPage(form, form.widgets().TabSheet12);
  EXPECT_GT(topLevelCount(form.widgets().JvTreeView1), 0);
  EXPECT_TRUE(form.widgets().JvDisplayMemo1->toPlainText().startsWith("TR\n"));
  showPage(form, form.widgets().TabSheet9);
  EXPECT_TRUE(form.widgets().JvDisplayMemo2->toPlainText().contains("Образец страницы"));
  EXPECT_FALSE(form.widgets().JvDisplayMemo2->toPlainText().contains("not analysed"));
  showPage(form, form.widgets().TabSheet10);
  EXPECT_TRUE(form.widgets().JvDisplayMemo3->toPlainText().contains("http://example.net/news"));
  showPage(form, form.widgets().TabSheet11);
  EXPECT_TRUE(form.widgets().JvDisplayMemo4->toPlainText().startsWith("<HTML>\n<HEAD>"));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

// A file that is not there counts as an empty page, not as an error: zero items in each report and
// no error box.
TEST_F(AnalysisViewsTest, AMissingPageEmptiesEveryViewWithACountOfZero) {
  TForm1& form = start();
  AnalysisViews& views = *form.findChild<AnalysisViews*>();
  const QList<QWidget*> sheets = {form.widgets().TabSheet12, form.widgets().TabSheet9, form.widgets().TabSheet10,
                                  form.widgets().TabSheet11};
  views.setFileName(writePage("page.htm", kPage));
  views.runInButtonOrder();
  // Each page is shown once so that its listing is really filled, else the emptiness checked later
  // would prove nothing. The loop ends on the tags page, which therefore is the one on show during
  // the refresh.
  for (QWidget* sheet : sheets) showPage(form, sheet);
  ASSERT_GT(topLevelCount(form.widgets().JvTreeView1), 0);

  views.setFileName(dir.filePath("none.htm"));
  views.refreshSequence();  // while the tags page is shown
  EXPECT_EQ(form.widgets().JvDisplayMemo4->toPlainText(), "");
  for (QWidget* sheet : sheets) showPage(form, sheet);
  EXPECT_EQ(topLevelCount(form.widgets().JvTreeView1), 0);
  EXPECT_EQ(form.widgets().JvDisplayMemo2->toPlainText(), "");
  // A count of 0 lines also rules out a single blank line, which an empty plain text would not.
  for (LineView* memo : {form.widgets().JvDisplayMemo1, form.widgets().JvDisplayMemo3, form.widgets().JvDisplayMemo4})
    EXPECT_EQ(memo->lineCount(), 0) << memo->objectName().toStdString();
  for (QLabel* report : {form.widgets().TableReport, form.widgets().TextReport, form.widgets().URLReport, form.widgets().TagsReport})
    EXPECT_TRUE(report->text().startsWith(kReportOfNone)) << report->text().toStdString();
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

// Unlike a missing file, one that fails to be read is an error: thrown to a direct caller, shown
// in a box after a click or an edit.
TEST_F(AnalysisViewsTest, AnUnreadablePageShowsTheErrorAndRestoresTheWindow) {
  TForm1& form = start();
  AnalysisViews& views = *form.findChild<AnalysisViews*>();
  showPage(form, form.widgets().TabSheet12);
  views.setFileName(writePage("page.htm", kPage));
  // Fills the tree, so that its emptying can be seen later, and leaves a last run, whose handler
  // the next new file name is scanned with.
  views.runTable();
  ASSERT_GT(topLevelCount(form.widgets().JvTreeView1), 0);
  QString link = unreadablePage();
  EXPECT_THROW(views.setFileName(link), Error) << "the scan at once reads the file";

  // The link stays the views' file although setFileName() threw, as the message of this click
  // shows by naming it.
  QTest::mouseClick(form.widgets().btnProcessTable, Qt::LeftButton);
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors[0].startsWith("Cannot open file \"" + link + "\"."))
      << dialogs.errors[0].toStdString();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(topLevelCount(form.widgets().JvTreeView1), 0) << "emptied before the file was read";

  // In the refresh sequence the first failure ends it: one error box, not four.
  form.widgets().Memo1->insertPlainText("x");
  // One box from the click and one from the edit; had each of the four runs reported its own
  // failure, there would be five.
  EXPECT_EQ(dialogs.errors.size(), 2);
}

// A new file name is scanned at once by the handler of the last run, and that scan adds to the
// listing instead of starting it afresh. An explicit run empties the listing first.
TEST_F(AnalysisViewsTest, ANewFileIsScannedAtOnceWithTheLastRunsHandler) {
  TForm1& form = start();
  AnalysisViews& views = *form.findChild<AnalysisViews*>();
  showPage(form, form.widgets().TabSheet11);
  views.setFileName(writePage("one.htm", "<b>1</b>"));
  // Which analysis comes last matters here: the scan that the next setFileName() makes feeds the
  // listing of that one.
  views.refreshSequence();  // the tags run is the last
  EXPECT_EQ(form.widgets().JvDisplayMemo4->toPlainText(), "<b>\n</b>");

  views.setFileName(writePage("two.htm", "<i>2</i>"));
  // The lines of one.htm are still there, with those of two.htm after them.
  EXPECT_EQ(form.widgets().JvDisplayMemo4->toPlainText(), "<b>\n</b>\n<i>\n</i>");
  views.setFileName(dir.filePath("two.htm"));  // the same name: no scan
  EXPECT_EQ(form.widgets().JvDisplayMemo4->toPlainText(), "<b>\n</b>\n<i>\n</i>");

  views.runInButtonOrder();
  // The run has dropped both the lines of one.htm and the scan's own, and lists two.htm once.
  EXPECT_EQ(form.widgets().JvDisplayMemo4->toPlainText(), "<i>\n</i>");
  showPage(form, form.widgets().TabSheet9);
  EXPECT_EQ(form.widgets().JvDisplayMemo2->toPlainText(), "2 ");
}

// Opening a page through the menu moves the views to that file and runs all four analyses with no
// button pressed.
TEST_F(AnalysisViewsTest, OpenPointsTheScannerAtTheFileAndRunsTheFourAnalyses) {
  TForm1& form = start();
  showPage(form, form.widgets().TabSheet10);
  QString page = writePage("page.htm", kPage);
  // The answer for the file dialog is queued before the action is triggered, since the dialog asks
  // for it during trigger().
  dialogs.files.push_back({page});
  form.action("open1")->trigger();
  EXPECT_EQ(form.findChild<AnalysisViews*>()->fileName(), page);
  EXPECT_EQ(form.widgets().JvDisplayMemo3->toPlainText(), "http://x.org");
  for (QLabel* report : {form.widgets().TableReport, form.widgets().TextReport, form.widgets().URLReport, form.widgets().TagsReport})
    EXPECT_FALSE(report->text().isEmpty());
  EXPECT_TRUE(form.widgets().TableReport->text().startsWith("3 ")) << form.widgets().TableReport->text().toStdString();
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

// The label beside each report shows the file's short name, with the full path as its tooltip. It
// belongs to the results on the page, so it changes when that page is run, not when the views get
// another file.
TEST_F(AnalysisViewsTest, EachBottomBarNamesTheFileItsPageShows) {
  TForm1& form = start();
  AnalysisViews& views = *form.findChild<AnalysisViews*>();
  const QString first = writePage("first.htm", kPage);
  dialogs.files.push_back({first});
  form.action("open1")->trigger();
  const QList<QLabel*> reports = {form.widgets().TableReport, form.widgets().TextReport,
                                  form.widgets().URLReport, form.widgets().TagsReport};
  // The label is found by its name, the report's own with "File" added, among the children of the
  // bar they share.
  auto fileLabel = [](QLabel* report) {
    return report->parentWidget()->findChild<QLabel*>(report->objectName() + "File");
  };
  for (QLabel* report : reports) {
    QLabel* label = fileLabel(report);
    ASSERT_NE(label, nullptr) << report->objectName().toStdString();
    EXPECT_EQ(label->text(), "Файл: first.htm");
    EXPECT_EQ(label->toolTip(), first);
    EXPECT_EQ(label->parentWidget(), report->parentWidget()) << "beside the report";
  }
  views.setFileName(writePage("second.htm", kPage));
  // Only the links are run on the second file, so only their bar may change its name.
  views.runLinks();
  EXPECT_EQ(fileLabel(form.widgets().URLReport)->text(), "Файл: second.htm");
  EXPECT_EQ(fileLabel(form.widgets().TableReport)->text(), "Файл: first.htm")
      << "a page not run again still shows the first file's results";
}

// Tells a skipped run from a failed one by the report: an unchanged file leaves it as it was, time
// included, and a failed read leaves it empty.
TEST_F(AnalysisViewsTest, AFailedRunClearsItsReportAndASkippedRunKeepsTheShownOne) {
  TForm1& form = start();
  AnalysisViews& views = *form.findChild<AnalysisViews*>();
  views.results().settleTime = std::chrono::nanoseconds(0);  // trust the fresh file's stamp
  showPage(form, form.widgets().TabSheet11);
  // Large enough that its scan takes a measurable time.
  QString tags;
  // Opening and closing tags are counted apart, so 200000 elements make 400000 items.
  for (int i = 0; i < 200000; ++i) tags += "<b>слово</b> ";
  const QString page = writePage("page.htm", tags);
  views.setFileName(page);
  views.runTags();
  const QString report = form.widgets().TagsReport->text();
  ASSERT_TRUE(report.startsWith("400000 ")) << report.toStdString();
  // The time is what gives a second scan away: if it were zero, a repeated scan could produce the
  // same report and the comparison below would not notice.
  ASSERT_FALSE(report.endsWith("00:00:00.000")) << "the scan took a measurable time";

  views.runTags();  // the file did not change: nothing is scanned
  EXPECT_EQ(form.widgets().TagsReport->text(), report);

  // The path stays the same and only what it leads to changes, so the run has to look at the file
  // again rather than go by its name. The page is removed first because a link cannot be made over
  // an existing file.
  QFile::remove(page);
  ASSERT_TRUE(QFile::link("/proc/self/mem", page));
  EXPECT_THROW(views.runTags(), Error);
  EXPECT_EQ(form.widgets().TagsReport->text(), "");
}

// Uses the tags listing as a person would, with mouse, keys and clipboard, on a page far longer
// than the view.
TEST_F(AnalysisViewsTest, TheTagsListingIsALineViewToSelectCopyAndScroll) {
  TForm1& form = start();
  AnalysisViews& views = *form.findChild<AnalysisViews*>();
  QString page;
  for (int i = 0; i < 300; ++i) page += QString("<p id=%1>ёж</p>\r\n").arg(i);
  views.setFileName(writePage("page.htm", page));
  showPage(form, form.widgets().TabSheet11);
  QTest::mouseClick(form.widgets().btnProcessTags, Qt::LeftButton);
  LineView* view = form.widgets().JvDisplayMemo4;
  EXPECT_EQ(view->objectName(), "JvDisplayMemo4");
  // Each paragraph gives four lines: the opening tag, "Attributes:", the attribute and the closing
  // tag. That makes 1200 lines with 1199 breaks between them.
  ASSERT_EQ(view->lineCount(), 300 * 4);
  EXPECT_EQ(view->line(0), u"<p id=0>");
  EXPECT_EQ(view->toPlainText().count('\n'), 300 * 4 - 1);

  // The window active, as when a person works in it: the Edit menu's keys are live, and
  // the listing with the focus must keep Ctrl+C and Ctrl+A for itself.
  form.widgets().Memo1->setPlainText("the editor's text");
  // With text selected in the editor, a Ctrl+C that went to the Edit menu would put that text on
  // the clipboard and fail the check.
  form.widgets().Memo1->selectAll();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  view->setFocus();
  // Lines are taken to be one line spacing high, and row() aims at the middle of one. This holds
  // only while the view is at the top, so the clicks come before the scrolling.
  const int height = view->fontMetrics().lineSpacing();
  // From the start of line 1 to past the end of line 3.
  auto row = [&](int line, int x) { return QPoint(x, line * height + height / 2); };
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row(1, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, row(3, 200));
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Attributes:\nid=0\n</p>");
  QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), view->toPlainText());
  EXPECT_EQ(form.widgets().Memo1->textCursor().selectedText(), "the editor's text");

  QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
  // Whole lines that fit in the view. The first visible line plus these reaches exactly the line
  // count when the view is scrolled to its end.
  const int inView = view->viewport()->height() / height;
  EXPECT_EQ(view->firstVisibleLine() + inView, view->lineCount()) << "the last line shows";
  EXPECT_EQ(view->line(view->lineCount() - 1), u"</p>");
}

// Checks the shape of the tree's model: a cell outside any row stands at the top level, the others
// under their rows. A second run must then replace the whole tree.
TEST_F(AnalysisViewsTest, TheTreeShowsLoneCellsAtTheTopAndEachRowsCellsUnderIt) {
  TForm1& form = start();
  AnalysisViews& views = *form.findChild<AnalysisViews*>();
  // Checks the model's indexes, parents and counts at every reset.
  QAbstractItemModelTester tester(form.widgets().JvTreeView1->model(),
                                  QAbstractItemModelTester::FailureReportingMode::Fatal);
  showPage(form, form.widgets().TabSheet12);
  views.setFileName(writePage(
      "page.htm", "<td>один</td><table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>"));
  views.runTable();
  EXPECT_EQ(texts(form.widgets().JvTreeView1), (QStringList{"один", "TR", "TR"}));
  EXPECT_EQ(texts(form.widgets().JvTreeView1, topLevel(form.widgets().JvTreeView1, 0)), QStringList{});
  EXPECT_EQ(texts(form.widgets().JvTreeView1, topLevel(form.widgets().JvTreeView1, 1)), (QStringList{"a", "b"}));
  EXPECT_EQ(texts(form.widgets().JvTreeView1, topLevel(form.widgets().JvTreeView1, 2)), QStringList{"c"});
  // The second cell of the first row, "b"; the lone cell has top-level place 0, so that row is at
  // 1.
  const QModelIndex cell = form.widgets().JvTreeView1->model()->index(1, 0, topLevel(form.widgets().JvTreeView1, 1));
  EXPECT_EQ(cell.parent(), topLevel(form.widgets().JvTreeView1, 1));
  EXPECT_EQ(form.widgets().JvTreeView1->model()->rowCount(cell), 0);

  // With the focus in an active window, Ctrl+C copies the current node, not the editor's
  // selection.
  form.widgets().Memo1->setPlainText("the editor's text");
  QTextCursor part = form.widgets().Memo1->textCursor();
  // Positions 4 to 10 cover the word "editor". Only a part is selected, so a Ctrl+A that reached
  // the editor would widen the selection and be noticed.
  part.setPosition(4);
  part.setPosition(10, QTextCursor::KeepAnchor);
  form.widgets().Memo1->setTextCursor(part);
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  form.widgets().JvTreeView1->setFocus();
  form.widgets().JvTreeView1->setCurrentIndex(cell);
  // A known text on the clipboard shows up a copy that did nothing.
  QGuiApplication::clipboard()->setText("before");
  QTest::keyClick(form.widgets().JvTreeView1, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "b");
  QTest::keyClick(form.widgets().JvTreeView1, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(form.widgets().Memo1->textCursor().selectedText(), "editor");

  // The page is rewritten under the same name, which setFileName() does not scan; the run itself
  // must see that the file has changed.
  views.setFileName(writePage("page.htm", "<tr><td>x</td></tr>"));
  views.runTable();
  EXPECT_EQ(texts(form.widgets().JvTreeView1), QStringList{"TR"});
  EXPECT_EQ(texts(form.widgets().JvTreeView1, topLevel(form.widgets().JvTreeView1, 0)), QStringList{"x"});
}

// Triggers the menu's actions directly, for all four listings although only the text page is on
// show: each action must work on its own listing, not on the visible one or the editor.
TEST_F(AnalysisViewsTest, EachListingsRightClickMenuCopiesAndSelectsAllOfIt) {
  TForm1& form = start();
  AnalysisViews& views = *form.findChild<AnalysisViews*>();
  views.setFileName(writePage("page.htm", kPage));
  showPage(form, form.widgets().TabSheet9);
  views.runText();
  form.widgets().Memo1->setPlainText("the editor's own text");
  form.widgets().Memo1->selectAll();
  for (LineView* view :
       {form.widgets().JvDisplayMemo1, form.widgets().JvDisplayMemo2, form.widgets().JvDisplayMemo3, form.widgets().JvDisplayMemo4}) {
    SCOPED_TRACE(view->objectName().toStdString());
    EXPECT_EQ(view->contextMenuPolicy(), Qt::ActionsContextMenu);
    const QList<QAction*> actions = view->actions();
    ASSERT_EQ(actions.size(), 2);
    // Qt's menus show what follows the tab as the shortcut, so the keys are part of the text
    // compared.
    EXPECT_EQ(actions[0]->text(), form.action("copy1")->text() + "\tCtrl+C");
    EXPECT_EQ(actions[1]->text(), form.action("selectAll1")->text() + "\tCtrl+A");
    view->setPlainText("первая\nвторая");
    // Each listing gets the same two lines, so without this reset the copy from the pass before
    // would satisfy the check.
    QGuiApplication::clipboard()->setText("before");
    actions[1]->trigger();
    actions[0]->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "первая\nвторая");
  }
  EXPECT_EQ(form.widgets().Memo1->textCursor().selectedText(), "the editor's own text");
}
