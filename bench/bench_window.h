// A shown window of the program on the silent platform, with a folder of its own, as the
// benchmarks of the running program use it.
#pragma once

#include <QCheckBox>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>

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
  while (memo.page().isLoading()) QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

// Puts the caret a little into the line in the middle of the page and shows it there.
inline void caretToMiddle(SourceEditor& memo) {
  QTextCursor caret = memo.textCursor();
  caret.setPosition(memo.document()->findBlockByNumber(memo.blockCount() / 2).position() + 20);
  memo.setTextCursor(caret);
  memo.centerCursor();
}

// A letter typed at the caret or taken back with Backspace, in turn, so the page stays the
// same size however many keys a benchmark sends.
class AlternatingKey {
 public:
  void press(SourceEditor& memo) {
    QTextCursor c = memo.textCursor();
    if (typed_)
      c.deletePreviousChar();
    else
      c.insertText("ж");
    typed_ = !typed_;
  }

 private:
  bool typed_ = false;
};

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
