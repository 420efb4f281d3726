// Checking a page's markup: the worker's time for one check of the generated pages, and a
// keystroke in the 10 MB page while a check of it runs on the worker's thread.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTextBlock>
#include <QTextCursor>

#include "bench_pages.h"
#include "bench_window.h"
#include "validation/page_validation.h"
#include "validation/validation_worker.h"
#include "validation/validator.h"

namespace tagloom {
namespace {

// One check as the worker's thread makes it: the text to UTF-8, the checker, the Russian
// messages and their places. Its CPU time is the worker's.
void ValidateGeneratedPage(benchmark::State& state) {
  const std::u16string page = generatedPage(std::size_t(state.range(0)));
  std::size_t problems = 0;
  for (auto _ : state) problems = validation::validate(page).size();
  state.counters["problems"] = double(problems);
  if (problems == 0) state.SkipWithError("the generated page has problems to report");
}
BENCHMARK(ValidateGeneratedPage)->Unit(benchmark::kMillisecond)->Arg(100'000)->Iterations(50);
BENCHMARK(ValidateGeneratedPage)->Unit(benchmark::kMillisecond)->Arg(10'000'000)->Iterations(3);

// Typing a letter (then taking it back) in the middle of the 10 MB page, highlighting on,
// with the repaint, while the worker checks the page over and over; the window's own
// check (F7) waits for its result and checks while typing. The worker is handed a new
// check between keys, untimed. Time is the key's wall time (the worker shares the
// machine's cores), CPU the window thread's; "checks": the checks finished meanwhile.
void KeystrokeWhileValidating(benchmark::State& state) {
  bench::BenchWindow window(true);
  SourceEditor& memo = window.memo();
  memo.page().loadText(QString::fromStdU16String(page10MB()));
  QCoreApplication::processEvents();
  bench::caretToMiddle(memo);
  bench::runUntilIdle(window.app);
  window.app.Options().CheckBox6->setChecked(true);
  window.form().perform("validate1Click");

  validation::ValidationWorker worker;
  int checks = 0;
  QObject::connect(&worker, &validation::ValidationWorker::checked, [&checks] { ++checks; });
  worker.check(page10MB(), 0);
  bench::AlternatingKey key;
  for (auto _ : state) {
    key.press(memo);
    QCoreApplication::sendPostedEvents();
    state.PauseTiming();
    QCoreApplication::processEvents();
    if (!worker.isBusy()) worker.check(page10MB(), 0);
    state.ResumeTiming();
  }
  state.counters["checks"] = checks;
  if (checks == 0) state.SkipWithError("no check finished while typing: make more keystrokes");
}
BENCHMARK(KeystrokeWhileValidating)->Unit(benchmark::kMillisecond)->Iterations(2000)->UseRealTime();

}  // namespace
}  // namespace tagloom
