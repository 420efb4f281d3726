/*
 * Drives the Run and Check commands through their menu items and tool buttons, and looks at what
 * they leave on disk, in the document state, in the status panel and on screen. Run hands a path
 * to the shell: a text never saved goes through a preview file, a saved document goes as it is on
 * disk. Check writes the editor's text to the document's own file, asking for a name first if
 * there is none, and then shows it on the browser page. Tests that expect an error dialog must
 * clear the recorded errors at the end, because the fixture's teardown fails on any that remain.
 */
#include <sys/stat.h>

#include <QAction>
#include <QMenuBar>
#include <QTabWidget>

#include "base/errors.h"
#include "markup/source_editor.h"
#include "preview/page_runner.h"
#include "preview_fixture.h"

using namespace tagloom;
using tagloom::testing::PreviewTest;

namespace {

// "<p>Привет</p>" and a second line, as the editor holds it and as the file form writes it.
const QString kText = QStringLiteral("<p>Привет</p>\n<p>2</p>");
// The Cyrillic word is in windows-1251, one byte a letter (П is CF), and the single \n of kText
// has become \r\n. No test here sets an encoding, so this is what a new document is written in.
const QByteArray kBytes("<p>\xcf\xf0\xe8\xe2\xe5\xf2</p>\r\n<p>2</p>");

// Gives 0 when the file cannot be examined, so a caller has to rule out 0 before it takes two
// different numbers to mean two different files.
ino_t inodeOf(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

class RunCheckTest : public PreviewTest {
 protected:
  // What Run, and Check on a document that has a file, must leave alone. It is taken before the
  // command and compared as a whole after it.
  struct DocumentState {
    QString currentFile;
    bool modified;
    bool saveEnabled;
    bool operator==(const DocumentState&) const = default;
  };
  DocumentState documentState() const {
    return {form->CurrentFile(), form->isModified(), form->action("save1")->isEnabled()};
  }
  // The page and its menu change together, so a switch that moved only one of them does not count.
  bool showsBrowserPage() const {
    return form->widgets().PageControl1->currentWidget() == form->widgets().TabSheet2 &&
           form->widgets().JvMainMenu2->isVisible() && !form->widgets().JvMainMenu1->isVisible();
  }
};

TEST_F(RunCheckTest, RunWritesANeverSavedDocumentToThePreviewFileAndHandsItOver) {
  start();
  form->widgets().Memo1->setPlainText(kText);
  const DocumentState before = documentState();
  const QString preview = dir.filePath("Temp/Page.html");
  ASSERT_EQ(preview::previewFilePath(*form), preview);
  // With no folder there yet, the write below passes only if Run makes it.
  ASSERT_FALSE(QDir(dir.filePath("Temp")).exists());

  trigger("Run1");
  EXPECT_EQ(readFile(preview), kBytes);
  EXPECT_EQ(shell.opened, QStringList{preview});
  // The shell notes the panel inside open(), so this text here and the empty panel on the next
  // line show that the status is set before the handover and cleared after it.
  EXPECT_EQ(shell.panelAtOpen, QStringList{"Запускается..."});
  EXPECT_EQ(form->statusText(1), "");
  EXPECT_EQ(documentState(), before) << "Run changes nothing of the document state";

  // The tool button runs the same command; the preview file is overwritten.
  form->widgets().Memo1->setPlainText("<p>second</p>");
  trigger("ToolButton5");
  EXPECT_EQ(readFile(preview), "<p>second</p>");
  EXPECT_EQ(shell.opened, (QStringList{preview, preview}));
}

TEST_F(RunCheckTest, RunSaysWhenTheSystemCouldNotOpenThePageAndKeepsItsCopy) {
  start();
  form->widgets().Memo1->setPlainText(kText);
  const QString preview = dir.filePath("Temp/Page.html");
  // The shell still records the path it was given; its failure text ends up after the page's path
  // in the error message.
  shell.pageOpenFailure = "xdg-open: no method available for opening '" + preview + "'";
  trigger("Run1");
  EXPECT_EQ(shell.opened, QStringList{preview});
  EXPECT_EQ(dialogs.errors,
            QStringList{"Не удалось открыть страницу " + preview +
                        ": xdg-open: no method available for opening '" + preview + "'"});
  EXPECT_EQ(readFile(preview), kBytes) << "the copy it wrote stays";
  EXPECT_EQ(form->statusText(1), "");
  dialogs.errors.clear();
}

// An installed program keeps its files in the user's folders, which need not exist yet.
TEST_F(RunCheckTest, SettingsAndThePreviewFileGoWhereStartUpSaysAndTheirFoldersAreMade) {
  const QString settings = dir.filePath("config/tagloom");
  const QString previewFolder = dir.filePath("cache/tagloom/Temp");
  // Takes the place of start(), which accepts no options, so form and shell.form have to be set by
  // hand: the fixture's helpers go through the first, and the shell reads the panel through the
  // second.
  app = std::make_unique<Application>(dialogs, shell, StartOptions{{}, settings, previewFolder});
  app->show();
  form = &app->Form1();
  shell.form = form;
  form->widgets().Memo1->setPlainText(kText);

  trigger("Run1");
  const QString preview = previewFolder + "/Page.html";
  EXPECT_EQ(readFile(preview), kBytes);
  EXPECT_EQ(shell.opened, QStringList{preview});
  // The application ends before Settings.ini is read, so whatever it writes on the way out is
  // included.
  app.reset();
  EXPECT_TRUE(readFile(settings + "/Settings.ini").startsWith("[Position]"));
  // Nothing else may appear at the top of the program folder, neither a Temp nor a Settings.ini.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            (QStringList{"cache", "config"}));
}

TEST_F(RunCheckTest, RunHandsASavedDocumentOverAsItLiesOnDisk) {
  start();
  const QString page = writeFile("page.htm", "on disk\r\n");
  form->PerformFileOpen(page);
  // Makes the editor differ from the disk; otherwise the test could not tell which of the two was
  // handed over.
  form->widgets().Memo1->appendPlainText("unsaved edit");
  const DocumentState before = documentState();

  trigger("Run1");
  EXPECT_EQ(shell.opened, QStringList{page});
  EXPECT_EQ(shell.panelAtOpen, QStringList{"Запускается..."});
  EXPECT_EQ(form->statusText(1), "");
  EXPECT_EQ(readFile(page), "on disk\r\n") << "the unsaved text is written nowhere";
  EXPECT_FALSE(QDir(dir.filePath("Temp")).exists());
  EXPECT_EQ(documentState(), before);
}

TEST_F(RunCheckTest, RunThatCannotWriteThePreviewReportsItAndClearsTheStatus) {
  start();
  // A plain file of that name keeps the folder from being made, whatever rights the tests run
  // with.
  writeFile("Temp", "a file where the preview folder should be");
  form->widgets().Memo1->setPlainText(kText);

  trigger("Run1");
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors[0].contains(dir.filePath("Temp/Page.html")))
      << dialogs.errors[0].toStdString();
  EXPECT_TRUE(shell.opened.isEmpty()) << "nothing is handed over after a failed write";
  EXPECT_EQ(form->statusText(1), "");
  dialogs.errors.clear();
}

TEST_F(RunCheckTest, CheckWithTheSaveDialogCancelledStopsAtOnce) {
  start();
  form->widgets().Memo1->setPlainText(kText);
  const DocumentState before = documentState();
  // An answer without a file name stands for a cancelled dialog.
  dialogs.files = {{}};

  trigger("check1");
  EXPECT_EQ(dialogs.fileDialogs.size(), 1) << "the Save As dialog was asked";
  EXPECT_EQ(documentState(), before);
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
  EXPECT_EQ(browser().existingView(), nullptr) << "no navigation";
  EXPECT_EQ(form->widgets().PageControl1->currentWidget(), form->widgets().TabSheet1);
  EXPECT_TRUE(form->widgets().JvMainMenu1->isVisible());
}

TEST_F(RunCheckTest, CheckSavesANeverSavedDocumentWritesItAgainAndShowsIt) {
  start();
  form->widgets().Memo1->setPlainText(kText);
  const QString target = dir.filePath("checked.html");
  dialogs.files = {{target}};
  // The Save As refreshes the analyses once it has written: note which file it left.
  ino_t savedByTheSaveAs = 0;
  // Runs between the two writes, so it catches the inode of the first one. A refresh after the
  // second write would overwrite the number and fail the comparison below.
  form->refreshSteps.add([&] { savedByTheSaveAs = inodeOf(target); });

  trigger("ToolButton24");
  EXPECT_EQ(form->CurrentFile(), target);
  EXPECT_EQ(readFile(target), kBytes);
  ASSERT_NE(savedByTheSaveAs, ino_t(0)) << "Save As wrote the file";
  // This relies on a write putting a new file in place of the old one; writing into the same file
  // would keep its inode.
  EXPECT_NE(inodeOf(target), savedByTheSaveAs) << "Check wrote the file a second time";
  EXPECT_TRUE(showsBrowserPage());
  const QUrl url = QUrl::fromLocalFile(target);
  ASSERT_TRUE(waitForPage(url));
  EXPECT_EQ(form->widgets().IEAddress1->currentText(), url.toDisplayString());
}

TEST_F(RunCheckTest, CheckOfASavedDocumentWritesTheEditorTextWithoutTouchingSave) {
  start();
  const QString page = writeFile("page.htm", "old\r\n");
  form->PerformFileOpen(page);
  form->widgets().Memo1->setPlainText(kText);
  // Taken after the edit, so the comparison shows that Check leaves the document as modified as
  // the edit made it, though the text is by then on disk.
  const DocumentState before = documentState();

  trigger("check1");
  EXPECT_TRUE(dialogs.fileDialogs.isEmpty());
  EXPECT_EQ(readFile(page), kBytes);
  EXPECT_EQ(documentState(), before) << "modified flag and Save stay as they were";
  EXPECT_EQ(form->statusText(1), "") << "Check shows no status text";
  EXPECT_TRUE(showsBrowserPage());
  ASSERT_TRUE(waitForPage(QUrl::fromLocalFile(page)));

  // Back to the editor through the browser's menu.
  trigger("N73");
  EXPECT_EQ(form->widgets().PageControl1->currentWidget(), form->widgets().TabSheet1);
  EXPECT_TRUE(form->widgets().JvMainMenu1->isVisible());
}

TEST_F(RunCheckTest, CheckStopsWhenItsSaveAsFails) {
  start();
  form->widgets().Memo1->setPlainText(kText);
  dialogs.files = {{dir.filePath("checked.html")}};
  // The Save As writes the file, then its refresh of the analyses fails.
  form->refreshSteps.add([] { throw Error("the page cannot be read"); });

  trigger("check1");
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_EQ(dialogs.errors[0], "the page cannot be read");
  EXPECT_EQ(browser().existingView(), nullptr) << "no navigation";
  EXPECT_EQ(form->widgets().PageControl1->currentWidget(), form->widgets().TabSheet1);
  dialogs.errors.clear();
}

TEST_F(RunCheckTest, CheckThatCannotWriteNeitherNavigatesNorSwitchesPages) {
  start();
  // A document that already has a name skips the Save As dialog, so the failure comes from Check's
  // own write. Unlike the folder of the preview file, this missing one is not made.
  form->setCurrentFile(dir.filePath("missing-folder/page.htm"));
  form->widgets().Memo1->setPlainText(kText);

  trigger("check1");
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_EQ(browser().existingView(), nullptr);
  EXPECT_EQ(form->widgets().PageControl1->currentWidget(), form->widgets().TabSheet1);
  dialogs.errors.clear();
}

}  // namespace
