// "Просмотр рядом" on the running window: what the view shows of the editor's text, how it
// follows typing and the encoding to save in and keeps the reader's place, where the page's
// addresses lead, what the offline switch does to it, how it comes back after its engine
// process ends, and what it leaves behind.
#include "preview/side_preview.h"

#include <signal.h>

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabWidget>
#include <QTextCursor>
#include <QWebEngineProfile>
#include <memory>

#include "markup/source_editor.h"
#include "page_server.h"
#include "preview/offline_page.h"
#include "preview/preview_server.h"
#include "preview/side_preview_page.h"
#include "preview_fixture.h"
#include "reference_bytes.h"

using namespace tagloom;
using tagloom::testing::PageServer;
using tagloom::testing::PreviewTest;
using tagloom::testing::referenceBytes;

namespace {

class SidePreviewTest : public PreviewTest {
 protected:
  preview::SidePreview& side() { return *form->findChild<preview::SidePreview*>(); }
  SourceEditor& memo() { return *form->widgets().Memo1; }

  // Switches the view on from the View menu and waits for its first picture.
  void turnOn() {
    trigger("SidePreview1");
    ASSERT_TRUE(form->action("SidePreview1")->isChecked());
    ASSERT_TRUE(waitForPicture(0));
  }
  // Waits until the view shows a text newer than version `after` and has nothing newer
  // to show.
  bool waitForPicture(quint64 after) {
    return QTest::qWaitFor(
        [&] {
          preview::SidePreviewPage* page = side().page();
          return page && side().askedVersion() > after &&
                 page->shownVersion() == side().askedVersion();
        },
        kLoadTimeout);
  }
  // Replaces the first `from` in the editor's text by `to`, as typing does, and waits for
  // the picture that follows the pause.
  void edit(const QString& from, const QString& to) {
    const quint64 before = side().askedVersion();
    QTextCursor at = memo().document()->find(from);
    ASSERT_FALSE(at.isNull()) << from.toStdString();
    at.insertText(to);
    ASSERT_TRUE(waitForPicture(before)) << "after " << to.toStdString();
  }
  // Puts a text in the editor; a different one is waited for.
  void setText(const QString& text) {
    const quint64 before = side().askedVersion();
    if (memo().toPlainText() == text) return;
    memo().setPlainText(text);
    ASSERT_TRUE(waitForPicture(before));
  }

  // The value of a script expression in the page on screen, in which `win` and `doc` are
  // its window and document.
  QVariant inView(const QString& expression) {
    auto result = std::make_shared<std::optional<QVariant>>();
    side().page()->runJavaScript(
        QString("(() => { const win = document.querySelector('iframe.front').contentWindow;"
                " const doc = win.document; return (%1); })()")
            .arg(expression),
        [result](const QVariant& value) { *result = value; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return result->has_value(); }, kLoadTimeout))
        << expression.toStdString();
    return result->value_or(QVariant());
  }
  // Clicks with the mouse where the element `id` of the page on screen is.
  void clickOn(const QString& id) {
    const QVariantList box = inView(QString("(b => [b.left + b.width / 2, b.top + b.height / 2])"
                                            "(doc.getElementById('%1').getBoundingClientRect())")
                                        .arg(id))
                                 .toList();
    ASSERT_EQ(box.size(), 2) << id.toStdString();
    const QPoint at(box[0].toInt(), box[1].toInt());
    QWidget* target = side().view()->focusProxy();
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
  }

  // Every file and folder below `folder`, with its size and time of change.
  static QStringList listing(const QString& folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QFileInfo info(it.next());
      entries << QString("%1 %2 %3")
                     .arg(info.filePath())
                     .arg(info.size())
                     .arg(info.lastModified().toMSecsSinceEpoch());
    }
    entries.sort();
    return entries;
  }

  // A folder "site" holding a style sheet, an image below it and a page; returns the path
  // of the page "page.html" in it, written when `page` is given.
  QString writeSite(const QByteArray& page = {}) {
    EXPECT_TRUE(QDir(dir.path()).mkpath("site/img"));
    writeFile("site/style.css", "h1 { color: rgb(1, 2, 3) }");
    writeFile("site/other.html", "<html><head><title>Другая</title></head><body></body></html>");
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    EXPECT_TRUE(picture.save(path("site/img/pic.png")));
    return page.isEmpty() ? path("site/page.html") : writeFile("site/page.html", page);
  }
  void openPage(const QString& file) {
    dialogs.files = {{file}};
    trigger("open1");
    ASSERT_EQ(form->currentFile(), file);
  }
};

const QByteArray kSitePage =
    "<html><head><title>Страница</title><link rel=\"stylesheet\" href=\"style.css\"></head>"
    "<body><h1 id=\"head\">Сохранено</h1><img id=\"pic\" src=\"img/pic.png\">"
    "<a id=\"next\" href=\"other.html\" style=\"display: block\">Дальше</a>"
    "<a id=\"jump\" href=\"#end\" style=\"display: block\">Вниз</a>"
    "<div style=\"height: 3000px\"></div><p id=\"end\">Конец</p></body></html>";

TEST_F(SidePreviewTest, ShowsTheUnsavedTextInThePagesEncodingAndFollowsTyping) {
  start();
  const QStringList folderBefore = listing(dir.path());
  EXPECT_FALSE(form->widgets().SidePreviewHost->isVisibleTo(form)) << "off at first";
  memo().setPlainText(
      "<html><head><title>Заголовок</title></head><body><h1>Привет</h1></body></html>");
  memo().setFocus();
  turnOn();
  EXPECT_TRUE(form->widgets().SidePreviewHost->isVisibleTo(form));
  EXPECT_EQ(inView("doc.title").toString(), "Заголовок");
  EXPECT_EQ(inView("doc.body.innerText").toString(), "Привет");
  EXPECT_EQ(inView("doc.characterSet").toString(), "windows-1251");
  EXPECT_TRUE(side().notice()->isVisibleTo(form)) << "a page never saved has no folder";
  EXPECT_EQ(QApplication::focusWidget(), &memo()) << "the keyboard stays in the editor";

  // Typed keys reach the view after the pause.
  QTextCursor caret = memo().document()->find("</h1>");
  caret.setPosition(caret.selectionStart());
  memo().setTextCursor(caret);
  const quint64 before = side().askedVersion();
  QTest::keyClicks(&memo(), " world");
  ASSERT_TRUE(waitForPicture(before));
  EXPECT_EQ(inView("doc.querySelector('h1').innerText").toString(), "Привет world");
  EXPECT_EQ(QApplication::focusWidget(), &memo());

  // Each encoding as the page's bytes hold it; a character the encoding cannot hold is
  // still shown.
  struct Case {
    encoding::Encoding encoding;
    const char* body;
    const char* charset;
  } cases[] = {
      {{encoding::Charset::Koi8R}, "Ёлка и ёж", "KOI8-R"},
      {{encoding::Charset::Utf8}, "Ёлка 😀", "UTF-8"},
      {{encoding::Charset::Utf16LE, true}, "Ёлка ∑", "UTF-16LE"},
      {{encoding::Charset::Windows1251}, "Ёлка ∑ ∏", "UTF-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.charset);
    form->setDocumentEncoding(c.encoding);
    setText(QString("<html><body><p>%1</p></body></html>").arg(c.body));
    EXPECT_EQ(inView("doc.body.innerText").toString(), QString::fromUtf8(c.body));
    EXPECT_EQ(inView("doc.characterSet").toString(), c.charset);
  }
  // The page's scripts run at every pause without putting their questions to the user.
  setText("<html><head><script>alert('a'); document.title = confirm('b') ? 'да' : 'нет';"
          "</script></head></html>");
  EXPECT_EQ(inView("doc.title").toString(), "нет");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  EXPECT_TRUE(form->isModified());
  EXPECT_EQ(listing(dir.path()), folderBefore) << "nothing is written for the view";
}

TEST_F(SidePreviewTest, AnotherEncodingToSaveInIsShownWithoutAnEdit) {
  start();
  const char* body = "Ёлка и ёж";
  const QString text = QString("<html><body><p>%1</p></body></html>").arg(body);
  memo().setPlainText(text);
  turnOn();
  ASSERT_EQ(inView("doc.characterSet").toString(), "windows-1251");
  QMenu* saveIn = form->menu("saveEncoding1");
  const std::string utf8 = text.toStdString();
  struct Case {
    const char* item;  // in the menu "Сохранять в кодировке"
    QByteArray bytes;
    const char* charset;  // as the engine names it
  } cases[] = {
      {"UTF-8", QByteArray::fromStdString(referenceBytes(utf8, "UTF-8")), "UTF-8"},
      {"KOI8-R", QByteArray::fromStdString(referenceBytes(utf8, "KOI8-R")), "KOI8-R"},
      {"UTF-16 LE", "\xFF\xFE" + QByteArray::fromStdString(referenceBytes(utf8, "UTF-16LE")),
       "UTF-16LE"},
      {"IBM866", QByteArray::fromStdString(referenceBytes(utf8, "IBM866")), "IBM866"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    const quint64 before = side().askedVersion();
    QAction* item = nullptr;
    for (QAction* a : saveIn->actions())
      if (a->text() == c.item) item = a;
    ASSERT_NE(item, nullptr);
    item->trigger();
    ASSERT_TRUE(waitForPicture(before));
    EXPECT_EQ(memo().toPlainText(), text) << "a page without a declaration keeps its text";
    EXPECT_EQ(side().server().page().bytes, c.bytes);
    EXPECT_EQ(inView("doc.characterSet").toString(), c.charset);
    EXPECT_EQ(inView("doc.body.innerText").toString(), QString::fromUtf8(body));
  }
}

TEST_F(SidePreviewTest, ComesBackByItselfWhenItsEngineProcessEnds) {
  start();
  memo().setPlainText("<html><head><title>Страница</title></head><body><p>Начало</p></body></html>");
  turnOn();
  struct Case {
    const char* how;
    int signal;
    const char* typed;  // typed once the view is back
  } cases[] = {
      {"killed", SIGKILL, "Второй"},
      {"crashed", SIGSEGV, "Третий"},
  };
  QString shownText = "Начало";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    preview::SidePreviewPage* page = side().page();
    const qint64 engine = page->renderProcessPid();
    ASSERT_GT(engine, 0);
    QSignalSpy ended(page, &QWebEnginePage::renderProcessTerminated);
    QSignalSpy shown(page, &preview::SidePreviewPage::shown);
    ASSERT_EQ(::kill(pid_t(engine), c.signal), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.count() == 1; }, kLoadTimeout));
    EXPECT_NE(ended[0][0].value<QWebEnginePage::RenderProcessTerminationStatus>(),
              QWebEnginePage::NormalTerminationStatus);

    // Nothing typed, nothing clicked: the view shows the text again.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !shown.isEmpty() && page->shownVersion() == side().askedVersion(); },
        kLoadTimeout));
    EXPECT_NE(page->renderProcessPid(), engine);
    EXPECT_EQ(inView("doc.title").toString(), "Страница");
    EXPECT_EQ(inView("doc.body.innerText").toString(), shownText);

    // And follows typing as before.
    edit(shownText, c.typed);
    shownText = c.typed;
    EXPECT_EQ(inView("doc.body.innerText").toString(), shownText);
  }
}

TEST_F(SidePreviewTest, KeepsTheReadersPlaceWhenThePageChangesAboveOrBelowIt) {
  start();
  QString page = "<html><body style=\"margin: 0\">\n";
  for (int i = 0; i < 300; ++i)
    page += QString("<p id=\"p%1\" style=\"height: 40px; margin: 0\">Абзац %1</p>\n").arg(i);
  page += "</body></html>\n";
  memo().setPlainText(page);
  turnOn();
  const QString added = "<p style=\"height: 40px; margin: 0\">Новый</p>\n";
  struct Case {
    const char* name;
    QString from, to;
    int scrolledBy;  // how far the page moves under the reader's place
  } cases[] = {
      {"a paragraph added below the screen", "<p id=\"p250\"", added + "<p id=\"p250\"", 0},
      {"five paragraphs added above it", "<p id=\"p3\"", added.repeated(5) + "<p id=\"p3\"", 200},
      {"a paragraph taken away above it", "<p id=\"p10\" style=\"height: 40px; margin: 0\">",
       "<p id=\"p10\" style=\"height: 0; margin: 0\">", -40},
      {"the paragraph at the top of the screen edited", ">Абзац 150<", ">Абзац сто пятьдесят<", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setText(page);
    inView("win.scrollTo(0, doc.getElementById('p150').offsetTop)");
    ASSERT_EQ(inView("win.scrollY").toInt(), 6000);
    edit(c.from, c.to);
    EXPECT_EQ(inView("doc.getElementById('p150').getBoundingClientRect().top").toInt(), 0)
        << "the paragraph the reader was at stays at the top of the screen";
    EXPECT_EQ(inView("win.scrollY").toInt(), 6000 + c.scrolledBy);
  }
  // At the top of the page the view stays at the top.
  setText(page);
  inView("win.scrollTo(0, 0)");
  edit("<p id=\"p0\"", added + "<p id=\"p0\"");
  EXPECT_EQ(inView("win.scrollY").toInt(), 0);
}

TEST_F(SidePreviewTest, RelativeAddressesResolveFromThePagesFolderAndNothingIsWritten) {
  start();
  // Never saved: nowhere to look for the style sheet or the picture, and the view says so.
  memo().setPlainText(QString::fromUtf8(kSitePage));
  turnOn();
  EXPECT_TRUE(side().notice()->isVisibleTo(form));
  EXPECT_EQ(inView("getComputedStyle(doc.getElementById('head')).color").toString(),
            "rgb(0, 0, 0)");

  // Saved into the folder: the page's own addresses resolve there.
  const QString page = writeSite();
  dialogs.files = {{page}};
  const quint64 saved = side().askedVersion();
  trigger("saveas1");
  ASSERT_EQ(form->currentFile(), page);
  ASSERT_TRUE(waitForPicture(saved));
  EXPECT_FALSE(side().notice()->isVisibleTo(form));
  EXPECT_EQ(inView("getComputedStyle(doc.getElementById('head')).color").toString(),
            "rgb(1, 2, 3)");
  // A picture may come after the page is shown.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return inView("doc.getElementById('pic').naturalWidth").toInt() == 3; }, kLoadTimeout));

  // Edited and not saved: the folder is left exactly as it was.
  const QStringList folderBefore = listing(dir.path());
  const QByteArray savedBytes = bytesOf(page);
  edit("Сохранено", "Изменено, не сохранено");
  EXPECT_TRUE(form->isModified());
  EXPECT_EQ(inView("doc.getElementById('head').innerText").toString(), "Изменено, не сохранено");
  EXPECT_EQ(inView("getComputedStyle(doc.getElementById('head')).color").toString(),
            "rgb(1, 2, 3)");
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return inView("doc.getElementById('pic').naturalWidth").toInt() == 3; }, kLoadTimeout));
  EXPECT_EQ(listing(dir.path()), folderBefore);
  EXPECT_EQ(bytesOf(page), savedBytes);

  // A page on the browser page shares the engine's profile, but not the view's files.
  const QString peek =
      writeFile("peek.html", QString("<html><body><img id=\"pic\" src=\"tagloom-preview://page%1\">"
                                     "</body></html>")
                                 .arg(path("site/img/pic.png"))
                                 .toUtf8());
  browser().navigateToFile(peek);
  ASSERT_TRUE(waitForPage(QUrl::fromLocalFile(peek)));
  auto peeked = std::make_shared<QVariant>();
  browser().page()->runJavaScript(
      "(i => i.complete ? i.naturalWidth : -1)(document.getElementById('pic'))",
      [peeked](const QVariant& width) { *peeked = width; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return peeked->isValid(); }, kLoadTimeout));
  EXPECT_EQ(peeked->toInt(), 0) << "refused";
}

TEST_F(SidePreviewTest, AClickedLinkOpensOnTheBrowserPageAndAJumpStaysInTheView) {
  start();
  openPage(writeSite(kSitePage));
  turnOn();
  QTabWidget* pages = form->widgets().PageControl1;

  clickOn("jump");
  ASSERT_TRUE(QTest::qWaitFor([&] { return inView("win.scrollY").toInt() > 0; }, kLoadTimeout))
      << "a jump within the page moves the view";
  EXPECT_EQ(pages->currentWidget(), form->widgets().TabSheet1);
  EXPECT_EQ(browser().existingView(), nullptr) << "nothing went to the browser page";

  inView("win.scrollTo(0, 0)");
  clickOn("next");
  const QUrl other = QUrl::fromLocalFile(path("site/other.html"));
  ASSERT_TRUE(waitForPage(other));
  EXPECT_EQ(pages->currentWidget(), form->widgets().TabSheet2);
  EXPECT_TRUE(inView("win.location.pathname").toString().endsWith("/site/page.html"))
      << "the view still shows the page";
  EXPECT_EQ(inView("doc.getElementById('head').innerText").toString(), "Сохранено");
}

TEST_F(SidePreviewTest, TheOfflineSwitchHoldsInTheView) {
  PageServer server;
  start();
  trigger("OfflineMode1");
  ASSERT_TRUE(form->action("OfflineMode1")->isChecked());
  const QUrl picture = server.url("/pic.png"), linked = server.url("/page.html");
  const QString page = QString(
                           "<html><body><img id=\"pic\" src=\"%1\">"
                           "<a id=\"out\" href=\"%2\" style=\"display: block\">Туда</a>"
                           "</body></html>")
                           .arg(picture.toString(), linked.toString());
  memo().setPlainText(page);
  turnOn();
  // A picture may be settled after the page is shown: refused, it has no width.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return inView("doc.getElementById('pic').complete").toBool(); }, kLoadTimeout));
  EXPECT_EQ(inView("doc.getElementById('pic').naturalWidth").toInt(), 0);

  // The link goes to the browser page, which shows our notice in place of the page.
  clickOn("out");
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        auto* shown = qobject_cast<preview::OfflinePage*>(browser().page());
        return shown && shown->refusedUrl() == linked;
      },
      kLoadTimeout));
  EXPECT_EQ(form->widgets().PageControl1->currentWidget(), form->widgets().TabSheet2);
  EXPECT_TRUE(server.requests.isEmpty()) << server.requests.join(' ').toStdString();

  // Online again, the next picture asks for the image: the refusal was the switch's.
  trigger("OfflineMode1");
  form->widgets().PageControl1->setCurrentWidget(form->widgets().TabSheet1);
  edit("Туда", "Туда и обратно");
  EXPECT_TRUE(QTest::qWaitFor([&] { return server.requests.contains("/pic.png"); }, kLoadTimeout));
}

TEST_F(SidePreviewTest, TurningOffFreesWhatItUsedAndTheSwitchAndSplitAreKept) {
  start();
  memo().setPlainText("<html><body><p>Текст</p></body></html>");
  turnOn();
  QSplitter* splitter = form->widgets().PreviewSplitter;
  // The user drags the splitter to the left: the source gets less than half.
  const QList<int> halves = splitter->sizes();
  EXPECT_NEAR(halves[0], halves[1], splitter->handleWidth() + 1) << "half and half at first";
  QSplitterHandle* handle = splitter->handle(1);
  const QPoint grip = handle->rect().center();
  QTest::mousePress(handle, Qt::LeftButton, {}, grip);
  QTest::mouseMove(handle, grip - QPoint(120, 0));
  QTest::mouseRelease(handle, Qt::LeftButton, {}, grip - QPoint(120, 0));
  const QList<int> dragged = splitter->sizes();
  ASSERT_LT(dragged[0], halves[0] - 100);
  const int share = dragged[0] * 1000 / (dragged[0] + dragged[1]);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return readFile(path("Settings.ini")).contains("Split=" + QByteArray::number(share)); },
      kLoadTimeout))
      << readFile(path("Settings.ini")).toStdString();

  // Off: the view, its page and its engine process go, and the source takes the width.
  QPointer<QWebEngineView> view = side().view();
  QPointer<preview::SidePreviewPage> page = side().page();
  const qint64 process = page->renderProcessPid();
  ASSERT_GT(process, 0);
  trigger("SidePreview1");
  EXPECT_TRUE(view.isNull());
  EXPECT_TRUE(page.isNull());
  EXPECT_TRUE(side().server().page().bytes.isEmpty());
  EXPECT_FALSE(form->widgets().SidePreviewHost->isVisibleTo(form));
  EXPECT_TRUE(QTest::qWaitFor([&] { return memo().width() == splitter->width(); }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return ::kill(pid_t(process), 0) != 0; }, kLoadTimeout))
      << "the engine process of the view ended";
  app.reset();
  EXPECT_TRUE(bytesOf(path("Settings.ini")).contains("Side_Preview=0"));

  // On when the program ended: on at the next start, split where the user left it.
  start();
  trigger("SidePreview1");
  app.reset();
  EXPECT_TRUE(bytesOf(path("Settings.ini")).contains("Side_Preview=1"));
  start();
  EXPECT_TRUE(form->action("SidePreview1")->isChecked());
  ASSERT_TRUE(waitForPicture(0));
  splitter = form->widgets().PreviewSplitter;
  const QList<int> restored = splitter->sizes();
  EXPECT_NEAR(restored[0] * 1000 / (restored[0] + restored[1]), share, 5);
}

}  // namespace
