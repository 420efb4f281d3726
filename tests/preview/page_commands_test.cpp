/*
 * Triggers the browser page's document commands by control name and checks what they leave behind:
 * files handed to the system, dialogs, the find bar's text and the page's state. PageCommandsTest
 * covers the times when no HTML document is shown and the commands must do nothing; OnAPageTest
 * loads a small page first, and the tests built on it start from there. Answers from the engine
 * come in later turns of the event loop, so the tests wait for a signal, a file or a title. Where
 * nothing should happen there is no such sign, and settle() gives a stray effect time to show.
 */
#include "preview/page_commands.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTabWidget>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>

#include "preview/find_bar.h"
#include "preview/internet_options_dialog.h"
#include "preview/page_properties.h"
#include "preview_fixture.h"

using namespace tagloom;
using tagloom::testing::PreviewTest;

namespace {

// All of these must stay idle without an HTML document, N79 too, although the options it opens are
// not about one page.
const char* const kDocumentCommands[] = {"N83", "N78", "N79", "N80", "HTML1", "ToolButton25"};

class PageCommandsTest : public PreviewTest {
 protected:
  preview::PageCommands& commands() { return *form->findChild<preview::PageCommands*>(); }

  // Only starts the load; the caller waits, with waitForPage or, for a file that is not HTML, with
  // loadFinished.
  QUrl open(const QString& name, const QByteArray& bytes) {
    QUrl url = QUrl::fromLocalFile(writeFile(name, bytes));
    form->widgets().IEAddress1->setEditText(url.toLocalFile());
    trigger("N75");
    return url;
  }
  // Waits until every answer the page owed the program before now has come back.
  void settle() {
    bool answered = false;
    // A trivial script put in line behind the earlier questions: its answer coming back means
    // theirs have come too. It runs in a world apart from the page's own scripts.
    browser().page()->runJavaScript("0", QWebEngineScript::ApplicationWorld,
                                    [&](const QVariant&) { answered = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(answered); }, kLoadTimeout));
  }
  void expectNothingHappened(const char* state) {
    EXPECT_TRUE(dialogs.fileDialogs.isEmpty()) << state;
    EXPECT_TRUE(shell.opened.isEmpty()) << state;
    // The find bar may be missing or merely hidden, while the two dialogs below must not have been
    // made at all.
    EXPECT_TRUE(!commands().findBar() || !commands().findBar()->isVisible()) << state;
    EXPECT_EQ(commands().internetOptions(), nullptr) << state;
    EXPECT_EQ(commands().pageProperties(), nullptr) << state;
  }
};

TEST_F(PageCommandsTest, DoNothingWhileNoHtmlDocumentIsShown) {
  start();
  for (const char* control : kDocumentCommands) trigger(control);
  // No settle() in this round, since it needs browser().page() and the point here is the state
  // before the engine is made.
  expectNothingHappened("no engine yet");

  form->widgets().PageControl1->setCurrentWidget(form->widgets().TabSheet2);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return browser().page()->url() == QUrl("about:blank"); }, kLoadTimeout))
      << browser().page()->url().toString().toStdString();
  // Called before the triggers to let the start page finish its business, and again after them so
  // that a command that did ask the page something is caught.
  settle();
  for (const char* control : kDocumentCommands) trigger(control);
  settle();
  expectNothingHappened("the blank start page");

  QSignalSpy finished(browser().view(), &QWebEngineView::loadFinished);
  open("notes.txt", "plain text, not a page");
  ASSERT_TRUE(finished.wait(kLoadTimeout));
  settle();
  // The engine shows a text file inside a document of its own making, and this must not count as
  // an HTML document.
  EXPECT_FALSE(browser().hasHtmlDocument());
  for (const char* control : kDocumentCommands) trigger(control);
  settle();
  expectNothingHappened("a text file");
}

class OnAPageTest : public PageCommandsTest {
 protected:
  QUrl url;
  void SetUp() override {
    start();
    form->widgets().PageControl1->setCurrentWidget(form->widgets().TabSheet2);
    // The word stands three times, once with a capital: 3 matches when letter case is ignored, 2
    // for the lower-case word when it is not. The title serves the tests of the properties and of
    // saving.
    url = open("page.html",
               "<html><head><title>Проба</title></head>"
               "<body><p>слово Слово слово</p></body></html>");
    ASSERT_TRUE(waitForPage(url));
  }
};

TEST_F(OnAPageTest, FindOnPageCountsMatchesWithAndWithoutLetterCase) {
  trigger("N78");
  preview::FindBar* bar = commands().findBar();
  ASSERT_TRUE(bar && bar->isVisible());
  QSignalSpy searched(bar, &preview::FindBar::searched);
  bar->textBox()->setText("слово");
  QTest::keyClick(bar->textBox(), Qt::Key_Return);
  // The engine counts the matches in its own time, so the result text is read only after this
  // signal.
  ASSERT_TRUE(searched.wait(kLoadTimeout));
  EXPECT_EQ(bar->resultText().toStdString(), "Совпадение 1 из 3");

  bar->caseBox()->setChecked(true);
  QTest::keyClick(bar->textBox(), Qt::Key_Return);
  ASSERT_TRUE(searched.wait(kLoadTimeout));
  // The search goes on from the match last shown, so only the count is fixed.
  EXPECT_TRUE(bar->resultText().endsWith(" из 2")) << bar->resultText().toStdString();

  bar->textBox()->setText("нет такого");
  QTest::keyClick(bar->textBox(), Qt::Key_Return);
  ASSERT_TRUE(searched.wait(kLoadTimeout));
  EXPECT_EQ(bar->resultText().toStdString(), "Не найдено");

  QTest::keyClick(bar->textBox(), Qt::Key_Escape);
  EXPECT_FALSE(bar->isVisible());
}

TEST_F(OnAPageTest, PagePropertiesShowTitleAddressSizeAndTheFileTime) {
  trigger("N80");
  preview::PagePropertiesDialog* dialog = commands().pageProperties();
  ASSERT_NE(dialog, nullptr);
  // The dialog exists right after the trigger but may be shown later, so its texts are not read
  // before it is visible.
  ASSERT_TRUE(QTest::qWaitFor([&] { return bool(dialog->isVisible()); }, kLoadTimeout));
  QFileInfo file(url.toLocalFile());
  // Title, address, size and time, in this order. The last two are taken from the file itself, and
  // the size counts bytes, not letters.
  EXPECT_EQ(dialog->texts(),
            (QStringList{"Проба", url.toDisplayString(), QString("%1 байт").arg(file.size()),
                         QLocale().toString(file.lastModified(), "dd.MM.yyyy HH:mm:ss")}));
  EXPECT_EQ(dialog->windowTitle(), "Свойства страницы");
}

TEST_F(OnAPageTest, ViewSourceHandsThePagesFileToTheSystemAsItIs) {
  // Capitals, tags left open, a script that adds to the page, Windows-1251 letters: the
  // engine would show all of it rebuilt.
  const QByteArray bytes =
      "<P ALIGN=center>\xce\xe4\xe8\xed<P>Two<script>document.body.append('ADDED')</script>";
  const QUrl raw = open("raw.html", bytes);
  ASSERT_TRUE(waitForPage(raw));
  trigger("ToolButton25");
  const QString source = dir.filePath("Temp/Source.txt");
  // Checked without a wait: while the page's file exists it is handed over before the trigger
  // returns. The engine's copy, further down, has to be waited for.
  ASSERT_EQ(shell.opened, QStringList{source});
  EXPECT_EQ(readFile(source), bytes);

  // The page's file gone since it was shown: the engine's copy.
  QFile::remove(raw.toLocalFile());
  trigger("ToolButton25");
  // Each view writes the same Source.txt, so the growing number of opens, not the file being
  // there, tells that a new copy has come.
  ASSERT_TRUE(QTest::qWaitFor([&] { return shell.opened.size() == 2; }, kLoadTimeout));
  EXPECT_TRUE(readFile(source).contains("ADDED")) << readFile(source).toStdString();
  EXPECT_TRUE(dialogs.errors.isEmpty());

  // A page from anywhere else: the engine's document is all there is.
  const QUrl data("data:text/html;charset=utf-8,<title>Data</title><p>from memory");
  browser().navigate(data);
  ASSERT_TRUE(waitForPage(data));
  trigger("ToolButton25");
  ASSERT_TRUE(QTest::qWaitFor([&] { return shell.opened.size() == 3; }, kLoadTimeout));
  // The address leaves the paragraph open; the closing tag shows that the text is the engine's
  // rebuilt document.
  EXPECT_TRUE(readFile(source).contains("<p>from memory</p>")) << readFile(source).toStdString();
}

TEST_F(OnAPageTest, SavePageAsAsksForANameAndTheEngineSavesThePage) {
  const QString target = dir.filePath("saved.html");
  dialogs.files = {{target}};
  trigger("N83");
  ASSERT_EQ(dialogs.fileDialogs.size(), 1);
  EXPECT_EQ(dialogs.fileDialogs[0].mode, FileDialogState::Mode::Save);
  // The engine saves in the background, so the file is read again and again until the body text is
  // in it; its mere existence would not be enough.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return bool(readFile(target).contains("Слово")); }, kLoadTimeout));
  EXPECT_TRUE(QString::fromUtf8(readFile(target)).contains("Проба"));

  // A cancelled dialog saves nothing.
  dialogs.files = {{}};
  trigger("N83");
  // The count includes the first dialog: the second was shown and answered with no file.
  EXPECT_EQ(dialogs.fileDialogs.size(), 2);
}

TEST_F(OnAPageTest, InternetOptionsSwitchScriptsForTheNextLoad) {
  // The markup's title is "static" and the script turns it into "scripted", so the title alone
  // tells whether scripts ran.
  const QUrl scripted = open("script.html",
                             "<html><head><title>static</title>"
                             "<script>document.title = 'scripted'</script></head></html>");
  ASSERT_TRUE(waitForPage(scripted));
  ASSERT_TRUE(QTest::qWaitFor([&] { return browser().page()->title() == QString("scripted"); },
                              kLoadTimeout))
      << browser().page()->title().toStdString();

  trigger("N79");
  preview::InternetOptionsDialog* options = commands().internetOptions();
  ASSERT_TRUE(options && options->isVisible());
  EXPECT_TRUE(options->scriptsBox()->isChecked());
  EXPECT_TRUE(options->imagesBox()->isChecked());
  options->scriptsBox()->setChecked(false);
  // The setting changes as soon as the box is unticked, with the dialog still open; the page
  // already loaded needs the reload below to show it.
  EXPECT_FALSE(
      browser().profile()->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled));

  trigger("N69");  // reload
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return browser().page()->title() == QString("static"); }, kLoadTimeout))
      << browser().page()->title().toStdString();
}

}  // namespace
