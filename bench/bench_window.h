// A shown window of the program on the silent platform, with a folder of its own, as the
// benchmarks of the running program use it.
#pragma once

#include <QCheckBox>
#include <QCoreApplication>
#include <QTemporaryDir>

#include "app/application.h"
#include "app/main_window.h"
#include "highlight/editor_colouring.h"
#include "highlight/markup_highlighter.h"
#include "markup/source_editor.h"
#include "settings/options_dialog.h"
#include "silent_platform.h"

namespace tagloom::bench {

// Runs events until the editor holds its whole page and the posted work is done.
inline void runUntilIdle(Application& app) {
  const SourceEditor& memo = *app.Form1().widgets().Memo1;
  while (memo.isLoading()) QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

struct BenchWindow {
  SilentDialogs dialogs;
  SilentShell shell;
  QTemporaryDir folder;
  Application app;

  // Colouring on or off; with `recovery`, recovery copies are kept in the folder.
  explicit BenchWindow(bool highlighting, bool recovery = false)
      : app(dialogs, shell,
            StartOptions{{}, folder.path(), folder.path(),
                         recovery ? folder.filePath("recovery") : QString()}) {
    app.Options().CheckBox1->setChecked(highlighting);
    app.show();
  }
  // No question about unsaved changes at the end.
  ~BenchWindow() { app.Form1().setModified(false); }

  TForm1& form() { return app.Form1(); }
  SourceEditor& memo() { return *app.Form1().widgets().Memo1; }
};

}  // namespace tagloom::bench
