// Start-up to a shown main window: Application construction (main window, options
// dialog, about box) and the first show with its events processed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "app/application.h"
#include "app/main_window.h"
#include "app/platform.h"

namespace {

class NoDialogs : public tagloom::Dialogs {
 public:
  QStringList chooseFiles(QWidget*, tagloom::FileDialogState&) override { return {}; }
  tagloom::SaveAnswer askSaveChanges(QWidget*, const QString&) override {
    return tagloom::SaveAnswer::No;
  }
  void showError(QWidget*, const QString&) override {}
  std::optional<QColor> chooseColor(QWidget*, const QColor&, bool) override { return {}; }
  std::optional<QString> chooseFontFamily(QWidget*, const QString&) override { return {}; }
  void beep() override {}
};

class NoShell : public tagloom::Shell {
 public:
  void open(const QString&) override {}
  void showFileProperties(QWidget*, const QString&) override {}
};

void BM_StartupToShownWindow(benchmark::State& state) {
  NoDialogs dialogs;
  NoShell shell;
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
