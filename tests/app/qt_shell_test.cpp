// The real shell's page opener: the system's refusal reaches the caller with its reason.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "app/qt_platform.h"

using namespace tagloom;

namespace {

// PATH holds only a folder of stand-ins while a test runs.
class QtShellTest : public ::testing::Test {
 protected:
  QTemporaryDir bin;
  // Read while the fixture is constructed, before SetUp() changes PATH, so TearDown() can put the
  // real value back.
  QByteArray oldPath = qgetenv("PATH");
  void SetUp() override { qputenv("PATH", QFile::encodeName(bin.path()) + ":/usr/bin:/bin"); }
  void TearDown() override { qputenv("PATH", oldPath); }
  void standIn(const QByteArray& script) {
    QFile f(bin.filePath("xdg-open"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n" + script);
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
};

}  // namespace

// Of several lines on the error output the last is the reason, so "working" must not appear. With
// no output at all the message gives the exit code.
TEST_F(QtShellTest, TheOpenersRefusalIsToldWithItsLastWords) {
  struct Case {
    const char* name;
    QByteArray script;
    QString reason;
  } cases[] = {
      {"a refusal with a reason",
       "echo working >&2\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n",
       "xdg-open: no method available for opening '/tmp/page.html'"},
      {"a refusal without one", "exit 4\n", "программа открытия завершилась с кодом 4"},
  };
  for (const Case& c : cases) {
    standIn(c.script);
    QtShell shell;
    QStringList reasons;
    shell.openPage("/tmp/page.html", [&](const QString& reason) { reasons << reason; });
    // The refusal arrives through the event loop after the opener has ended, so the test has to
    // wait for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !reasons.isEmpty(); }, 60000)) << c.name;
    EXPECT_EQ(reasons, QStringList{c.reason}) << c.name;
  }
}

TEST_F(QtShellTest, NoOpenerAtAllIsARefusalToo) {
  qputenv("PATH", QFile::encodeName(bin.path()));
  QtShell shell;
  QStringList reasons;
  shell.openPage("/tmp/page.html", [&](const QString& reason) { reasons << reason; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return !reasons.isEmpty(); }, 60000));
  ASSERT_EQ(reasons.size(), 1);
  EXPECT_FALSE(reasons[0].isEmpty());
}

TEST_F(QtShellTest, AnOpenerThatSucceedsIsHandedThePath) {
  // The script writes its first argument to a file beside itself, where the test can find it.
  standIn("printf '%s' \"$1\" > \"$(dirname \"$0\")/opened\"\n");
  QtShell shell;
  QStringList reasons;
  shell.openPage("/tmp/page.html", [&](const QString& reason) { reasons << reason; });
  QFile opened(bin.filePath("opened"));
  // The shell creates the file before printf fills it, so existence alone would be too early.
  EXPECT_TRUE(QTest::qWaitFor([&] { return opened.exists() && opened.size() > 0; }, 60000));
  ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
  EXPECT_EQ(opened.readAll(), "/tmp/page.html");
}
