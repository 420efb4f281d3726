// A keystroke on the 10 MB page while recovery copies fall due one after another: the edit
// with its change handling and highlighting, the events of the turn (a slice of the text
// taken off the editor for the copy among them, or the copy of what changed) and the
// repaint. The copies are written by the writer's thread meanwhile, as in the program.
// On a text with no page behind it every copy is whole (taken in slices); on a page
// opened from disk a copy is what changed.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QTextBlock>

#include "base/document_file.h"
#include "bench_pages.h"
#include "bench_window.h"
#include "recovery/recovery.h"
#include "recovery/recovery_keeper.h"

namespace {

using namespace tagloom;

void keystrokesWhileCopiesAreDue(benchmark::State& state, bool opened) {
  bench::BenchWindow window(true, true);
  Application& app = window.app;
  SourceEditor& memo = window.memo();
  if (opened) {
    const QString page = window.folder.filePath("page.html");
    docfile::write(page.toStdString(), page10MB());
    window.form().PerformFileOpen(page);
  } else {
    memo.page().loadText(QString::fromStdU16String(page10MB()));
  }
  QCoreApplication::processEvents();
  bench::caretToMiddle(memo);
  // The page's colouring done first: its idle slices are not what this measures.
  bench::runUntilIdle(app);
  recovery::RecoveryKeeper& keeper = *app.Recovery().keeper();
  bench::AlternatingKey key;
  int slicedTurns = 0;
  for (auto _ : state) {
    key.press(memo);
    keeper.copyDue();  // due at once, not a second later
    QCoreApplication::processEvents();
    if (keeper.copying()) ++slicedTurns;
  }
  state.counters["turns_while_copying"] = slicedTurns;
  while (keeper.copying()) QCoreApplication::processEvents();
  keeper.waitForCopy();
  if (!QFile::exists(keeper.copyPath())) state.SkipWithError("no copy was written");
  state.counters["copy_bytes"] = double(QFileInfo(keeper.copyPath()).size());
}

void KeystrokeWhileACopyIsDue(benchmark::State& state) {
  keystrokesWhileCopiesAreDue(state, false);
}
BENCHMARK(KeystrokeWhileACopyIsDue)->Unit(benchmark::kMillisecond)->Iterations(100);

void KeystrokeWhileACopyIsDueOnAnOpenedPage(benchmark::State& state) {
  keystrokesWhileCopiesAreDue(state, true);
}
BENCHMARK(KeystrokeWhileACopyIsDueOnAnOpenedPage)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
