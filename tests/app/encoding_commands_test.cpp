/*
 * Checks reading, rereading and saving of pages in different character sets by running the
 * window's own commands. A fixture writes a UTF-8 page, queues its path as the answer of the next
 * file dialog and opens it; the tests then trigger items of the two encoding submenus and compare
 * the editor text, the encoding field and messages. Saved files are compared byte by byte with
 * independently converted reference bytes. Dialog answers have to be scripted before the command
 * that asks for them runs.
 */
#include "app/encoding_commands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextCursor>

#include "analysis/line_view.h"
#include "app/main_window.h"
#include "markup/source_editor.h"
#include "reference_bytes.h"
#include "running_app.h"

using namespace tagloom;
using tagloom::testing::referenceBytes;

namespace {

constexpr std::string_view kPage =
    "<html><head><meta charset=\"utf-8\"><title>Проба</title></head>\r\n"
    "<body>\r\n<p>Привет, мир! Ёлки зелёные.</p>\r\n</body></html>\r\n";

// Each test starts with the UTF-8 page already open and unmodified, and with no scripted file
// answers left over.
class EncodingCommandsTest : public tagloom::testing::RunningAppTest<> {
 protected:
  TForm1* form = nullptr;
  QString file;

  void SetUp() override {
    form = &start();
    file = writeFile("page.htm", QByteArray(kPage.data(), qsizetype(kPage.size())));
    dialogs.files.push_back({file});
    form->runHandler("open1Click");
  }
  void TearDown() override {
    if (form && form->isModified()) form->setModified(false);  // no prompt at the end
  }
  QString encodingField() const { return form->findChild<QLabel*>("EncodingPanel")->text(); }
  // Chooses the item of a submenu of "Кодировка" captioned `name`, as a click does.
  void choose(const char* submenu, const QString& name) {
    QMenu* menu = form->menu(submenu);
    // An opening menu sends this signal first, so whatever is connected to it has run before the
    // items are read or triggered.
    emit menu->aboutToShow();
    for (QAction* a : menu->actions())
      if (a->text() == name) return a->trigger();
    ADD_FAILURE() << "no item " << name.toStdString();
  }
  QString editorText() const { return form->widgets().Memo1->toPlainText(); }
};

}  // namespace

TEST_F(EncodingCommandsTest, AUtf8PageShowsItsCyrillicInTheEditorAndTheTextView) {
  EXPECT_TRUE(editorText().contains("<p>Привет, мир! Ёлки зелёные.</p>"));
  EXPECT_EQ(encodingField(), "UTF-8");
  form->widgets().PageControl2->setCurrentWidget(form->widgets().TabSheet9);
  EXPECT_TRUE(form->widgets().JvDisplayMemo2->toPlainText().contains("Привет, мир! Ёлки зелёные."))
      << form->widgets().JvDisplayMemo2->toPlainText().toStdString();
  // The field stands after the four panels.
  QWidget* field = form->findChild<QLabel*>("EncodingPanel");
  // Positions are compared rather than child order, so the check holds for what is seen on the
  // screen: panels 0 to 3 each begin left of the field.
  for (int i = 0; i < 4; ++i)
    EXPECT_LT(form->findChild<QLabel*>(QString("StatusPanel%1").arg(i))->x(), field->x());
}

TEST_F(EncodingCommandsTest, SaveInAnotherEncodingRewritesTheDeclarationAndTheSaveConverts) {
  const QString declaresUtf8 = "<html><head><meta charset=\"utf-8\"><title>";
  const QString declaresKoi8 = "<html><head><meta charset=\"koi8-r\"><title>";
  choose("saveEncoding1", "KOI8-R");
  EXPECT_EQ(encodingField(), "KOI8-R");
  EXPECT_TRUE(form->isModified());
  EXPECT_TRUE(editorText().startsWith(declaresKoi8)) << editorText().toStdString();
  EXPECT_EQ(form->statusBar()->currentMessage(),
            "Объявление кодировки на странице заменено: utf-8 → koi8-r");
  // One undo step takes the new declaration back, and only it.
  SourceEditor& memo = *form->widgets().Memo1;
  // The rewritten declaration goes in as an ordinary edit, so undo and redo have to move between
  // the two spellings without touching the Cyrillic text.
  memo.undo();
  EXPECT_TRUE(editorText().startsWith(declaresUtf8)) << editorText().toStdString();
  EXPECT_TRUE(editorText().contains("Ёлки зелёные"));
  memo.redo();
  EXPECT_TRUE(editorText().startsWith(declaresKoi8));

  form->runHandler("save1Click");
  EXPECT_FALSE(form->isModified());
  // The expected file is the original page with the five characters "utf-8" exchanged and then
  // converted, so the CRLF line ends must come back as well.
  std::string koi8Page(kPage);
  koi8Page.replace(koi8Page.find("utf-8"), 5, "koi8-r");
  EXPECT_EQ(bytesOf(file).toStdString(), referenceBytes(koi8Page, "KOI8-R"));
  // The analyses read the file as it now declares itself.
  form->widgets().PageControl2->setCurrentWidget(form->widgets().TabSheet9);
  EXPECT_TRUE(form->widgets().JvDisplayMemo2->toPlainText().contains("Привет, мир! Ёлки зелёные."));

  // The tick follows the document's encoding.
  QMenu* menu = form->menu("saveEncoding1");
  emit menu->aboutToShow();
  for (QAction* a : menu->actions()) EXPECT_EQ(a->isChecked(), a->text() == "KOI8-R");

  choose("saveEncoding1", "UTF-8 с BOM");
  form->runHandler("save1Click");
  // The tail equals the original page, so the declaration must have changed back from koi8-r to
  // utf-8; the three bytes in front are the UTF-8 byte order mark.
  EXPECT_EQ(bytesOf(file).toStdString(), "\xEF\xBB\xBF" + std::string(kPage));

  // What the target cannot hold is refused, and the file stays as it was.
  choose("saveEncoding1", "Windows-1252");
  form->runHandler("save1Click");
  ASSERT_EQ(dialogs.errors.size(), 1);
  // The column counts the already rewritten declaration: with "utf-8" 41 characters stand before
  // П, and the 12-character name adds 7, so П is at column 49.
  EXPECT_TRUE(dialogs.errors[0].startsWith(
      "Текст нельзя сохранить в кодировке Windows-1252: символ «П» (U+041F) в строке 1, столбце "
      "49."))
      << dialogs.errors[0].toStdString();
  EXPECT_EQ(bytesOf(file).toStdString(), "\xEF\xBB\xBF" + std::string(kPage));
}

TEST_F(EncodingCommandsTest, APageWithoutADeclarationGetsNone) {
  // The four bytes are Ё and ж in UTF-8. With no declaration to rewrite, the choice must leave
  // text and status bar alone and still decide the bytes of the next save.
  const QString bare = writeFile("bare.htm", "<p>\xd0\x81\xd0\xb6</p>\r\n");
  dialogs.files.push_back({bare});
  form->runHandler("open1Click");
  ASSERT_EQ(editorText(), "<p>Ёж</p>\n");
  choose("saveEncoding1", "KOI8-R");
  EXPECT_EQ(editorText(), "<p>Ёж</p>\n");
  EXPECT_EQ(form->statusBar()->currentMessage(), "");
  form->runHandler("save1Click");
  EXPECT_EQ(bytesOf(bare).toStdString(), referenceBytes("<p>Ёж</p>\r\n", "KOI8-R"));
}

TEST_F(EncodingCommandsTest, RereadAsksBeforeDroppingChangesAndDecodesTheFileAgain) {
  const QString original = editorText();
  choose("reread1", "KOI8-R");
  EXPECT_TRUE(dialogs.questions.isEmpty()) << "an unchanged page is read again at once";
  EXPECT_EQ(encodingField(), "KOI8-R");
  // П is stored as the bytes D0 9F, which KOI8-R reads as п and ÷, so this garbled text proves
  // that the same bytes were decoded anew.
  EXPECT_TRUE(editorText().contains("п÷я─п╦п╡п╣я┌")) << editorText().toStdString();
  EXPECT_FALSE(form->isModified());

  form->widgets().Memo1->insertPlainText("Слово");
  const QString typed = editorText();
  dialogs.saveAnswers = {SaveAnswer::Cancel};
  choose("reread1", "UTF-8");
  ASSERT_EQ(dialogs.questions.size(), 1);
  EXPECT_EQ(dialogs.questions[0],
            "Файл page.htm изменён. Сохранить изменения, прежде чем перечитать его в кодировке "
            "UTF-8?");
  EXPECT_EQ(editorText(), typed);
  EXPECT_EQ(encodingField(), "KOI8-R");

  dialogs.saveAnswers = {SaveAnswer::No};
  choose("reread1", "UTF-8");
  // The original text returns because the reread starts from the bytes on disk, not from the
  // garbled text in the editor.
  EXPECT_EQ(editorText(), original);
  EXPECT_EQ(encodingField(), "UTF-8");
  EXPECT_FALSE(form->isModified());
  EXPECT_EQ(bytesOf(file).toStdString(), kPage) << "dropping the changes writes nothing";

  // Saving them first reads back what was saved.
  form->widgets().Memo1->moveCursor(QTextCursor::End);
  form->widgets().Memo1->insertPlainText("Слово");
  dialogs.saveAnswers = {SaveAnswer::Yes};
  choose("reread1", "UTF-8");
  // The list of questions is not emptied in this test, so it counts all three prompts: Cancel, No
  // and Yes.
  EXPECT_EQ(dialogs.questions.size(), 3);
  EXPECT_EQ(bytesOf(file).toStdString(), std::string(kPage) + "Слово");
  EXPECT_EQ(editorText(), original + "Слово");
  EXPECT_FALSE(form->isModified());
}

TEST_F(EncodingCommandsTest, ANewPageIsWindows1251AndRunWritesThePreviewInTheChosenEncoding) {
  form->runHandler("new1Click");
  EXPECT_EQ(encodingField(), "CP1251");
  EXPECT_EQ(form->findChild<QLabel*>("EncodingPanel")->toolTip(), "Windows-1251");
  choose("saveEncoding1", "UTF-16 LE");
  form->runHandler("Run1Click");
  ASSERT_EQ(shell.opened.size(), 1);
  // Taken from the editor after the encoding was chosen, so a changed declaration is part of the
  // expectation. The line breaks become CRLF, and FF FE is the little-endian UTF-16 byte order
  // mark.
  const std::string text = form->widgets().Memo1->toPlainText().replace("\n", "\r\n").toStdString();
  EXPECT_EQ(bytesOf(shell.opened[0]).toStdString(), "\xFF\xFE" + referenceBytes(text, "UTF-16LE"));
}

TEST_F(EncodingCommandsTest, RereadInACharsetTheFileIsNotInChangesNothing) {
  choose("reread1", "UTF-16 LE");  // an odd count of bytes
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_EQ(dialogs.errors[0],
            "Файл нельзя прочитать в кодировке UTF-16 LE: в файле нечётное число байтов.");
  // The decoding has to fail before the document is touched, so both the text and the encoding
  // field keep their earlier state.
  EXPECT_TRUE(editorText().contains("Привет"));
  EXPECT_EQ(encodingField(), "UTF-8");
}
