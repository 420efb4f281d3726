// "Просмотр рядом" on the running window, highlighting on: a keystroke while the view is on
// and its engine is drawing, and the time from the end of the pause to the new picture.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextCursor>
#include <QTimer>

#include "bench_pages.h"
#include "bench_window.h"
#include "preview/side_preview.h"
#include "preview/side_preview_page.h"

namespace {

using namespace tagloom;

// A 10 MB page takes the engine seconds, more on a busy machine.
constexpr int kWaitMs = 600000;

// Runs events until `done`, sleeping while none come; false after kWaitMs.
template <class Done>
bool waitUntil(Done done) {
  QTimer tick;  // wakes the loop to look again
  tick.start(5);
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > kWaitMs) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// The window with the page in the editor, the caret in the middle of a table cell, and
// the view on with the page's first picture drawn.
struct PreviewWindow {
  bench::BenchWindow window{true};
  preview::SidePreview& side = *window.form().findChild<preview::SidePreview*>();

  explicit PreviewWindow(std::size_t pageSize) {
    SourceEditor& memo = window.memo();
    memo.page().loadText(QString::fromStdU16String(generatedPage(pageSize)));
    QTextCursor caret = memo.document()->find("ячейка", memo.document()->characterCount() / 2);
    memo.setTextCursor(caret);
    memo.centerCursor();
    window.form().action("SidePreview1")->trigger();
    bench::runUntilIdle(window.app);
    waitUntil([this] { return side.page() != nullptr; });
    side.updateNow();
    waitForPicture();
  }
  // Waits until no text is being taken and the view shows the last it was handed.
  bool waitForPicture() {
    return waitUntil([this] {
      return !side.isTaking() && side.askedVersion() > 0 &&
             side.page()->shownVersion() == side.askedVersion();
    });
  }
  void key() { typing.press(window.memo()); }

 private:
  bench::AlternatingKey typing;
};

// Each iteration: a key and its repaint, timed, while the engine draws the text of the key
// before (its pause ended at once, untimed). "pause_end_ms" is what the end of a pause does
// at once (the first stretch of the text read), the largest seen; the rest is done meanwhile.
void KeystrokeWhilePreviewDraws(benchmark::State& state) {
  PreviewWindow w(std::size_t(state.range(0)) * 1000);
  double pauseEnd = 0;
  for (auto _ : state) {
    w.key();
    QCoreApplication::sendPostedEvents();
    state.PauseTiming();
    QElapsedTimer handOver;
    handOver.start();
    w.side.updateNow();
    pauseEnd = std::max(pauseEnd, handOver.nsecsElapsed() / 1e6);
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["pause_end_ms"] = pauseEnd;
  if (!w.waitForPicture()) state.SkipWithError("the last picture never came");
}
BENCHMARK(KeystrokeWhilePreviewDraws)
    ->ArgName("page_kB")
    ->Arg(100)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

// CPU time the calling thread has used, in milliseconds.
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// Each iteration: a key (untimed), then from the end of its pause until the view has been
// handed the new text, wall time (whatever of it runs off the window's thread included).
// "hold_ms" is the longest the window's thread was kept in one go meanwhile: the CPU time
// of the pause's end itself or of one turn of the event loop after it, the largest seen.
// "window_cpu_ms" is the window thread's CPU time from the pause's end to the hand-over,
// per pause. The engine draws the pictures meanwhile, as it does while the user types.
void PauseEndOnTheWindowThread(benchmark::State& state) {
  PreviewWindow w(std::size_t(state.range(0)) * 1000);
  double hold = 0, windowCpu = 0;
  QTimer tick;  // wakes the loop to look again
  tick.start(5);
  for (auto _ : state) {
    state.PauseTiming();
    w.key();
    QCoreApplication::processEvents();
    const quint64 before = w.side.askedVersion();
    state.ResumeTiming();
    const double start = threadCpuMs();
    double at = start;
    w.side.updateNow();
    QElapsedTimer waited;
    waited.start();
    while (w.side.askedVersion() == before && waited.elapsed() < kWaitMs) {
      const double now = threadCpuMs();
      hold = std::max(hold, now - at);
      at = now;
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const double end = threadCpuMs();
    hold = std::max(hold, end - at);
    windowCpu += end - start;
    if (w.side.askedVersion() == before) state.SkipWithError("the text was never handed over");
  }
  state.counters["hold_ms"] = hold;
  state.counters["window_cpu_ms"] = windowCpu / double(state.iterations());
  if (!w.waitForPicture()) state.SkipWithError("the last picture never came");
}
BENCHMARK(PauseEndOnTheWindowThread)
    ->ArgName("page_kB")
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseRealTime();

// CPU time the process `pid` has used, in milliseconds.
double processCpuMs(qint64 pid) {
  QFile stat(QString("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return 0;
  // The fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
  const QList<QByteArray> fields = stat.readAll().split(')').last().trimmed().split(' ');
  return (fields.value(11).toDouble() + fields.value(12).toDouble()) * 1000.0 /
         double(sysconf(_SC_CLK_TCK));
}

// Each iteration: a key (untimed), then from the end of its pause until the view has drawn
// the new picture, wall time. On a busy machine the wall time mostly waits for a core:
// "engine_cpu_ms" is the CPU time the view's engine process spent per picture, which with
// this process's CPU time is what the picture costs.
void PauseEndToPicture(benchmark::State& state) {
  PreviewWindow w(std::size_t(state.range(0)) * 1000);
  const qint64 engine = w.side.page()->renderProcessPid();
  const double engineBefore = processCpuMs(engine);
  for (auto _ : state) {
    state.PauseTiming();
    w.key();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    w.side.updateNow();
    if (!w.waitForPicture()) state.SkipWithError("no picture");
  }
  state.counters["engine_cpu_ms"] =
      (processCpuMs(engine) - engineBefore) / double(state.iterations());
}
BENCHMARK(PauseEndToPicture)
    ->ArgName("page_kB")
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->UseRealTime();

}  // namespace
