// The start-up offer: copies of runs that are gone, newest first, never a running one's;
// restoring gives the exact text as the current, modified document of its page.
#include "recovery/recovery_offer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "recovery/recovery_folder.h"
#include "recovery_fixture.h"

using namespace tagloom;
using namespace tagloom::testing;
using Action = RecoveryChoice::Action;

namespace {

using RecoveryOfferTest = RecoveryTest;

// Drives the start-up offer through the whole program: copies are planted in the recovery folder,
// the answers are queued in dialogs, and only then is the program started. The offer comes later
// from the event loop, so the tests wait for it before looking at the recorded offers, questions
// and messages. Each answer that leaves copies to decide on brings another offer, which is why the
// queued choices end with Later where nothing is restored.
recovery::Record copyOf(std::u16string text, const QString& page, std::int64_t at,
                        std::int64_t caret = 0) {
  return {std::move(text), page.toStdString(), {encoding::Charset::Utf8, false}, caret, at};
}

// Joins the fields of each offer into one string, so that a single comparison checks both the
// contents and the order of the list.
QStringList rows(const QList<RecoveryOffer>& offers) {
  QStringList r;
  for (const RecoveryOffer& o : offers)
    r << o.page + " | " + o.folder + " | " + o.size + " | " + o.firstLine;
  return r;
}

TEST_F(RecoveryOfferTest, OffersTheCopiesOfRunsThatAreGoneNewestFirst) {
  const QString folder = dir.path();
  // The size counts the whole text, the two leading spaces and the line break included: 2 + 9 + 1
  // + 4 = 16. The first line is shown without those spaces.
  plantCopy("10-1.recovery", copyOf(u"  <html>old\nrest", path("old.html"), 1000));
  // A page never saved has only its default name, so its folder column stays empty.
  plantCopy("11-1.recovery", copyOf(u"new page text", DocumentHost::DefaultPageName, 3000));
  plantCopy("12-1.recovery", copyOf(u"<p>middle", path("middle.html"), 2000));
  const QString damaged = plantCopy("13-1.recovery", copyOf(u"x", path("x.html"), 4000));
  // Cut to 40 bytes, the copy no longer parses. Its time would have put it first; instead it is
  // left out of the offer and named in the status bar.
  QFile(damaged).resize(40);
  // Holds its copy until the test ends, as another running window would, so the newest time of
  // all, 5000, must not show up in the offer.
  recovery::OwnCopy running(localPath(recoveryFolder));
  running.write(recovery::toBytes(copyOf(u"another window's", path("live.html"), 5000)));

  dialogs.recoveryChoices = {{Action::Later, 0}};
  startWithCopies();
  EXPECT_TRUE(eventually([&] { return dialogs.recoveryOffers.size() == 1; }));
  ASSERT_EQ(dialogs.recoveryOffers.size(), 1);
  EXPECT_EQ(rows(dialogs.recoveryOffers[0]),
            (QStringList{"Страница.html |  | 13 знаков | new page text",
                         "middle.html | " + folder + " | 9 знаков | <p>middle",
                         "old.html | " + folder + " | 16 знаков | <html>old"}));
  EXPECT_TRUE(
      statusNote().startsWith("Пропущен файл восстановления " + damaged + ": копия повреждена"))
      << statusNote().toStdString();
  // Later keeps them all for the next start.
  EXPECT_EQ(filesInFolder().filter(".recovery").size(), 5);
  EXPECT_EQ(form->currentFile(), DocumentHost::DefaultPageName);
  EXPECT_FALSE(form->isModified());
}

TEST_F(RecoveryOfferTest, RestoringGivesTheExactTextAsTheModifiedDocumentOfItsPage) {
  struct Case {
    const char* name;
    QString page;
    bool saved;
  } cases[] = {
      {"a saved page", path("site/index.html"), true},
      {"a page never saved", DocumentHost::DefaultPageName, false},
  };
  // The blank line and the character outside the Cyrillic code page would show any loss in line
  // breaks or encoding on the way through the copy.
  const std::u16string text = u"<p>Привет, \u263a</p>\n\n<i>конец</i>";
  for (const Case& c : cases) {
    if (c.saved) {
      QDir().mkpath(path("site"));
      // Differs from the copy's text, so a restore that merely opened the page from disk would
      // fail.
      writeFile("site/index.html", "<p>old text on disk</p>");
    }
    // The name can be used again in the second round because the restore in the first one removed
    // the file. Caret 5 stands after "<p>Пр".
    const QString old = plantCopy("20-1.recovery", copyOf(text, c.page, 1000, 5));
    dialogs.recoveryChoices = {{Action::Restore, 0}};
    startWithCopies();
    // Without the refresh's tick, so that Save must be enabled by the restore itself.
    form->widgets().Timer1->blockSignals(true);
    EXPECT_TRUE(eventually([&] { return memo().page().text() == text; }));
    EXPECT_EQ(memo().page().text(), text);
    EXPECT_TRUE(form->isModified()) << c.name;
    EXPECT_EQ(form->currentFile(), c.page) << c.name;
    EXPECT_EQ(form->windowTitle(), "Tagloom - " + c.page.section('/', -1)) << c.name;
    EXPECT_EQ(form->documentEncoding(), (encoding::Encoding{encoding::Charset::Utf8, false}))
        << c.name;
    EXPECT_EQ(memo().textCursor().position(), 5) << c.name;
    // The old copy has become this run's own.
    EXPECT_FALSE(QFile::exists(old)) << c.name;
    // Read without waiting: by the time the text is in the editor and the old copy is gone, the
    // new one must already be on disk, or a crash in between would lose the work.
    EXPECT_EQ(copyOnDisk().text, text) << c.name;

    // Ctrl+S at once writes the text back where it came from, in its encoding, without a
    // question.
    if (c.saved) {
      // The shortcut is matched only in an active window, and a test's window may not have become
      // one by itself.
      QApplication::setActiveWindow(form);
      QTest::keyClick(form, Qt::Key_S, Qt::ControlModifier);
      // The editor holds bare \n; the page is written with \r\n, in the UTF-8 the copy recorded.
      EXPECT_EQ(bytesOf(c.page), QString::fromStdU16String(text).replace("\n", "\r\n").toUtf8())
          << c.name;
      EXPECT_FALSE(form->isModified()) << c.name;
      EXPECT_FALSE(QFile::exists(copyPath())) << c.name;
    }
    EXPECT_TRUE(dialogs.questions.isEmpty()) << c.name;
    EXPECT_TRUE(dialogs.errors.isEmpty()) << c.name;
  }
}

TEST_F(RecoveryOfferTest, DeletingAsksAndOffersTheRest) {
  plantCopy("30-1.recovery", copyOf(u"first", path("a.html"), 2000));
  const QString second = plantCopy("31-1.recovery", copyOf(u"second", path("b.html"), 1000));
  // Index 0 means the first row of the offer being shown, not a fixed copy. The first Delete,
  // answered Yes, removes a.html; the second then falls on b.html, is answered No, and b.html is
  // offered again for Later to end the round.
  dialogs.recoveryChoices = {{Action::Delete, 0}, {Action::Delete, 0}, {Action::Later, 0}};
  dialogs.yesNoAnswers = {true, false};
  startWithCopies();
  EXPECT_TRUE(eventually([&] { return dialogs.recoveryOffers.size() == 3; }));
  ASSERT_EQ(dialogs.recoveryOffers.size(), 3);
  EXPECT_EQ(dialogs.questions,
            (QStringList{
                "Удалить копию страницы a.html, не восстанавливая её? Изменения в ней пропадут.",
                "Удалить копию страницы b.html, не восстанавливая её? Изменения в ней пропадут."}));
  EXPECT_EQ(dialogs.recoveryOffers[1].size(), 1);
  EXPECT_EQ(dialogs.recoveryOffers[2].size(), 1) << "a No keeps the copy";
  EXPECT_EQ(filesInFolder(), QStringList{QFileInfo(second).fileName()});
}

TEST_F(RecoveryOfferTest, ThePageOfTheCommandLineOpensFirst) {
  const QString page = writeFile("given.html", "<p>given</p>");
  plantCopy("40-1.recovery", copyOf(u"copy", path("other.html"), 1000));
  dialogs.recoveryChoices = {{Action::Later, 0}};
  startWithCopies({page});
  // Opened as the window showed, before the offer came from the event loop.
  EXPECT_EQ(form->currentFile(), page);
  // Has to come before anything that runs the event loop, since the wait on the next line is what
  // lets the offer appear.
  EXPECT_TRUE(dialogs.recoveryOffers.isEmpty());
  EXPECT_TRUE(eventually([&] { return dialogs.recoveryOffers.size() == 1; }));
  ASSERT_EQ(dialogs.recoveryOffers.size(), 1);
  EXPECT_EQ(memo().toPlainText(), "<p>given</p>");
}

}  // namespace

namespace {

// A save cut off in an earlier run and mended at the start is told of first, in one
// message; the offer of that page's copy names the state the page was left in.
TEST_F(RecoveryOfferTest, ASaveMendedAtTheStartIsToldOfAndTheOfferNamesThePagesState) {
  const QString page = writeFile("page.html", "<p>old</p>");
  plantCopy("10-1.recovery", copyOf(u"<p>typed</p>", page, 1000));
  plantCopy("11-1.recovery", copyOf(u"gone", path("gone.html"), 900));
  // Hands the program the result of a mend, so no save has to be cut off here. It must be set
  // before the start, which is when it is told.
  mended = {{page.toStdString(), journal::Mend::Outcome::PutBack, "", ""}};
  dialogs.recoveryChoices = {{Action::Later, 0}};
  startWithCopies();
  ASSERT_TRUE(eventually([&] { return dialogs.recoveryOffers.size() == 1; }));
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_EQ(dialogs.messages[0], "Сохранение страницы «" + page +
                                     "» было прервано на середине записи: страница возвращена "
                                     "к содержимому до сохранения.");
  // Newest first, so page.html with time 1000 is row 0 and gone.html with 900 is row 1. The latter
  // was never written to disk, hence its state.
  ASSERT_EQ(dialogs.recoveryOffers[0].size(), 2);
  EXPECT_EQ(dialogs.recoveryOffers[0][0].pageState, "возвращена к виду до прерванного сохранения");
  EXPECT_EQ(dialogs.recoveryOffers[0][1].pageState, "нет на диске");
}

}  // namespace
