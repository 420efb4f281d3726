// The recovery copy while the program runs: it follows the changes with the exact text,
// goes when the changes are saved or given up, and a folder it cannot be written to is
// told once, editing going on.
#include "recovery/recovery_keeper.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTextCursor>
#include <functional>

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
  EXPECT_EQ(copy.text, memo().page().text());
  EXPECT_EQ(copy.text, u"<b>x<p>Привет</p>\nline two\n");
  EXPECT_EQ(QString::fromStdString(copy.currentFile), page) << "the whole path";
  QDir::setCurrent(started);
  EXPECT_EQ(copy.encoding, encoding::Encoding{});
  EXPECT_EQ(copy.caret, 4);

  // A later change reaches the copy too, a line break and a character the page's encoding
  // cannot hold included.
  memo().page().setSelText(u"\n\u263a");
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
    memo().page().clearText();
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

// A state folder that takes no copy passes it on to the fallback, and the next start
// offers it from there.
TEST_F(RecoveryKeeperTest, AnUnwritableStateFolderStillYieldsACopyInTheFallback) {
  struct Case {
    const char* name;
    std::function<void()> spoil;
  } cases[] = {
      {"a file where the folder should be",
       [&] { writeFile("state", "a file where the folder should be"); }},
      {"a file where the recovery folder should be",
       [&] {
         QDir().mkpath(path("state/tagloom"));
         writeFile("state/tagloom/recovery", "a file");
       }},
  };
  for (const Case& c : cases) {
    recoveryFallbacks = {path("cache/tagloom/recovery"), path("runtime/tagloom-recovery")};
    c.spoil();
    startWithCopies();
    type("kept anyway");
    app->Recovery().keeper()->copyDue();
    app->Recovery().keeper()->waitForCopy();
    EXPECT_TRUE(copyPath().startsWith(path("cache/tagloom/recovery/")))
        << c.name << ": " << copyPath().toStdString();
    EXPECT_EQ(QString::fromStdU16String(copyOnDisk().text), "kept anyway") << c.name;
    EXPECT_TRUE(dialogs.messages.isEmpty()) << c.name;
    app->Recovery().keepForNextStart();
    form->setModified(false);
    app.reset();
    dialogs.recoveryChoices = {{RecoveryChoice::Action::Later, 0}};
    startWithCopies();
    ASSERT_TRUE(eventually([&] { return !dialogs.recoveryOffers.isEmpty(); })) << c.name;
    EXPECT_EQ(dialogs.recoveryOffers.last()[0].firstLine, "kept anyway") << c.name;
    app.reset();
    form = nullptr;
    QDir(path("state")).removeRecursively();
    QFile::remove(path("state"));
    QDir(path("cache")).removeRecursively();
    dialogs.recoveryOffers.clear();
    dialogs.messages.clear();
  }
}

// When no folder at all takes the copy, the user is told once, in a message box, why and
// what it means; editing goes on.
TEST_F(RecoveryKeeperTest, NoCopyPossibleAnywhereIsToldOnceInAMessageBox) {
  writeFile("state", "a file where the folder should be");
  writeFile("cache", "and another");
  recoveryFallbacks = {path("cache/tagloom/recovery")};
  startWithCopies();
  type("a");
  ASSERT_TRUE(eventually([&] { return !dialogs.messages.isEmpty(); }));
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(dialogs.messages[0].startsWith(
      "Копию несохранённых изменений не удалось записать ни в одну папку: "))
      << dialogs.messages[0].toStdString();
  EXPECT_TRUE(dialogs.messages[0].contains(path("state"))) << "says why";
  EXPECT_TRUE(dialogs.messages[0].contains("будут потеряны")) << "says what it means";
  type("b");
  EXPECT_FALSE(app->Recovery().keeper()->writeNow());
  app->Recovery().keeper()->copyDue();
  app->Recovery().keeper()->waitForCopy();
  QCoreApplication::processEvents();
  EXPECT_EQ(dialogs.messages.size(), 1) << "told again";
  EXPECT_EQ(memo().toPlainText(), "ab");
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

// An edit that reaches the document past the editor while the page is still coming in is
// an edit, not more of the page: the copy holds it.
TEST_F(RecoveryKeeperTest, AnEditPastTheEditorDuringALoadIsInTheCopy) {
  QByteArray bytes;
  for (int i = 0; bytes.size() < 4'000'000; ++i)
    bytes += "<tr><td>\xf1\xf2\xf0\xee\xea\xe0 " + QByteArray::number(i) + "</td></tr>\r\n";
  startWithCopies({writeFile("big.html", bytes)});
  ASSERT_TRUE(memo().page().isLoading());
  QTextCursor(memo().document()).insertText("x");
  memo().page().whole();
  recovery::RecoveryKeeper& keeper = *app->Recovery().keeper();
  keeper.copyDue();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !keeper.copying(); }, 120000));
  keeper.waitForCopy();
  EXPECT_EQ(copyOnDisk().text, memo().page().text());
}

// On an opened page a copy holds what changed, not the page: it is taken at once (no
// slices off the editor), is a few kilobytes whatever the page's size, and still gives the
// exact text. Once the page on disk changes, or the new text grows large, the whole text is
// copied, and the copies after it are small again, built on that full copy.
TEST_F(RecoveryKeeperTest, ACopyOfAnOpenedPageHoldsWhatChangedNotThePage) {
  QByteArray bytes;
  for (int i = 0; bytes.size() < 4'000'000; ++i)
    bytes += "<tr><td>\xf1\xf2\xf0\xee\xea\xe0 " + QByteArray::number(i) + "</td></tr>\r\n";
  const QString page = writeFile("big.html", bytes);
  startWithCopies({page});
  memo().page().whole();
  recovery::RecoveryKeeper& keeper = *app->Recovery().keeper();
  // A whole copy of the page, in slices, may take a while on a busy machine.
  auto wholeCopyDone = [&] { return QTest::qWaitFor([&] { return !keeper.copying(); }, 120000); };
  auto at = [&](int position, int anchor = -1) {
    QTextCursor c(memo().document());
    c.setPosition(anchor < 0 ? position : anchor);
    c.setPosition(position, QTextCursor::KeepAnchor);
    memo().setTextCursor(c);
  };
  const int middle = memo().document()->characterCount() / 2;
  struct Step {
    const char* name;
    std::function<void()> edit;
  } steps[] = {
      {"a key at the start",
       [&] {
         at(0);
         type("x");
       }},
      {"lines put in the middle",
       [&] {
         at(middle);
         memo().page().setSelText(u"<p>один\nдва\n\nтри");
       }},
      {"lines taken out",
       [&] {
         at(middle - 5000, middle - 100);
         type("y");
       }},
      {"an undo", [&] { memo().undo(); }},
      {"the end",
       [&] {
         at(memo().document()->characterCount() - 1);
         memo().page().setSelText(u"конец");
       }},
      {"a character at the very start taken out",
       [&] {
         at(1, 0);
         memo().textCursor().removeSelectedText();
       }},
  };
  for (const Step& step : steps) {
    step.edit();
    keeper.copyDue();
    EXPECT_FALSE(keeper.copying()) << step.name << ": taken at once";
    keeper.waitForCopy();
    EXPECT_LT(QFileInfo(copyPath()).size(), 20'000) << step.name;
    const recovery::Record copy = copyOnDisk();
    EXPECT_EQ(copy.text, memo().page().text()) << step.name;
    EXPECT_EQ(copy.base.kind, recovery::Base::Kind::Page) << step.name;
  }

  // Another program changes the page: the copy cannot be built on it any more. (The
  // window, should it be activated, asks whether to read it again: no.)
  dialogs.yesNoAnswers = {false, false};
  QFile changed(page);
  ASSERT_TRUE(changed.open(QIODevice::Append));
  changed.write("<p>added by another program</p>\r\n");
  changed.close();
  type("z");
  keeper.copyDue();
  ASSERT_TRUE(wholeCopyDone());
  keeper.waitForCopy();
  QCoreApplication::processEvents();
  EXPECT_EQ(copyOnDisk().text, memo().page().text());
  EXPECT_EQ(copyOnDisk().base.kind, recovery::Base::Kind::Copy);
  // Built on the full copy, the next one is small again.
  at(10);
  memo().page().setSelText(u"после");
  ASSERT_TRUE(eventually([&] {
    keeper.copyDue();
    keeper.waitForCopy();
    return copyOnDisk().text == memo().page().text();
  }));
  EXPECT_LT(QFileInfo(copyPath()).size(), 20'000);
  EXPECT_EQ(copyOnDisk().base.kind, recovery::Base::Kind::Copy);

  // New text past the limit: whole again.
  at(20);
  memo().page().setSelText(std::u16string(recovery::RecoveryKeeper::kMaxNewUnits + 10, u'w'));
  keeper.copyDue();
  EXPECT_TRUE(keeper.copying());
  ASSERT_TRUE(wholeCopyDone());
  keeper.waitForCopy();
  QCoreApplication::processEvents();
  EXPECT_EQ(copyOnDisk().text, memo().page().text());
  // A restart offers the exact text; only this run's files were in the folder.
  const std::u16string expected = memo().page().text();
  app->Recovery().keepForNextStart();
  form->setModified(false);
  app.reset();
  dialogs.recoveryChoices = {{RecoveryChoice::Action::Restore, 0}};
  startWithCopies();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->isModified(); }, 120000));
  EXPECT_EQ(memo().page().text(), expected);
}

}  // namespace
