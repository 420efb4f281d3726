/*
 * Runs the whole program through the fixture's start(), which hands back the main form, and checks
 * what a user would see: title, status fields, enabled commands, menus and layout. A typical test
 * writes a page into the fixture's folder, starts the program with that page as argument, acts on
 * the editor or the form, and reads the form's state back. A periodic refresh updates command
 * states, so tests call Timer1Timer() themselves, wait for its tick, or block it when the refresh
 * must not help. Messages land in the shared `dialogs` recorder, where an empty error list is
 * itself an expectation.
 */
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <functional>

#include "app/application.h"
#include "base/document_file.h"
#include "markup/source_editor.h"
#include "running_app.h"

using namespace tagloom;

namespace {

using MainWindowTest = tagloom::testing::RunningAppTest<>;

}  // namespace

TEST_F(MainWindowTest, StartsWithThePlaceholderDocument) {
  TForm1& form = start();
  EXPECT_EQ(form.windowTitle(), "Tagloom - Страница.html");
  EXPECT_EQ(form.CurrentFile(), "Страница.html");
  EXPECT_EQ(form.statusText(0), "Страница.html");
  EXPECT_EQ(form.widgets().Memo1->toPlainText(), "");
  EXPECT_FALSE(form.isModified());
  EXPECT_EQ(form.widgets().PageControl1->currentWidget(), form.widgets().TabSheet1);
  EXPECT_EQ(form.widgets().PageControl2->currentWidget(), form.widgets().TabSheet8);
  // Running the refresh by hand makes the disabled states below its result, without waiting for
  // the timer.
  form.Timer1Timer();
  for (const char* name : {"save1", "Print1", "properties1", "plink", "Pcolor"})
    EXPECT_FALSE(form.action(name)->isEnabled()) << name;
}

TEST_F(MainWindowTest, CommandLineOpensOnlyAnExistingFile) {
  // Each of the six bytes becomes one letter of "Привет", and each CR LF pair becomes a single
  // "\n" in the editor, which is why the expected texts below differ from what is written here.
  QString page = writeFile("page.htm", "<html>\r\n\xcf\xf0\xe8\xe2\xe5\xf2\r\n");
  // The relative case "page.htm" resolves against the process's current folder; the other
  // arguments are whole paths and do not depend on it.
  QDir::setCurrent(dir.path());
  struct Case {
    const char* name;
    QString argument;
    QString text, currentFile, caption;
  } cases[] = {
      {"existing file", page, "<html>\nПривет\n", page, "Tagloom - page.htm"},
      {"relative path stays relative", "page.htm", "<html>\nПривет\n", "page.htm",
       "Tagloom - page.htm"},
      {"missing", dir.filePath("none.htm"), "", "Страница.html", "Tagloom - Страница.html"},
      {"folder", dir.path(), "", "Страница.html", "Tagloom - Страница.html"},
  };
  // The program is started anew for each case, so the form has to be fetched inside the loop. The
  // second argument names no file and must leave no trace in any field.
  for (const auto& c : cases) {
    TForm1& form = start({c.argument, "ignored-second-argument"});
    EXPECT_EQ(form.widgets().Memo1->toPlainText(), c.text) << c.name;
    // The path is kept as it was typed, so "page.htm" stays relative here while the caption shows
    // the bare file name in both the whole and the relative case.
    EXPECT_EQ(form.CurrentFile(), c.currentFile) << c.name;
    EXPECT_EQ(form.statusText(0), c.currentFile) << c.name;
    EXPECT_EQ(form.windowTitle(), c.caption) << c.name;
    EXPECT_FALSE(form.isModified()) << c.name;
    form.Timer1Timer();
    // Printing needs a real file behind the page, so it follows the file name; Save stays off
    // because a freshly loaded page is unmodified.
    EXPECT_EQ(form.action("Print1")->isEnabled(), c.currentFile != "Страница.html") << c.name;
    EXPECT_FALSE(form.action("save1")->isEnabled()) << c.name;
  }
  // A missing path and a folder fall back to the placeholder silently; a message is expected only
  // for a file that exists but cannot be read, as in the test with /proc/self/mem.
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

// The placeholder's name doubles as the mark for "no file yet". A real file of that name is loaded
// into the editor, yet hasFile() stays false, and the commands that need a file stay disabled with
// it.
TEST_F(MainWindowTest, AFileNamedLikeThePlaceholderCountsAsNoFile) {
  writeFile("Страница.html", "<p>x</p>");
  QDir::setCurrent(dir.path());
  TForm1& form = start({"Страница.html"});
  EXPECT_EQ(form.widgets().Memo1->toPlainText(), "<p>x</p>");
  EXPECT_FALSE(form.hasFile());
  form.Timer1Timer();
  EXPECT_FALSE(form.action("Print1")->isEnabled());
  EXPECT_FALSE(form.action("properties1")->isEnabled());
}

TEST_F(MainWindowTest, AnUnreadableFileShowsTheErrorAndKeepsTheEmptyDocument) {
  // On Linux this path exists, so it is not treated as missing, but reading from its start fails
  // because nothing is mapped at address 0. That holds for root too, where a file with its
  // permissions removed would still be readable.
  TForm1& form = start({"/proc/self/mem"});
  // An ASSERT, since the next check indexes the first message.
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors[0].startsWith("Cannot open file \"/proc/self/mem\". "))
      << dialogs.errors[0].toStdString();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.CurrentFile(), "Страница.html");
  EXPECT_EQ(form.windowTitle(), "Tagloom - Страница.html");
  EXPECT_EQ(form.widgets().Memo1->toPlainText(), "");
}

TEST_F(MainWindowTest, RefreshShowsModifiedAndSelectionStatesWithin100ms) {
  TForm1& form = start();
  QTest::keyClicks(form.widgets().Memo1, "a");
  EXPECT_TRUE(form.isModified());
  // The interval is checked as a number because the waits below are looser than the 100 ms they
  // stand for.
  EXPECT_EQ(form.widgets().Timer1->interval(), 100);
  // The timer alone brings the states up to date; allow for a loaded machine.
  auto within = [](auto condition) { return QTest::qWaitFor(condition, 300); };
  // qWaitFor keeps the event loop turning while it polls, which is what lets the timer fire; 300
  // ms leaves room for three ticks.
  EXPECT_TRUE(within([&] { return form.statusText(2) == "Изменен"; }));
  EXPECT_TRUE(form.action("save1")->isEnabled());
  form.widgets().Memo1->selectAll();
  EXPECT_TRUE(within([&] { return form.action("plink")->isEnabled(); }));
  EXPECT_TRUE(form.action("Pcolor")->isEnabled());
  // textCursor() returns a copy, so clearing its selection changes nothing in the editor until the
  // cursor is set back.
  QTextCursor c = form.widgets().Memo1->textCursor();
  c.clearSelection();
  form.widgets().Memo1->setTextCursor(c);
  EXPECT_TRUE(within([&] { return !form.action("plink")->isEnabled(); }));
  form.setModified(false);
  EXPECT_TRUE(within([&] { return form.statusText(2).isEmpty(); }));
  EXPECT_TRUE(form.action("save1")->isEnabled()) << "the refresh never disables Save";
}

TEST_F(MainWindowTest, CtrlSRightAfterAChangeByAnyPathSavesIt) {
  // Each change is followed by Ctrl+S in the same event-loop turn, before the refresh's
  // tick could enable Save; the page on disk must then hold the editor's text.
  struct Case {
    // The change gets both the editor and the form, since some paths go through key presses and
    // others through the form's commands.
    const char* name;
    std::function<void(SourceEditor&, TForm1&)> change;
  } cases[] = {
      {"a typed key", [](SourceEditor& m, TForm1&) { QTest::keyClick(&m, Qt::Key_X); }},
      {"a paste",
       [](SourceEditor& m, TForm1&) {
         QApplication::clipboard()->setText("pasted");
         m.paste();
       }},
      {"a catalogue command", [](SourceEditor&, TForm1& f) { f.perform("N17Click"); }},
      {"an undo back past the save",
       [](SourceEditor& m, TForm1& f) {
         // The page "<p>a</p>" gains a letter, is saved, and loses the letter again. The text is
         // then back to what was opened but differs from the file on disk, so the page must count
         // as modified once more.
         QTest::keyClick(&m, Qt::Key_Y);
         f.runHandler("save1Click");
         // A failing ASSERT inside the lambda leaves only the lambda; the test itself goes on to
         // its own check of isModified().
         ASSERT_FALSE(f.isModified()) << "the first save";
         QTest::keyClick(&m, Qt::Key_Z, Qt::ControlModifier);
       }},
  };
  for (const Case& c : cases) {
    const QString page = writeFile("page.html", "<p>a</p>");
    TForm1& form = start({page});
    // With its signals blocked the timer cannot run the refresh, so Ctrl+S works below only if the
    // change itself enabled Save.
    form.widgets().Timer1->blockSignals(true);
    // Shortcuts are delivered to the active window, which a test run cannot count on getting from
    // the window system.
    QApplication::setActiveWindow(&form);
    SourceEditor& memo = *form.widgets().Memo1;
    c.change(memo, form);
    ASSERT_TRUE(form.isModified()) << c.name;
    // Taken before the save, so the file is compared with the text as it stood when Ctrl+S was
    // pressed.
    const QString changed = memo.toPlainText();
    QTest::keyClick(&memo, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(form.isModified()) << c.name;
    // The file holds encoded bytes, so it is decoded with the program's own reader before it is
    // compared with the editor's text.
    EXPECT_EQ(QString::fromStdU16String(docfile::pageFromBytes(bytesOf(page).toStdString()).text),
              changed)
        << c.name;
    EXPECT_TRUE(dialogs.errors.isEmpty()) << c.name;
  }
}

TEST_F(MainWindowTest, ShowingTheBrowserPageSwapsTheMenuAndSilencesEditorShortcuts) {
  TForm1& form = start();
  int saves = 0;
  // A counter stands in for the save handler, so each shortcut that gets through is seen as one
  // step.
  form.bind("save1Click", [&] { ++saves; });
  // A new page has Save disabled, and a disabled action ignores its shortcut. Without this line
  // the silence on the browser page would prove nothing.
  form.action("save1")->setEnabled(true);
  form.activateWindow();
  QApplication::setActiveWindow(&form);

  EXPECT_TRUE(form.widgets().JvMainMenu1->isVisible());
  EXPECT_FALSE(form.widgets().JvMainMenu2->isVisible());
  QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saves, 1);

  form.widgets().PageControl1->setCurrentWidget(form.widgets().TabSheet2);
  EXPECT_FALSE(form.widgets().JvMainMenu1->isVisible());
  EXPECT_TRUE(form.widgets().JvMainMenu2->isVisible());
  QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saves, 1) << "Ctrl+S must be dead on the browser page";

  // Going back must revive the shortcut: the count moves from 1 to 2, so the browser page silenced
  // it only while it was shown.
  form.widgets().PageControl1->setCurrentWidget(form.widgets().TabSheet1);
  EXPECT_TRUE(form.widgets().JvMainMenu1->isVisible());
  QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saves, 2);
}

TEST_F(MainWindowTest, LayoutHasTheDesignedControls) {
  TForm1& form = start();
  EXPECT_EQ(form.widgets().PageControl1->tabPosition(), QTabWidget::South);
  EXPECT_EQ(form.widgets().PageControl2->tabPosition(), QTabWidget::North);
  QStringList tabs;
  for (int i = 0; i < form.widgets().PageControl2->count(); ++i) tabs << form.widgets().PageControl2->tabText(i);
  EXPECT_EQ(tabs, (QStringList{"Исходный код", "Таблица", "Текст", "Ссылки", "Таги"}));
  EXPECT_EQ(form.widgets().PageControl1->tabText(0), "Редактор");
  EXPECT_EQ(form.widgets().PageControl1->tabText(1), "Обозреватель");
  // These two sizes, 33 and 29, return in view_commands_test.cpp as the space that hiding each bar
  // sets free; change them together.
  EXPECT_EQ(form.widgets().JvPanel1->width(), 33);
  EXPECT_EQ(form.widgets().ToolBar1->height(), 29);
  for (auto* b :
       {form.widgets().btnProcessTable, form.widgets().btnProcessHTML2Text, form.widgets().btnProcessURL, form.widgets().btnProcessTags})
    EXPECT_EQ(b->text(), "Обновить");
  EXPECT_EQ(form.widgets().JvTreeView1->height(), 177);
  EXPECT_EQ(form.widgets().TableSplitter->handleWidth(), 3);
  EXPECT_GE(form.widgets().StatusBar1->height(), 19);
  // The file panel is 450 wide where there is room (see the status bar's own test).
  int widths[4] = {450, 100, 70, 50};
  // Panels 1 to 3 have fixed widths. Panel 0 may shrink in a narrow window, so the loop leaves it
  // out and only its maximum is checked below.
  for (int i = 1; i < 4; ++i)
    EXPECT_EQ(form.widgets().StatusBar1->findChild<QLabel*>(QString("StatusPanel%1").arg(i))->width(),
              widths[i]);
  EXPECT_EQ(form.widgets().StatusBar1->findChild<QLabel*>("StatusPanel0")->maximumWidth(),
            widths[0]);
  auto* palette1 = form.widgets().JvPanel1->findChild<QToolButton*>("JvSpeedButton1");
  auto* palette2 = form.widgets().JvPanel1->findChild<QToolButton*>("JvSpeedButton2");
  ASSERT_TRUE(palette1 && palette2);
  // The 25-pixel button at x = 4 sits centred in the 33-pixel panel: 4 + 25 + 4. The first button
  // ends at 8 + 25 = 33, so the second, at 40, leaves a gap of 7.
  EXPECT_EQ(palette1->geometry(), QRect(4, 8, 25, 25));
  EXPECT_EQ(palette2->y(), 40);

  QStringList tips;
  // Separators are dropped so that the first eight tips are eight commands in a row.
  for (QAction* a : form.widgets().ToolBar1->actions())
    if (!a->toolTip().isEmpty() && !a->isSeparator()) tips << a->toolTip();
  EXPECT_EQ(tips.mid(0, 8), (QStringList{"Новый", "Открыть", "Сохранить", "Запустить страницу (F5)",
                                         "Проверить страницу (F6)", "Проверить разметку",
                                         "Отменить", "Поиск/замена"}));
  QStringList editorMenus, browserMenus;
  for (QAction* a : form.widgets().JvMainMenu1->actions()) editorMenus << a->text();
  for (QAction* a : form.widgets().JvMainMenu2->actions()) browserMenus << a->text();
  // Only the ends of the editor's bar are checked here; menu_table_test.cpp checks the order of
  // its top-level entries.
  EXPECT_EQ(editorMenus.first(), "Файл");
  EXPECT_EQ(editorMenus.last(), "Помощь");
  EXPECT_EQ(browserMenus, (QStringList{"Файл", "Навигация", "Вид", "Помощь"}));
  EXPECT_EQ(form.action("N71")->text(), "Выход");
  EXPECT_EQ(form.action("N36")->text(), "Вырезать");
  EXPECT_EQ(form.action("redo1")->shortcut(), QKeySequence("Ctrl+Alt+Z"));
}

TEST_F(MainWindowTest, TheStatusBarAtTheFirstStartSizeShowsEveryFieldWhole) {
  TForm1& form = start();
  // The width matters to the rest of the test. The panels' designed widths take 450 + 100 + 70 +
  // 50 = 670 of the 756 pixels, leaving 86 for the encoding and the caret field, so the file panel
  // has to give way.
  EXPECT_EQ(form.width(), 756) << "the first start's width";
  QDir().mkpath(path("a folder with a long name"));
  const QString page = writeFile("a folder with a long name/p1_tables.html", "<p>x</p>");
  form.PerformFileOpen(page);
  auto* status = form.widgets().StatusBar1;
  auto field = [&](const char* name) { return status->findChild<QLabel*>(name); };
  QLabel* file = field("StatusPanel0");
  QLabel* caret = form.widgets().CaretPanel;
  QLabel* encoding = field("EncodingPanel");
  // Until the caret field is laid out its width says nothing, so the measuring waits for it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return caret->isVisible() && caret->width() > 0; }));
  QCoreApplication::processEvents();  // the layout after the texts changed

  EXPECT_EQ(encoding->text(), "CP1251");
  EXPECT_EQ(caret->text(), "Стр 1, Стлб 1");
  // A label draws its text inside the contents rectangle less its indent; a text wider than that
  // would be cut off.
  for (QLabel* whole : {encoding, caret})
    EXPECT_GE(whole->contentsRect().width() - whole->indent(),
              whole->fontMetrics().horizontalAdvance(whole->text()))
        << whole->objectName().toStdString();
  EXPECT_LE(caret->geometry().right(), status->width()) << "inside the window";
  // The file panel gave up room, keeps the whole path as its text and tip.
  EXPECT_LT(file->width(), 450);
  EXPECT_EQ(file->text(), page);
  EXPECT_EQ(file->toolTip(), page);
  // No text is cut off at its foot.
  for (QLabel* label : status->findChildren<QLabel*>())
    EXPECT_GE(label->contentsRect().height(), label->fontMetrics().height())
        << label->objectName().toStdString();

  // Wider, the file panel takes its designed width back.
  form.resize(1200, form.height());
  // The new widths exist only after the layout has handled the resize. At 1200 pixels the panels'
  // 670 leave 530 for the other fields, so the file panel can return to 450.
  QCoreApplication::processEvents();
  EXPECT_EQ(file->width(), 450);
}
