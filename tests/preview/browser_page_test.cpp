/*
 * Drives the main window's browser page through its menu actions, tool buttons and address box,
 * with the engine loading files the tests write or the page of a local PageServer. A step triggers
 * a control by name, waits for the load with waitForPage, then compares the address box, the
 * history and the dialogs recorded. The waits matter because loads end in later turns of the event
 * loop, and going on early would start one navigation on top of another. Recorded errors pile up
 * in dialogs.errors, so the steps that count them clear the list afterwards.
 */
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "app/about_box.h"
#include "markup/source_editor.h"
#include "page_server.h"
#include "preview/address_box.h"
#include "preview/find_bar.h"
#include "preview/page_commands.h"
#include "preview/page_properties.h"
#include "preview_fixture.h"

using namespace tagloom;
using tagloom::testing::PageServer;
using tagloom::testing::PreviewTest;

namespace {

// The steps in kLeavingPaths are plain functions, not members, so they can reach only what this
// class makes public.
class BrowserPageTest : public PreviewTest {
 public:
  // For the tables of steps below.
  using PreviewTest::form;
  using PreviewTest::trigger;

 protected:
  // The page declares no charset, so titles are best kept to ASCII, as here, where the engine's
  // guess makes no difference.
  QUrl page(const QString& name, const QString& title) {
    return QUrl::fromLocalFile(
        writeFile(name, "<html><head><title>" + title.toUtf8() + "</title></head></html>"));
  }
  // The keys go where the keyboard sends them: to the combo box, which holds the focus
  // for its line edit.
  void typeAddressAndPressEnter(const QString& text) {
    QComboBox* box = form->widgets().IEAddress1;
    // Without this the keys would be inserted into the address already shown.
    box->lineEdit()->clear();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
  }
  // Sets the text without key events and triggers the go action, so neither the completion nor the
  // handling of Enter plays a part. Plain file paths work as well as full addresses.
  void goTo(const QString& text) {
    form->widgets().IEAddress1->setEditText(text);
    trigger("N75");
  }
  QStringList history() { return browser().addressBox().history(); }
};

TEST_F(BrowserPageTest, TheEngineIsMadeWhenThePageIsFirstShown) {
  start();
  // existingView() reports the view without making one, so asking does not spoil the check.
  EXPECT_EQ(browser().existingView(), nullptr) << "start-up must not make the engine";
  form->widgets().PageControl1->setCurrentWidget(form->widgets().TabSheet2);
  // The engine is there as soon as the tab is switched; only the load of about:blank needs the
  // wait that follows.
  ASSERT_NE(browser().existingView(), nullptr);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return browser().page()->url() == QUrl("about:blank"); }, kLoadTimeout))
      << browser().page()->url().toString().toStdString();
  EXPECT_EQ(form->widgets().IEAddress1->currentText(), "about:blank");
  EXPECT_TRUE(history().isEmpty()) << "the blank page is not remembered";
  EXPECT_TRUE(form->widgets().IEAddress1->isEditable());
  EXPECT_EQ(form->widgets().IEAddress1->width(), 394);
}

TEST_F(BrowserPageTest, GoWithABlankAddressDoesNothing) {
  start();
  for (const char* text : {"", "   "}) {
    goTo(text);
    // The engine is made on demand, so a view that is still null shows that no navigation was even
    // begun.
    EXPECT_EQ(browser().existingView(), nullptr) << '"' << text << '"';
  }
}

TEST_F(BrowserPageTest, AddressBoxShowsRemembersCompletesAndNavigates) {
  start();
  form->widgets().Memo1->setPlainText("editor text");
  const QUrl first = page("first.html", "One"), second = page("second.html", "Two");

  // "Открыть" of the browser page: the open dialog, then the file in the browser only.
  dialogs.files = {{first.toLocalFile()}};
  // The answer is put in dialogs.files before the trigger, because the open dialog takes it while
  // the action runs.
  trigger("N84");
  ASSERT_EQ(dialogs.fileDialogs.size(), 1);
  EXPECT_EQ(dialogs.fileDialogs[0].mode, FileDialogState::Mode::Open);
  ASSERT_TRUE(waitForPage(first));
  EXPECT_EQ(form->widgets().IEAddress1->currentText(), first.toDisplayString());
  EXPECT_EQ(history(), QStringList{first.toDisplayString()});
  // The file went to the browser only: the editor keeps its default name and its own text.
  EXPECT_EQ(form->CurrentFile(), TForm1::DefaultPageName);
  EXPECT_EQ(form->widgets().Memo1->toPlainText(), "editor text");

  // Enter in the address box.
  typeAddressAndPressEnter(second.toDisplayString());
  ASSERT_TRUE(waitForPage(second));
  EXPECT_EQ(form->widgets().IEAddress1->currentText(), second.toDisplayString());
  EXPECT_EQ(history(), (QStringList{second.toDisplayString(), first.toDisplayString()}));

  // Typed text completes from the history, whatever its letter case.
  QCompleter* completer = form->widgets().IEAddress1->completer();
  ASSERT_NE(completer, nullptr);
  completer->setCompletionPrefix("FIRST.");
  EXPECT_EQ(completer->completionCount(), 1);
  EXPECT_EQ(completer->currentCompletion(), first.toDisplayString());

  // Picking an entry of the drop-down list.
  form->widgets().IEAddress1->showPopup();
  QAbstractItemView* list = form->widgets().IEAddress1->view();
  ASSERT_TRUE(QTest::qWaitFor([&] { return bool(list->isVisible()); }));
  // Row 0 is second.html, the page now shown, so row 1 is first.html; the pick then moves it to
  // the top of the history.
  QRect entry = list->visualRect(list->model()->index(1, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
  ASSERT_TRUE(waitForPage(first));
  EXPECT_EQ(history(), (QStringList{first.toDisplayString(), second.toDisplayString()}));
}

// Ways the keyboard leaves the address box and comes back without its text being edited
// or accepted in between; the first Enter after each must navigate.
struct LeavingPath {
  const char* name;
  // A plain function pointer, so the steps capture nothing and get the test as an argument. They
  // return void, as the ASSERT macros need; a failed ASSERT ends the step only, not the test that
  // called it.
  void (*leave)(BrowserPageTest&);
};

// Must be called before the dialog is opened: a modal dialog holds up the trigger that shows it
// until it closes, and the timer fires in the dialog's own event loop. If no modal window is up
// after 50 ms, no key is sent.
void closeActiveModalSoon() {
  QTimer::singleShot(50, [] {
    if (QWidget* modal = QApplication::activeModalWidget())
      QTest::keyClick(modal, Qt::Key_Escape);
  });
}

const LeavingPath kLeavingPaths[] = {
    {"a menu opened with the mouse and closed with Escape",
     [](BrowserPageTest& t) {
       QMenuBar* bar = t.form->widgets().JvMainMenu2;
       // The entries of a menu bar are not widgets of their own, so the click is aimed at the
       // middle of the first entry's rectangle.
       QTest::mouseClick(bar, Qt::LeftButton, {},
                         bar->actionGeometry(bar->actions().first()).center());
       ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
       QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
       ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
     }},
    {"the find bar opened and closed",
     [](BrowserPageTest& t) {
       t.trigger("N78");
       auto* bar = t.form->findChild<preview::PageCommands*>()->findBar();
       ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); }));
       QTest::mouseClick(bar->findChild<QToolButton*>("FindClose"), Qt::LeftButton);
       ASSERT_FALSE(bar->isVisible());
     }},
    {"the page's properties shown and closed",
     [](BrowserPageTest& t) {
       t.trigger("N80");
       preview::PagePropertiesDialog* dialog = nullptr;
       // The lookup is repeated inside the wait, which covers both a dialog not made yet and one
       // made but not shown.
       ASSERT_TRUE(QTest::qWaitFor([&] {
         dialog = t.form->findChild<preview::PageCommands*>()->pageProperties();
         return dialog && dialog->isVisible();
       }));
       QApplication::setActiveWindow(dialog);
       QTest::keyClick(dialog, Qt::Key_Escape);
       ASSERT_FALSE(dialog->isVisible());
       QApplication::setActiveWindow(t.form);
     }},
    {"the about box shown and closed",
     [](BrowserPageTest& t) {
       closeActiveModalSoon();
       t.trigger("about1");
     }},
};

TEST_F(BrowserPageTest, EnterAndPicksNavigateAfterTheFocusLeftAndCameBack) {
  start();
  form->widgets().PageControl1->setCurrentWidget(form->widgets().TabSheet2);
  QApplication::setActiveWindow(form);
  QLineEdit* edit = form->widgets().IEAddress1->lineEdit();
  int n = 0;
  for (const LeavingPath& path : kLeavingPaths) {
    SCOPED_TRACE(path.name);
    // The number keeps the files of each round apart, before0 and after0, then before1 and after1,
    // so a page left from an earlier round cannot satisfy waitForPage.
    const QUrl before = page(QString("before%1.html").arg(n), "Before");
    const QUrl after = page(QString("after%1.html").arg(n++), "After");
    QTest::mouseClick(edit, Qt::LeftButton);
    // An accepted Enter first, so that the path starts from a box whose text has been accepted and
    // not edited since.
    typeAddressAndPressEnter(before.toDisplayString());
    ASSERT_TRUE(waitForPage(before));

    path.leave(*this);
    // The offscreen platform may leave no window active where a desktop gives the focus
    // back to the main window.
    QApplication::setActiveWindow(form);
    QTest::mouseClick(edit, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }));
    // Typed once only: if the first Enter were swallowed, the address would not change and the
    // wait would run out.
    typeAddressAndPressEnter(after.toDisplayString());
    EXPECT_TRUE(waitForPage(after)) << "the first Enter";
  }

  // A pick from the list after the focus had left for a menu.
  kLeavingPaths[0].leave(*this);
  QApplication::setActiveWindow(form);
  QComboBox* box = form->widgets().IEAddress1;
  box->showPopup();
  QAbstractItemView* list = box->view();
  ASSERT_TRUE(QTest::qWaitFor([&] { return bool(list->isVisible()); }));
  const QModelIndex older = list->model()->index(1, 0);
  // Read before the click, since the pick reorders the history. After the four rounds above row 0
  // holds after3.html and row 1 before3.html, so before3.html is the page expected.
  const QUrl picked(older.data().toString());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(older).center());
  EXPECT_TRUE(waitForPage(picked)) << picked.toString().toStdString();
}

TEST_F(BrowserPageTest, BackAndForwardGoThroughTheHistoryAndRefuseBeyondIt) {
  start();
  // No page at all yet: both directions are refused, from the menu and the tool bar.
  for (const char* control : {"N67", "ToolButton19", "N66", "ToolButton20"}) {
    trigger(control);
    // The list is emptied at the end of each round, so exactly one error must come from this
    // control.
    EXPECT_EQ(dialogs.errors.size(), 1) << control;
    EXPECT_FALSE(dialogs.errors.value(0).isEmpty()) << control;
    dialogs.errors.clear();
  }
  const QUrl first = page("first.html", "One"), second = page("second.html", "Two");
  goTo(first.toLocalFile());
  ASSERT_TRUE(waitForPage(first));
  goTo(second.toLocalFile());
  ASSERT_TRUE(waitForPage(second));

  // N67 goes back and N66 forward. With two pages visited, one step back reaches the first page
  // and the next is refused; forward mirrors this.
  trigger("N67");
  ASSERT_TRUE(waitForPage(first));
  EXPECT_EQ(form->widgets().IEAddress1->currentText(), first.toDisplayString());
  trigger("N67");
  ASSERT_EQ(dialogs.errors.size(), 1) << "nothing before the first page";
  // A refused step must also leave the shown page where it is.
  EXPECT_EQ(browser().page()->url(), first);
  dialogs.errors.clear();

  trigger("N66");
  ASSERT_TRUE(waitForPage(second));
  trigger("N66");
  ASSERT_EQ(dialogs.errors.size(), 1) << "nothing after the last page";
  dialogs.errors.clear();
}

TEST_F(BrowserPageTest, OfflineModeRefusesNetworkRequestsUntilUnmarked) {
  PageServer server;
  start();
  form->widgets().PageControl1->setCurrentWidget(form->widgets().TabSheet2);
  QWebEngineView* view = browser().view();
  // The blank start page has to arrive first, or its late arrival could change the address after
  // the steps below have begun.
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->url() == QUrl("about:blank"); }, kLoadTimeout))
      << view->url().toString().toStdString();
  const QUrl served = server.url("/page.html");
  auto* mark = form->findChild<QWidget*>("OfflineMark");
  ASSERT_NE(mark, nullptr);
  // isVisibleTo asks about the mark relative to the form, so the answer does not depend on the
  // window itself being on screen.
  EXPECT_FALSE(mark->isVisibleTo(form));

  QAction* offline = form->action("OfflineMode1");
  ASSERT_FALSE(offline->isChecked());
  offline->trigger();
  EXPECT_TRUE(offline->isChecked());
  EXPECT_TRUE(QTest::qWaitFor([&] { return mark->isVisibleTo(form); }))
      << "the browser page shows that it is offline";

  // A refused address: our own notice in its place, the address box showing that address.
  const QString notice = "Автономный режим: страница " + served.toDisplayString() + " не загружена.";
  // toPlainText hands its result to a callback in a later turn of the event loop, so this waits
  // for `done` before returning. If no answer comes within kLoadTimeout the expectation fails and
  // the text comes back empty.
  auto shownText = [&] {
    QString text;
    bool done = false;
    view->page()->toPlainText([&](const QString& t) { text = t, done = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, kLoadTimeout));
    return text;
  };
  // The second round reloads the notice left by the first, so a reload must be refused in the same
  // way as a new address.
  for (const char* way : {"the address box", "reload"}) {
    SCOPED_TRACE(way);
    // The notice is a load of its own: waiting for it to finish keeps it from landing on
    // top of the next address the test goes to.
    QSignalSpy finished(view, &QWebEngineView::loadFinished);
    // The first letter tells the ways apart: 't' for the address box, otherwise reload.
    if (way[0] == 't')
      typeAddressAndPressEnter(served.toString());
    else
      trigger("N69");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          // The refused load may report an end of its own, a failed one, so the wait looks for a
          // successful loadFinished among all those caught, not for the first. The address must
          // still be the refused one and the page idle.
          const bool noticeShown = std::any_of(finished.begin(), finished.end(),
                                               [](const auto& args) { return args[0].toBool(); });
          return noticeShown && view->url() == served && !view->page()->isLoading();
        },
        kLoadTimeout));
    EXPECT_TRUE(shownText().contains(notice)) << shownText().toStdString();
    EXPECT_EQ(form->widgets().IEAddress1->currentText(), served.toDisplayString());
    // The notice alone could appear after a request had gone out; the empty list shows that
    // nothing reached the server.
    EXPECT_TRUE(server.requests.isEmpty()) << server.requests.join(' ').toStdString();
  }

  // Local files still load while offline.
  const QUrl local = page("local.html", "Local");
  // The refusal goes by the address, so the file must load without leaving offline mode.
  goTo(local.toLocalFile());
  ASSERT_TRUE(waitForPage(local));

  offline->trigger();
  EXPECT_FALSE(offline->isChecked());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !mark->isVisibleTo(form); }));
  goTo(served.toString());
  ASSERT_TRUE(waitForPage(served));
  // The notice stood at this same address, so waiting for the address proves little; the title
  // tells the server's page from the notice.
  EXPECT_EQ(view->title(), "Served");
  // Looks for the path among the requests and not for an exact list, as an engine may also ask for
  // other things, such as a site icon.
  EXPECT_TRUE(server.requests.contains("/page.html"));
}

}  // namespace
