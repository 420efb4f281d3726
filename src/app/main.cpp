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
#include "base/user_folders.h"
#include "recovery/termination_signals.h"
#include "settings/program_places.h"

int main(int argc, char** argv) {
  tagloom::CommandLine cl = tagloom::parseCommandLine(argc, argv);
  if (cl.tool) return cl.tool();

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
  tagloom::StartOptions options{
      cl.documentArguments, QFile::decodeName(places.settingsFolder.c_str()),
      QFile::decodeName(places.previewFolder.c_str()),
      state.empty() ? QString() : QFile::decodeName(state.c_str()) + "/tagloom/recovery"};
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
