// tagloom [FILE]                     the editor, opening FILE when it names a file
// tagloom --screenshot PNG [FILE]    starts as usual, saves a picture of the window, quits
// Further tools that need no window are listed in command_line.cpp.
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTimer>
#include <cstdio>

#include "app/application.h"
#include "app/command_line.h"
#include "app/main_window.h"
#include "app/qt_platform.h"
#include "app/qt_texts.h"
#include "base/file_rewrite.h"
#include "base/rewrite_journal.h"
#include "base/user_folders.h"
#include "recovery/termination_signals.h"
#include "settings/program_places.h"

#ifdef TAGLOOM_TEST_SEAMS
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

// A kill test names the step of an in-place rewrite at which the program stops itself
// (SIGSTOP), so that it can kill it exactly there.
tagloom::RewriteStep stopAt;
void stopAtNamedStep() {
  const char* name = std::getenv("TAGLOOM_STOP_REWRITE_AT");
  if (!name) return;
  const std::pair<const char*, tagloom::RewriteStep> steps[] = {
      {"backup", tagloom::RewriteStep::BackupMade},
      {"record", tagloom::RewriteStep::RecordWritten},
      {"half", tagloom::RewriteStep::HalfWritten},
      {"written", tagloom::RewriteStep::Written}};
  for (const auto& [stepName, step] : steps) {
    if (std::strcmp(name, stepName) != 0) continue;
    stopAt = step;
    tagloom::setRewriteStepHook([](tagloom::RewriteStep reached) {
      if (reached == stopAt) std::raise(SIGSTOP);
    });
  }
}

}  // namespace
#endif

int main(int argc, char** argv) {
#ifdef TAGLOOM_TEST_SEAMS
  stopAtNamedStep();
#endif
  // Before anything reads a page: a save cut off in an earlier run is mended first.
  std::vector<tagloom::journal::Mend> mended =
      tagloom::journal::mendInterruptedRewrites(tagloom::backupFolder());
  tagloom::CommandLine cl = tagloom::parseCommandLine(argc, argv);
  if (cl.tool) {
    for (const auto& m : mended) std::fprintf(stderr, "tagloom: %s\n", describe(m).c_str());
    return cl.tool();
  }

  // The browser engine refuses to start its sandbox as root.
  if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication qapp(argc, argv);
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/tagloom.svg")));
  QGuiApplication::setDesktopFileName(QStringLiteral(TAGLOOM_APP_ID));
  tagloom::installQtTexts(qapp);
  tagloom::QtDialogs dialogs;
  tagloom::QtShell shell;
  const tagloom::settings::Places places = tagloom::settings::programPlaces();
  const std::string state = tagloom::userStateFolder();
  QStringList fallbacks;
  for (const std::string& folder : tagloom::recoveryFallbackFolders())
    fallbacks << QFile::decodeName(folder.c_str());
  tagloom::StartOptions options{
      cl.documentArguments,
      QFile::decodeName(places.settingsFolder.c_str()),
      QFile::decodeName(places.previewFolder.c_str()),
      state.empty() ? QString() : QFile::decodeName(state.c_str()) + "/tagloom/recovery",
      fallbacks,
      std::move(mended)};
  tagloom::Application app(dialogs, shell, options);
  tagloom::recovery::TerminationSignals ending([&app] { app.endBySignal(); });
  QObject::connect(&app.Form1(), &tagloom::TForm1::formClosed, &qapp, &QApplication::quit,
                   Qt::QueuedConnection);
  app.show();

  if (!cl.screenshot.isEmpty()) {
    // Wait for the first paint of the shown window, then render it and quit.
    QTimer::singleShot(400, &qapp, [&] {
      QImage picture = app.Form1().grab().toImage();
      if (!picture.save(cl.screenshot)) {
        std::fprintf(stderr, "tagloom: cannot write the picture %s\n", qPrintable(cl.screenshot));
        QCoreApplication::exit(1);
        return;
      }
      QCoreApplication::exit(0);
    });
  }
  return qapp.exec();
}
