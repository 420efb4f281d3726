// The running program for window tests: the application with scripted dialogs and shell,
// its settings and preview folder in a temporary directory, the main window shown.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "app/application.h"
#include "app/main_window.h"
#include "scripted_platform.h"

namespace tagloom::testing {

template <class DialogsT = ScriptedDialogs, class ShellT = ScriptedShell>
class RunningAppTest : public ::testing::Test {
 protected:
  DialogsT dialogs;
  ShellT shell;
  QTemporaryDir dir;
  std::unique_ptr<Application> app;
  // Where the program keeps its recovery copies; empty (the default): it keeps none.
  QString recoveryFolder;
  // Where copies go when that folder takes none.
  QStringList recoveryFallbacks;
  // The saves cut off in an earlier run that the start found mended.
  std::vector<journal::Mend> mended;

  // Starts (or restarts) the program with `arguments` as its command line.
  TForm1& start(QStringList arguments = {}) {
    app.reset();
    app = std::make_unique<Application>(dialogs, shell,
                                        StartOptions{arguments, dir.path(), dir.filePath("Temp"),
                                                     recoveryFolder, recoveryFallbacks, mended});
    app->show();
    return app->Form1();
  }
  QString path(const QString& name) const { return dir.filePath(name); }
  QString writeFile(const QString& name, const QByteArray& bytes) {
    QFile f(path(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
    f.write(bytes);
    return f.fileName();
  }
  QByteArray bytesOf(const QString& file) {
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    return f.readAll();
  }
};

}  // namespace tagloom::testing
