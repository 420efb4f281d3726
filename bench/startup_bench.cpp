// Start-up to a shown main window: Application construction (main window, options
// dialog, about box) and the first show with its events processed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "app/application.h"
#include "app/main_window.h"
#include "silent_platform.h"

namespace {

void BM_StartupToShownWindow(benchmark::State& state) {
  tagloom::bench::SilentDialogs dialogs;
  tagloom::bench::SilentShell shell;
  QTemporaryDir dir;
  for (auto _ : state) {
    tagloom::Application app(dialogs, shell, {{}, dir.path()});
    app.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(app.Form1().isVisible());
    state.PauseTiming();
    app.Form1().setModified(false);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartupToShownWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
