// The recovery copy while the program runs: it follows the changes with the exact text,
// goes when the changes are saved or given up, and a folder it cannot be written to is
// told once, editing going on.
#include "recovery/recovery_keeper.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include "recovery_fixture.h"

using namespace tagloom;
using namespace tagloom::testing;

namespace {

using RecoveryKeeperTest = RecoveryTest;

TEST_F(RecoveryKeeperTest, TheCopyFollowsTheChangesWithTheExactText) {
  const QString page = writeFile("page.html", "<p>\xcf\xf0\xe8\xe2\xe5\xf2</p>\r\nline two\r\n");
  // Named as the user typed it, relative to the folder the program was started in.
  const QString started = QDir::currentPath();
  QDir::setCurrent(dir.path());
  startWithCopies({"page.html"});
  EXPECT_FALSE(QFile::exists(copyPath())) << "no copy of an unchanged page";
  type("<b>x");
  ASSERT_TRUE(eventually([&] { return QFile::exists(copyPath()); }));
  recovery::Record copy = copyOnDisk();
  EXPECT_EQ(copy.text, memo().documentText());
  EXPECT_EQ(copy.text, u"<b>x<p>Привет</p>\nline two\n");
  EXPECT_EQ(QString::fromStdString(copy.currentFile), page) << "the whole path";
  QDir::setCurrent(started);
  EXPECT_EQ(copy.encoding, encoding::Encoding{});
  EXPECT_EQ(copy.caret, 4);

  // A later change reaches the copy too, a line break and a character the page's encoding
  // cannot hold included.
  memo().setSelText(u"\n\u263a");
  EXPECT_TRUE(eventually(
      [&] { return QString::fromStdU16String(copyOnDisk().text) == memo().toPlainText(); }));
  EXPECT_EQ(QString::fromStdU16String(copyOnDisk().text), memo().toPlainText());
  EXPECT_EQ(copyOnDisk().text, u"<b>x\n\u263a<p>Привет</p>\nline two\n");
}

TEST_F(RecoveryKeeperTest, TheCopyGoesWhenTheChangesAreSavedOrGivenUp) {
  enum class Act { Save, NewAnsweringNo, CloseAnsweringNo };
  struct Case {
    const char* name;
    Act act;
  } cases[] = {
      {"Save", Act::Save},
      {"New, answering No", Act::NewAnsweringNo},
      {"Close, answering No", Act::CloseAnsweringNo},
  };
  for (const Case& c : cases) {
    startWithCopies();
    memo().clearText();
    type("unsaved work");
    ASSERT_TRUE(eventually([&] { return QFile::exists(copyPath()); })) << c.name;
    const QString copy = copyPath();
    switch (c.act) {
      case Act::Save:
        dialogs.files = {{path("saved.html")}};
        form->runHandler("save1Click");
        break;
      case Act::NewAnsweringNo:
        dialogs.saveAnswers = {SaveAnswer::No};
        form->runHandler("new1Click");
        break;
      case Act::CloseAnsweringNo:
        dialogs.saveAnswers = {SaveAnswer::No};
        EXPECT_TRUE(form->close());
        break;
    }
    EXPECT_FALSE(QFile::exists(copy)) << c.name;
    EXPECT_TRUE(dialogs.errors.isEmpty()) << c.name;
  }
  // A normal end takes the copy with it.
  startWithCopies();
  type("more");
  ASSERT_TRUE(eventually([&] { return QFile::exists(copyPath()); }));
  const QString copy = copyPath();
  form->setModified(false);
  app.reset();
  form = nullptr;
  EXPECT_FALSE(QFile::exists(copy));
  EXPECT_TRUE(filesInFolder().isEmpty()) << filesInFolder().join(", ").toStdString();
}

TEST_F(RecoveryKeeperTest, AnEndBySignalKeepsTheLatestTextForTheNextStart) {
  startWithCopies();
  type("typed just before the end");
  app->Recovery().keepForNextStart();  // written at once, without waiting for the timer
  const QString copy = copyPath();
  EXPECT_EQ(QString::fromStdU16String(copyOnDisk().text), "typed just before the end");
  form->setModified(false);
  app.reset();
  form = nullptr;
  EXPECT_TRUE(QFile::exists(copy));
  EXPECT_EQ(filesInFolder(), QStringList{QFileInfo(copy).fileName()}) << "its lock went";
}

TEST_F(RecoveryKeeperTest, AFolderThatCannotBeWrittenIsToldOnceAndEditingGoesOn) {
  writeFile("state", "a file where the folder should be");
  startWithCopies();
  type("a");
  ASSERT_TRUE(eventually(
      [&] { return statusNote().startsWith("Копия для восстановления не записана: "); }));
  form->statusBar()->clearMessage();
  type("b");
  EXPECT_FALSE(app->Recovery().keeper()->writeNow());
  EXPECT_EQ(statusNote(), QString()) << "told again";
  EXPECT_EQ(memo().toPlainText(), "ab");
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

}  // namespace
