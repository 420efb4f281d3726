// Pages changed by other programs: noticed when the window becomes active again and before
// a save writes over them.
#include "recovery/disk_watch.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTextBlock>

#include "recovery_fixture.h"

using namespace tagloom;
using namespace tagloom::testing;

namespace {

const QString kChangedAsk =
    "Файл page.html изменён другой программой. Перечитать его и потерять ваши изменения?";

class DiskWatchTest : public RecoveryTest {
 protected:
  QString page;
  void SetUp() override {
    RecoveryTest::SetUp();
    page = writeFile("page.html", "one\r\ntwo\r\nthree\r\nfour\r\n");
    startWithCopies({page});
  }
  void activate() {
    QEvent activation(QEvent::WindowActivate);
    QCoreApplication::sendEvent(form, &activation);
  }
  void changeOnDisk(const QByteArray& bytes) { writeFile("page.html", bytes); }
  int caretLine() const { return memo().textCursor().blockNumber(); }
  void caretToLine(int line) {
    memo().setTextCursor(QTextCursor(memo().document()->findBlockByNumber(line)));
  }
};

TEST_F(DiskWatchTest, AnUnmodifiedPageIsReadAgainOnItsLine) {
  caretToLine(2);
  activate();
  EXPECT_EQ(memo().toPlainText(), "one\ntwo\nthree\nfour\n") << "unchanged, left alone";
  changeOnDisk("ONE\r\nTWO\r\nTHREE\r\nFOUR\r\nFIVE\r\n");
  activate();
  EXPECT_EQ(memo().toPlainText(), "ONE\nTWO\nTHREE\nFOUR\nFIVE\n");
  EXPECT_EQ(caretLine(), 2);
  EXPECT_FALSE(form->isModified());
  EXPECT_EQ(statusNote(), "Файл изменён другой программой и перечитан");
  EXPECT_TRUE(dialogs.questions.isEmpty());
  // Back on a shorter page, the caret goes to its last line.
  caretToLine(4);
  changeOnDisk("only");
  activate();
  EXPECT_EQ(memo().toPlainText(), "only");
  EXPECT_EQ(caretLine(), 0);
}

// A page large enough to come in pieces keeps the caret's line too, when that line is in
// the part still to come.
TEST_F(DiskWatchTest, ALargePageIsReadAgainOnItsLine) {
  QByteArray large;
  for (int i = 0; large.size() < (3 << 19); ++i)
    large += "<p>line " + QByteArray::number(i) + "</p>\r\n";
  changeOnDisk(large);
  activate();
  QTRY_VERIFY(!memo().page().isLoading());
  const int line = memo().blockCount() - 3;
  caretToLine(line);
  changeOnDisk(large + "<p>added</p>\r\n");
  activate();
  EXPECT_EQ(caretLine(), line);
  EXPECT_EQ(memo().textCursor().block().text(), "<p>line " + QString::number(line) + "</p>");
}

TEST_F(DiskWatchTest, AModifiedPageAsksAndEitherAnswerHolds) {
  struct Case {
    const char* name;
    bool answer;
    QString text;  // in the editor afterwards
    bool modified;
  } cases[] = {
      {"Yes reads it again", true, "changed\nby another\n", false},
      {"No keeps the editor's text", false, "mine one\ntwo\nthree\nfour\n", true},
  };
  for (const Case& c : cases) {
    changeOnDisk("one\r\ntwo\r\nthree\r\nfour\r\n");
    form->PerformFileOpen(page);
    QTest::keyClicks(&memo(), "mine ");
    changeOnDisk("changed\r\nby another\r\n");
    dialogs.yesNoAnswers = {c.answer};
    dialogs.questions.clear();
    activate();
    EXPECT_EQ(dialogs.questions, QStringList{kChangedAsk}) << c.name;
    EXPECT_EQ(memo().toPlainText(), c.text) << c.name;
    EXPECT_EQ(form->isModified(), c.modified) << c.name;
    // Not asked again until the page changes on disk again.
    activate();
    EXPECT_EQ(dialogs.questions.size(), 1) << c.name;
  }
  // After No, the next change on disk asks again.
  changeOnDisk("a third version\r\n");
  dialogs.yesNoAnswers = {false};
  activate();
  EXPECT_EQ(dialogs.questions.size(), 2);
}

TEST_F(DiskWatchTest, ARemovedPageIsToldOnceAndSaveWritesItBack) {
  ASSERT_TRUE(QFile::remove(page));
  activate();
  activate();
  EXPECT_EQ(dialogs.messages,
            QStringList{"Файл " + page +
                        " удалён или перемещён другой программой. Текст остаётся в редакторе; "
                        "команда «Сохранить» запишет его снова."});
  EXPECT_TRUE(form->isModified());
  EXPECT_EQ(memo().toPlainText(), "one\ntwo\nthree\nfour\n");
  form->runHandler("save1Click");
  EXPECT_EQ(bytesOf(page), "one\r\ntwo\r\nthree\r\nfour\r\n");
  EXPECT_TRUE(dialogs.questions.isEmpty());
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(DiskWatchTest, ASaveOverAPageChangedOnDiskAsksFirst) {
  QTest::keyClicks(&memo(), "mine ");
  changeOnDisk("another program's\r\n");
  dialogs.yesNoAnswers = {false, true};
  form->runHandler("save1Click");
  const QString ask = "Файл page.html изменён другой программой. Записать ваш текст поверх него?";
  EXPECT_EQ(dialogs.questions, QStringList{ask});
  EXPECT_EQ(bytesOf(page), "another program's\r\n") << "No wrote nothing";
  EXPECT_TRUE(form->isModified());
  form->runHandler("save1Click");
  EXPECT_EQ(dialogs.questions, (QStringList{ask, ask}));
  EXPECT_EQ(bytesOf(page), "mine one\r\ntwo\r\nthree\r\nfour\r\n");
  EXPECT_FALSE(form->isModified());
  // Saved, the page is the editor's again: the next save asks nothing.
  QTest::keyClicks(&memo(), "x");
  form->runHandler("save1Click");
  EXPECT_EQ(dialogs.questions.size(), 2);
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

}  // namespace
