// A keystroke on the 10 MB page at the moment a recovery copy falls due: the edit with its
// change handling and highlighting, the text taken off the editor for the copy, and the
// repaint. The copy itself is written by the writer's thread, waited for outside the timing.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>

#include "app/application.h"
#include "app/main_window.h"
#include "bench_pages.h"
#include "markup/source_editor.h"
#include "recovery/recovery.h"
#include "recovery/recovery_keeper.h"
#include "settings/options_dialog.h"
#include "silent_platform.h"

namespace {

using namespace tagloom;

void KeystrokeWhileACopyIsDue(benchmark::State& state) {
  bench::SilentDialogs dialogs;
  bench::SilentShell shell;
  QTemporaryDir folder;
  Application app(dialogs, shell,
                  StartOptions{{}, folder.path(), folder.path(), folder.filePath("recovery")});
  app.show();
  TForm1& form = app.Form1();
  app.Options().CheckBox1->setChecked(true);
  SourceEditor& memo = *form.widgets().Memo1;
  memo.loadText(QString::fromStdU16String(page10MB()));
  QCoreApplication::processEvents();
  QTextCursor caret = memo.textCursor();
  caret.setPosition(memo.document()->findBlockByNumber(memo.blockCount() / 2).position() + 20);
  memo.setTextCursor(caret);
  memo.centerCursor();
  QCoreApplication::processEvents();
  recovery::RecoveryKeeper& keeper = *app.Recovery().keeper();
  bool typed = false;
  for (auto _ : state) {
    QTextCursor c = memo.textCursor();
    if (!typed)
      c.insertText("ж");
    else
      c.deletePreviousChar();
    typed = !typed;
    keeper.copyDue();
    QCoreApplication::processEvents();
    state.PauseTiming();
    keeper.waitForCopy();
    state.ResumeTiming();
  }
  keeper.waitForCopy();
  if (!QFile::exists(keeper.copyPath())) state.SkipWithError("no copy was written");
  form.setModified(false);
}
BENCHMARK(KeystrokeWhileACopyIsDue)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
