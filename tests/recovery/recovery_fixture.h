// The running program with a recovery folder of its own in the test's temporary folder,
// and the means to read and plant copies there.
#pragma once

#include <QDir>
#include <QFile>
#include <QStatusBar>
#include <QTest>
#include <functional>

#include "app/main_window.h"
#include "base/local_path.h"
#include "markup/source_editor.h"
#include "recovery/recovery.h"
#include "recovery/recovery_keeper.h"
#include "recovery/recovery_record.h"
#include "running_app.h"

namespace tagloom::testing {

class RecoveryTest : public RunningAppTest<> {
 protected:
  TForm1* form = nullptr;

  void SetUp() override { recoveryFolder = path("state/tagloom/recovery"); }
  void TearDown() override {
    if (form && form->isModified()) form->setModified(false);  // no prompt at the end
  }
  TForm1& startWithCopies(QStringList arguments = {}) {
    form = &start(arguments);
    return *form;
  }
  // Waits on the event loop until the condition holds; false after five seconds.
  static bool eventually(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, 5000);
  }
  // The sentence the status bar shows over its panels.
  QString statusNote() const { return form->statusBar()->currentMessage(); }
  SourceEditor& memo() const { return *form->widgets().Memo1; }
  void type(const QString& text) { QTest::keyClicks(&memo(), text); }
  QString copyPath() const { return app->Recovery().keeper()->copyPath(); }
  // The copy as it is on disk now; fails the test when it cannot be read.
  recovery::Record copyOnDisk() { return recovery::parse(bytesOf(copyPath()).toStdString()); }
  // A copy left by a run that is gone: no lock beside it.
  QString plantCopy(const QString& name, const recovery::Record& r) {
    QDir().mkpath(recoveryFolder);
    QFile f(recoveryFolder + "/" + name);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    const std::string bytes = recovery::toBytes(r);
    f.write(bytes.data(), qint64(bytes.size()));
    return f.fileName();
  }
  QStringList filesInFolder() const {
    return QDir(recoveryFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }
};

}  // namespace tagloom::testing
