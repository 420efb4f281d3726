// File > "Последние файлы" on the running window: filled by opening and saving, newest
// first, ten at most, a missing page taken off with a message, cleared, kept across runs.
#include "app/recent_pages.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>

#include "edit_view_fixture.h"

using namespace tagloom;

namespace {

class RecentPagesTest : public tagloom::testing::EditViewTest {
 protected:
  void TearDown() override {
    // A test that stops between app.reset() and the next start() arrives here with no window.
    if (app) form().setModified(false);
  }
  // The paths of the menu's entries, without their accelerator numbers.
  QStringList entries() {
    // Filtering by object name leaves out the menu's other items, such as the clear command. The
    // pattern strips "&1 " to "&9 " only, so in a full list the tenth entry must carry no such
    // number.
    QStringList shown;
    for (QAction* a : form().menu("recent1")->actions())
      if (a->objectName().startsWith("recent1_"))
        shown << a->text().remove(QRegularExpression("^&[1-9] ")).replace("&&", "&");
    return shown;
  }
  // Queues the answer for the file dialog, then chooses Open, so the page takes the same way as a
  // user's.
  void open(const QString& file) {
    dialogs.files = {{file}};
    choose("open1");
  }
};

}  // namespace

TEST_F(RecentPagesTest, OpenedAndSavedPagesNewestFirstAndNoMoreThanTen) {
  EXPECT_TRUE(entries().isEmpty());
  EXPECT_FALSE(form().action("clearRecent1")->isEnabled());
  QStringList files;
  // Eleven pages, one more than the list holds.
  for (int i = 1; i <= 11; ++i) files << writeFile(QString("p%1.html").arg(i), "<p>x</p>");
  for (const QString& f : files) open(f);
  QStringList expected;
  // Builds p11 down to p1; dropping the last leaves p11 to p2, the ten expected entries.
  for (int i = 10; i >= 0; --i) expected << files[i];
  expected.removeLast();
  EXPECT_EQ(entries(), expected) << "the first page opened fell off";

  open(files[5]);  // opened again: to the front, once
  EXPECT_EQ(entries().first(), files[5]);
  EXPECT_EQ(entries().count(files[5]), 1);

  const QString saved = path("saved as.html");
  dialogs.files = {{saved}};
  choose("saveas1");
  EXPECT_EQ(entries().first(), saved);
  // The saved page took the front, so the oldest entry left and the size stayed at ten.
  EXPECT_EQ(entries().size(), 10);
  EXPECT_TRUE(form().action("clearRecent1")->isEnabled());

  // The list outlives the program, in its own section of Settings.ini.
  start();
  EXPECT_EQ(entries().first(), saved);
  EXPECT_EQ(entries().size(), 10);
  EXPECT_TRUE(bytesOf(path("Settings.ini")).contains("[Recent]\nFile1=" + saved.toUtf8() + "\n"));
}

TEST_F(RecentPagesTest, AnEntryOpensAfterThePromptAndAMissingOneGoesWithAMessage) {
  const QString a = writeFile("a.html", "<p>a</p>"), b = writeFile("b&c.html", "<p>b</p>");
  open(a);
  open(b);
  ASSERT_EQ(entries(), (QStringList{b, a}));
  EXPECT_TRUE(form().menu("recent1")->actions().value(0)->text().startsWith("&1 "));
  EXPECT_TRUE(form().menu("recent1")->actions().value(0)->text().contains("b&&c.html"))
      << "an '&' of the name is shown, not taken as an accelerator";

  // Typing makes the page modified; otherwise choosing an entry would not bring up the prompt.
  QTest::keyClicks(&memo(), "changed");
  dialogs.saveAnswers = {SaveAnswer::Cancel, SaveAnswer::No};
  // While b is open the list is b, a, so index 1 is a. The menu's actions are fetched again for
  // each choice because opening a page reorders them.
  form().menu("recent1")->actions().value(1)->trigger();
  EXPECT_EQ(form().CurrentFile(), b) << "cancelled at the prompt";
  form().menu("recent1")->actions().value(1)->trigger();
  EXPECT_EQ(form().CurrentFile(), a);
  EXPECT_EQ(memo().toPlainText(), "<p>a</p>");
  EXPECT_EQ(dialogs.questions.size(), 2);

  // Opening a moved it to the front, so index 1 is now b, the page just removed from the disk.
  ASSERT_TRUE(QFile::remove(b));
  ASSERT_EQ(entries(), (QStringList{a, b}));
  form().menu("recent1")->actions().value(1)->trigger();
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_EQ(dialogs.errors[0],
            "Файл " + b + " не найден; он убран из списка последних файлов.");
  EXPECT_EQ(entries(), QStringList{a});
  EXPECT_EQ(form().CurrentFile(), a) << "nothing else happened";

  choose("clearRecent1");
  EXPECT_TRUE(entries().isEmpty());
  start();
  EXPECT_TRUE(entries().isEmpty()) << "the cleared list is stored";
}

TEST_F(RecentPagesTest, AFileOfAnOlderVersionOrABrokenSectionStartsWell) {
  // The program is ended before its settings file is replaced, and the next start() reads the new
  // one.
  app.reset();
  const QString kept = writeFile("kept.html", "x");
  // A key without a value, a good path, an empty value, bytes that are not valid UTF-8, and the
  // good path again. The first and third give no entry and the repeat is merged, which leaves two;
  // gaps in the numbering do no harm.
  writeFile("Settings.ini",
            "[Settings]\nWord_Wrap=1\n[Recent]\nFile1\nFile2=" + kept.toUtf8() +
                "\nFile3=\nFile9=\xff\xfe\nFile10=" + kept.toUtf8() + "\n");
  start();
  EXPECT_EQ(entries().first(), kept);
  EXPECT_EQ(entries().size(), 2) << "the unreadable name is still an entry, shown as it can be";
  EXPECT_TRUE(form().action("Wordwrap1")->isChecked()) << "the other settings are read as ever";
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(RecentPagesTest, EntriesAreWholePathsThatOpenFromAnyFolder) {
  // The current folder belongs to the whole process, so it is kept to be restored below.
  const QString before = QDir::currentPath();
  QDir().mkpath(path("site"));
  const QString page = writeFile("site/page.html", "<p>x</p>");
  const QString other = writeFile("site/other.html", "<p>o</p>");
  QDir::setCurrent(path("site"));
  start({"page.html"});  // as typed on the command line
  EXPECT_EQ(form().CurrentFile(), "page.html");
  // CurrentFile() keeps the path as typed, while the list stores the whole one.
  EXPECT_EQ(entries(), QStringList{page});

  // A list written with relative entries: those that exist become whole, once; a missing
  // one stays to be reported when chosen.
  app.reset();
  // File1 made whole equals File3, so the two merge into one entry; "missing.html" cannot be found
  // and keeps its relative form.
  writeFile("Settings.ini",
            "[Recent]\nFile1=other.html\nFile2=missing.html\nFile3=" + other.toUtf8() + "\n");
  start();
  EXPECT_EQ(entries(), (QStringList{other, "missing.html"}));
  // The whole path is written back to the settings file, not just shown in the menu.
  EXPECT_TRUE(bytesOf(path("Settings.ini")).contains("File1=" + other.toUtf8() + "\n"));
  // Leaving "site" first is what gives the check its force: a relative "other.html" would no
  // longer be found from here.
  QDir::setCurrent(before);
  form().menu("recent1")->actions().value(0)->trigger();
  EXPECT_EQ(form().CurrentFile(), other) << "opened from another folder";
  EXPECT_TRUE(dialogs.errors.isEmpty());
}
