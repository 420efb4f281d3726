/*
 * Exercises new, open, save, save as, close, print and properties by running the window's handlers
 * with scripted dialogs and a scripted shell. The fixture hooks into the refresh and open steps
 * and records their calls, so tests can check whether and in which order the analyses are told
 * about a file. Results are read back as document state, window title, status texts and bytes on
 * disk. State that the window updates on its timer is checked after the timer handler has been
 * called directly.
 */
#include "app/file_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "analysis/analysis_views.h"
#include "app/application.h"
#include "app/main_window.h"
#include "markup/source_editor.h"
#include "running_app.h"

using namespace tagloom;

namespace {

// Written with \n as the editor holds it, so it can be compared with toPlainText() directly and
// its size is also the caret position at the end.
const QString kTemplate =
    "<!DOCTYPE html PUBLIC\"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<html>\n<head>\n"
    " <TITLE> Страница </TITLE>\n</head>\n<body>\n\n</body>\n</html>\n";

class FileCommandsTest : public tagloom::testing::RunningAppTest<> {
 protected:
  TForm1* form = nullptr;
  QStringList analysisCalls;

  // The recording steps are added after start() has returned, so analysisCalls holds nothing from
  // the start of the window.
  void SetUp() override {
    form = &start();
    form->refreshSteps.add([this] { analysisCalls << "refresh"; });
    form->openSteps.add([this](const QString& p) { analysisCalls << "open " + p; });
  }
  void TearDown() override {
    if (form && form->isModified()) form->setModified(false);  // no prompt at the end
  }
  // Sends real key events, so the document becomes modified the way it does for a user.
  void type(const QString& text) { QTest::keyClicks(form->widgets().Memo1, text); }
  // Replaces the text as an edit (setPlainText alone would clear the modified flag).
  void setText(const QString& text) {
    form->widgets().Memo1->setPlainText(text);
    form->setModified(true);
  }
  void run(const char* handler) { form->runHandler(handler); }
  // Calls the timer's handler at once instead of waiting for it; the modified mark and the state
  // of the print and properties actions are checked after this call.
  void refresh() { form->Timer1Timer(); }
};

}  // namespace

TEST_F(FileCommandsTest, NewOnACleanDocumentMakesTheTemplateAtOnce) {
  run("new1Click");
  EXPECT_EQ(form->widgets().Memo1->toPlainText(), kTemplate);
  EXPECT_EQ(form->widgets().Memo1->textCursor().position(), kTemplate.size());
  EXPECT_TRUE(dialogs.questions.isEmpty());
  EXPECT_EQ(form->windowTitle(), "Tagloom - Страница.html");
  EXPECT_EQ(form->statusText(0), "Страница.html");
  EXPECT_TRUE(form->save1()->isEnabled());
  refresh();
  // A fresh template counts as a changed document although nothing was typed, and printing stays
  // off while the page has no file.
  EXPECT_EQ(form->statusText(2), "Изменен");
  EXPECT_FALSE(form->action("Print1")->isEnabled());
}

TEST_F(FileCommandsTest, NewOnAModifiedDocumentFollowsThePromptAnswer) {
  struct Case {
    const char* name;
    SaveAnswer answer;
    // Only whether the list is empty matters: the path that is really answered is built from the
    // case's name, for example Yes_and_a_name.html.
    QStringList saveDialog;  // empty: cancelled
    bool newPage;
    bool written;
  } cases[] = {
      {"No", SaveAnswer::No, {}, true, false},
      {"Yes and a name", SaveAnswer::Yes, {"saved.html"}, true, true},
      {"Yes and cancel", SaveAnswer::Yes, {}, false, false},
      {"Cancel", SaveAnswer::Cancel, {}, false, false},
  };
  for (const auto& c : cases) {
    form->widgets().Memo1->page().clearText();
    type("old");
    dialogs.questions.clear();
    dialogs.saveAnswers = {c.answer};
    QString target = path(QString(c.name).replace(' ', '_') + ".html");
    // A file answer is queued for Yes alone, because the other answers must not lead to a file
    // dialog.
    if (c.answer == SaveAnswer::Yes)
      dialogs.files = {c.saveDialog.isEmpty() ? QStringList{} : QStringList{target}};
    run("new1Click");
    // The same name is expected in every round: even after the page was saved under another name,
    // the new document is called Страница.html again.
    EXPECT_EQ(dialogs.questions, QStringList{"Сохранить изменения в файле Страница.html?"})
        << c.name;
    EXPECT_EQ(form->widgets().Memo1->toPlainText(), c.newPage ? kTemplate : QString("old")) << c.name;
    EXPECT_EQ(QFile::exists(target), c.written) << c.name;
    if (c.written) {
      EXPECT_EQ(bytesOf(target), "old") << c.name;
    }
    // True for all four answers: a new template is itself modified, and a refused command leaves
    // the typed text unsaved.
    EXPECT_TRUE(form->isModified()) << c.name;
    EXPECT_TRUE(dialogs.errors.isEmpty()) << c.name;
  }
}

TEST_F(FileCommandsTest, ClosingAsksOnlyWhenModifiedAndCancelKeepsTheWindow) {
  form->close();
  EXPECT_FALSE(form->isVisible()) << "a clean document closes at once";
  EXPECT_TRUE(dialogs.questions.isEmpty());

  // Closing hides the window and keeps the object, so the same form is shown again for the next
  // round.
  form->show();
  type("x");
  dialogs.saveAnswers = {SaveAnswer::Cancel};
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());

  dialogs.saveAnswers = {SaveAnswer::Yes};
  dialogs.files = {{}};  // the Save As dialog is cancelled
  EXPECT_FALSE(form->close()) << "a cancelled Save As must not lose the changes";
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->isModified());

  dialogs.saveAnswers = {SaveAnswer::Yes};
  dialogs.files = {{path("closing.html")}};
  EXPECT_TRUE(form->close());
  EXPECT_EQ(bytesOf(path("closing.html")), "x");

  form->show();
  type("y");
  dialogs.saveAnswers = {SaveAnswer::No};
  EXPECT_TRUE(form->close());
}

TEST_F(FileCommandsTest, OpenRunsTheAnalysesFirstThenLoadsTheFile) {
  // The six bytes are Привет in Windows-1251, one byte per letter. The page declares no encoding,
  // so this also covers the choice made without a declaration.
  QString page = writeFile("page.htm", "<p>\r\n\xcf\xf0\xe8\xe2\xe5\xf2\r\n");
  type("unsaved changes are replaced without a question");
  dialogs.files = {{page}};
  // Typing may have caused calls already; the list is emptied so that its first entry belongs to
  // the open command.
  analysisCalls.clear();
  run("open1Click");
  EXPECT_EQ(form->widgets().Memo1->toPlainText(), "<p>\nПривет\n");
  EXPECT_EQ(form->CurrentFile(), page);
  EXPECT_EQ(form->windowTitle(), "Tagloom - page.htm");
  EXPECT_EQ(form->statusText(1), "");
  EXPECT_FALSE(form->isModified());
  EXPECT_TRUE(form->save1()->isEnabled());
  ASSERT_GE(analysisCalls.size(), 1);
  EXPECT_EQ(analysisCalls.first(), "open " + page);
  EXPECT_TRUE(dialogs.questions.isEmpty());
  // Print1 and properties1 are checked after a timer pass, since their state follows the current
  // file there.
  refresh();
  EXPECT_TRUE(form->action("Print1")->isEnabled());
  EXPECT_TRUE(form->action("properties1")->isEnabled());
  EXPECT_EQ(form->statusText(2), "");
}

TEST_F(FileCommandsTest, OpenOfAMissingOrUnreadableFileKeepsTheDocument) {
  // The two paths fail at different points: the first does not exist, while /proc/self/mem is
  // there and can be opened on Linux, but reading from its start fails.
  for (QString bad : {path("missing.html"), QString("/proc/self/mem")}) {
    form->widgets().Memo1->page().clearText();
    type("kept");
    // Switched off beforehand, so the check below shows that a failed open does not enable saving,
    // as a successful one does.
    form->save1()->setEnabled(false);
    dialogs.errors.clear();
    analysisCalls.clear();
    dialogs.files = {{bad}};
    run("open1Click");
    ASSERT_EQ(dialogs.errors.size(), 1) << bad.toStdString();
    EXPECT_TRUE(dialogs.errors[0].startsWith("Cannot open file \"" + bad + "\". "));
    // The analyses are pointed at the file before it is read, and fail on it first.
    EXPECT_EQ(form->findChild<AnalysisViews*>()->fileName(), bad) << "earlier steps stay done";
    EXPECT_EQ(form->widgets().Memo1->toPlainText(), "kept");
    EXPECT_EQ(form->CurrentFile(), "Страница.html");
    EXPECT_EQ(form->windowTitle(), "Tagloom - Страница.html");
    EXPECT_FALSE(form->save1()->isEnabled());
    EXPECT_EQ(form->statusText(1), "") << "the status text is emptied after a failure";
  }
}

TEST_F(FileCommandsTest, SaveAsWritesTheFileFormAndRefreshesTheAnalyses) {
  // In the first row "page" is typed and page.html is written. Each \n becomes CRLF and nothing is
  // added at the end, so "a\nb" gives the four bytes a, CR, LF, b.
  struct Case {
    const char* name;
    QString typed, written;
    QString text;
    QByteArray bytes;
  } cases[] = {
      {"no extension gets .html", "page", "page.html", "a\nb\n", "a\r\nb\r\n"},
      {"extension kept", "page.htm", "page.htm", "a\nb", "a\r\nb"},
      {"cyrillic", "ru.html", "ru.html", "Привет\n", "\xcf\xf0\xe8\xe2\xe5\xf2\r\n"},
  };
  for (const auto& c : cases) {
    setText(c.text);
    analysisCalls.clear();
    dialogs.files = {{path(c.typed)}};
    run("saveas1Click");
    EXPECT_EQ(bytesOf(path(c.written)), c.bytes) << c.name;
    EXPECT_EQ(form->CurrentFile(), path(c.written)) << c.name;
    EXPECT_EQ(form->windowTitle(), "Tagloom - " + c.written) << c.name;
    EXPECT_FALSE(form->isModified()) << c.name;
    EXPECT_FALSE(form->save1()->isEnabled()) << c.name;
    // Exactly one refresh and no open step: saving under a new name has the analyses run again
    // without loading the page.
    EXPECT_EQ(analysisCalls, QStringList{"refresh"}) << c.name;
  }
  // Each opening starts on the dialog's last answer, with the extension it added.
  ASSERT_EQ(dialogs.fileDialogs.size(), 3);
  EXPECT_EQ(dialogs.fileDialogs[0].lastPath, "") << "first time: no name";
  // The user typed only "page" in the first round; the remembered path already has the added
  // extension.
  EXPECT_EQ(dialogs.fileDialogs[1].lastPath, path("page.html"));
  EXPECT_EQ(dialogs.fileDialogs[2].lastPath, path("page.htm"));
  EXPECT_EQ(dialogs.fileDialogs.last().filters,
            (QStringList{"Веб-страница HTML (*.html)", "Веб-страница HTM (*.htm)",
                         "Все файлы (*.*) (*)"}));
}

TEST_F(FileCommandsTest, SaveWithoutAFileIsSaveAsAndWithAFileWritesInPlace) {
  // The first save has no file yet and takes the scripted name. That name becomes the current
  // file, which is why the second save needs no answer.
  type("one");
  dialogs.files = {{path("doc.html")}};
  run("save1Click");
  EXPECT_EQ(bytesOf(path("doc.html")), "one");
  type(" two");
  run("save1Click");  // no dialog scripted: a dialog would fail the test
  EXPECT_EQ(bytesOf(path("doc.html")), "one two");
  EXPECT_FALSE(form->isModified());
  EXPECT_EQ(form->statusText(1), "");
  refresh();
  EXPECT_EQ(form->statusText(2), "");
  EXPECT_FALSE(form->save1()->isEnabled());
  EXPECT_TRUE(form->action("ToolButton3")->isEnabled()) << "the Save button is always enabled";
}

TEST_F(FileCommandsTest, AFailedWriteChangesNothingAndLeavesTheOldFileWhole) {
  // A page the user may not write, in a folder that would let a rename replace it.
  QDir().mkdir(path("locked"));
  QString target = writeFile("locked/page.html", "old bytes");
  // Root may write a file whatever its permission bits say, so for root the immutable attribute is
  // set instead, and the test is skipped where that is not possible.
  bool root = ::geteuid() == 0;
  if (root) {
    if (QProcess::execute("chattr", {"+i", target}) != 0)
      GTEST_SKIP() << "cannot make a file unwritable for root here";
  } else {
    QFile::setPermissions(target, QFile::ReadOwner);
  }
  setText("new text");
  analysisCalls.clear();
  dialogs.files = {{target}};
  run("saveas1Click");
  // Both locks are lifted before the first check, because a failing ASSERT leaves the test at once
  // and the folder could then not be removed.
  if (root) QProcess::execute("chattr", {"-i", target});
  QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);

  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors[0].startsWith("Cannot create file \"" + target + "\". "))
      << dialogs.errors[0].toStdString();
  EXPECT_EQ(bytesOf(target), "old bytes");
  // Hidden files are listed too, so a temporary file left behind by the failed save would show up
  // here.
  EXPECT_EQ(QDir(path("locked")).entryList(QDir::Files | QDir::Hidden), QStringList{"page.html"});
  EXPECT_EQ(form->CurrentFile(), "Страница.html");
  EXPECT_TRUE(form->isModified());
  EXPECT_EQ(form->statusText(1), "");
  EXPECT_TRUE(analysisCalls.isEmpty());
}

TEST_F(FileCommandsTest, TextThatWindows1251CannotHoldIsRefusedBeforeWriting) {
  QString target = writeFile("page.html", "old");
  form->setCurrentFile(target);
  // The smiley stands on the second line, and the message has to name that line. The file keeps
  // its old bytes, so the text is converted before the file is touched.
  setText("ok\nsmile ☺ here");
  run("save1Click");
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors[0].contains("строке 2")) << dialogs.errors[0].toStdString();
  EXPECT_TRUE(dialogs.errors[0].contains("☺"));
  EXPECT_EQ(bytesOf(target), "old");
  EXPECT_TRUE(form->isModified());
}

TEST_F(FileCommandsTest, PropertiesAsksTheShellForTheCurrentFile) {
  QString page = writeFile("p.html", "x");
  form->setCurrentFile(page);
  run("properties1Click");
  EXPECT_EQ(shell.properties, QStringList{page});
}

TEST_F(FileCommandsTest, PrintWithoutADefaultPrinterShowsTheErrorBox) {
  ASSERT_TRUE(shell.printerPdf.isEmpty()) << "the scripted system has no printer";
  // A current file is set so that the missing printer is the only thing that can stop the command.
  form->setCurrentFile(writeFile("p.html", "x"));
  run("Print1Click");
  EXPECT_EQ(dialogs.errors, QStringList{"There is no default printer currently selected"});
}

TEST_F(FileCommandsTest, PrintingLaysTheWholeTextOverPages) {
  QString text;
  for (int i = 1; i <= 150; ++i) text += QString("Строка номер %1 <b>жирная</b>\n").arg(i);
  setText(text);
  // The file holds just "x", so the 150 lines found in the output can only come from the editor's
  // text.
  form->setCurrentFile(writeFile("p.html", "x"));
  // The command prints on the system's default printer: here, one that writes a PDF file.
  shell.printerPdf = path("out.pdf");
  run("Print1Click");
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
  QProcess pdftotext;
  // pdftotext writes a form feed after each page, which gives the page count below. The tags are
  // expected as literal text, because the source is printed and not a rendered page.
  pdftotext.start("pdftotext", {"-layout", path("out.pdf"), "-"});
  ASSERT_TRUE(pdftotext.waitForFinished(30000));
  QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput());
  EXPECT_TRUE(printed.contains("Строка номер 1 <b>жирная</b>")) << printed.left(200).toStdString();
  EXPECT_TRUE(printed.contains("Строка номер 150 <b>жирная</b>"));
  EXPECT_GE(printed.count('\f'), 2) << "150 lines need more than one page";
  for (QString page : printed.split('\f', Qt::SkipEmptyParts)) {
    QStringList lines = page.trimmed().split('\n');
    EXPECT_TRUE(lines.last().trimmed().startsWith("Строка"))
        << "no page number under the text: " << lines.last().toStdString();
  }
}

TEST_F(FileCommandsTest, ShiftEnterIsAnOrdinaryLineBreakThatSavesAsCrLf) {
  type("a");
  // Qt's text controls insert U+2028 for Shift+Enter by default, a character Windows-1251 cannot
  // hold. The empty error list and the CRLF in the file show that a normal line break was
  // inserted.
  QTest::keyClick(form->widgets().Memo1, Qt::Key_Return, Qt::ShiftModifier);
  type("b");
  dialogs.files = {{path("shift.html")}};
  run("saveas1Click");
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
  EXPECT_EQ(bytesOf(path("shift.html")), "a\r\nb");
}

TEST_F(FileCommandsTest, NoBreakSpacesAndTheTemplateEditsSurviveSaving) {
  run("new1Click");
  EXPECT_EQ(form->widgets().Memo1->toPlainText(), kTemplate);
  form->widgets().Memo1->undo();
  EXPECT_EQ(form->widgets().Memo1->toPlainText(), "") << "one Undo takes the whole template back";
  // QTextDocument::toPlainText() returns an ordinary space for U+00A0, so a save built on it would
  // write the byte 20 instead of A0.
  form->widgets().Memo1->setPlainText(QString("a") + QChar(0x00A0) + "b");
  dialogs.files = {{path("nbsp.html")}};
  run("saveas1Click");
  // The literal is split because b is a hexadecimal digit and would otherwise be read as part of
  // the escape.
  EXPECT_EQ(bytesOf(path("nbsp.html")),
            "a\xa0"
            "b");
}
