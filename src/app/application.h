// Start-up and shut-down in their fixed order: title, main window, options dialog, about
// box, show; at the end the about box goes first, then the options dialog (which writes
// the settings while the main window still exists), then the main window.
#pragma once

#include <QStringList>
#include <memory>
#include <vector>

#include "base/rewrite_journal.h"

namespace tagloom {

class Dialogs;
class FileCommands;
class Page;
class RecentPages;
class Shell;
class ColouringOptions;
class EditorOptions;
class TAbout;
class TForm1;
class TOptions;
namespace recovery {
class Recovery;
}

struct StartOptions {
  QStringList arguments;  // the command line without the program and Tagloom's options
  // Where Settings.ini and the preview files live (settings/program_places.h decides for
  // the program; tests give a temp dir).
  QString settingsFolder;
  QString previewFolder;
  // Where the recovery copies of unsaved work live ($XDG_STATE_HOME/tagloom/recovery for
  // the program); empty: none are kept or offered.
  QString recoveryFolder;
  // Where the copies go when that folder takes none, in order (the cache folder, then a
  // private folder of the user's runtime directory).
  QStringList recoveryFallbacks;
  // The saves cut off in an earlier run that the start mended before anything else.
  std::vector<journal::Mend> mended;
};

class Application {
 public:
  Application(Dialogs& dialogs, Shell& shell, StartOptions options);
  ~Application();

  void show();
  TForm1& Form1() { return *form1_; }
  TOptions& Options() { return *options_; }
  TAbout& About() { return *about_; }
  recovery::Recovery& Recovery() { return *recovery_; }
  // The program is told to end (SIGTERM, SIGHUP): it ends as a close without questions
  // would, keeping the recovery copy of unsaved changes for the next start.
  void endBySignal();

 private:
  // The page the window shows; every subsystem that reads or changes it takes it here.
  std::unique_ptr<Page> page_;
  std::unique_ptr<TForm1> form1_;
  std::unique_ptr<FileCommands> fileCommands_;
  std::unique_ptr<RecentPages> recentPages_;
  // What the options dialog changes, outliving it.
  std::unique_ptr<EditorOptions> editorOptions_;
  std::unique_ptr<ColouringOptions> colouringOptions_;
  std::unique_ptr<TOptions> options_;
  std::unique_ptr<TAbout> about_;
  std::unique_ptr<recovery::Recovery> recovery_;
};

}  // namespace tagloom
