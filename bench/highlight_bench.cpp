// The colouring engine's throughput, and one keystroke in the middle of a 10 MB page
// with highlighting on, change handling complete.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextBlock>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>
#include <fstream>
#include <memory>
#include <string>

#include "app/application.h"
#include "highlight/editor_colouring.h"
#include "base/document_file.h"
#include "app/main_window.h"
#include "markup/source_editor.h"
#include "highlight/colouring.h"
#include "highlight/links.h"
#include "settings/options_dialog.h"
#include "bench_pages.h"
#include "bench_window.h"
#include "silent_platform.h"

namespace {

using namespace tagloom;

// About `size` characters of tag-heavy markup in the shape of today's pages: deep
// nesting, several attributes a tag, quoted values, scripts and comments, and stretches
// written as one long line, as tools that pack pages leave them.
std::u16string tagHeavyPage(std::size_t size) {
  std::u16string page =
      u"<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
      u"<title>Каталог</title>\n<link rel=\"stylesheet\" href=\"/css/main.css?v=3\">\n"
      u"</head>\n<body class=\"page page--catalog\" data-id=\"42\">\n";
  std::u16string packed;
  for (int i = 0; i < 40; ++i)
    packed += u"<li class=\"menu__item\"><a class=\"menu__link\" href=\"/c/" + std::u16string(1, char16_t(u'a' + i % 26)) +
              u"\" title=\"Раздел\">Раздел</a></li>";
  for (int n = 0; page.size() < size; ++n) {
    page += u"<div class=\"card\" id=\"c" + std::u16string(1, char16_t(u'0' + n % 10)) +
            u"\">\n  <div class=\"card__body\">\n    <!-- карточка <b>товара</b> -->\n"
            u"    <h3 class=\"card__title\"><a href=\"https://example.org/item?id=1&amp;ref=list\" "
            u"data-track=\"{&quot;a&quot;:1}\">Товар с длинным названием</a></h3>\n"
            u"    <img src=\"/img/p.jpg\" alt=\"Фото\" width=\"120\" height=\"90\" loading=\"lazy\">\n"
            u"    <p class=\"card__text\">Описание <span class=\"hl\">товара</span> в "
            u"<em>две</em> строки,\n    с переносом внутри абзаца.</p>\n"
            u"    <script>window.cards.push({id: 1, price: \"10\"});</script>\n"
            u"  </div>\n</div>\n";
    if (n % 50 == 0) page += u"<ul class=\"menu\">" + packed + u"</ul>\n";
  }
  return page + u"</body>\n</html>\n";
}

const std::u16string& tagHeavy10MB() {
  static const std::u16string page = tagHeavyPage(10u * 1000 * 1000);
  return page;
}

// 0: the generated 10 MB page; 1: the tag-heavy one; 2: a generated page of 50 MB;
// 3: one of 200 MB.
const std::u16string& benchPage(std::int64_t which) {
  if (which == 3) {
    static const std::u16string page = generatedPage(200u * 1000 * 1000);
    return page;
  }
  if (which == 2) {
    static const std::u16string page = generatedPage(50u * 1000 * 1000);
    return page;
  }
  return which ? tagHeavy10MB() : page10MB();
}

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The resident memory of the process in kB.
long residentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The highest resident memory seen while it lives, looked at every millisecond.
class PeakMemory {
 public:
  PeakMemory() : watcher_([this] {
          while (!done_) {
            peak_ = std::max(peak_.load(), residentKb());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
        }) {}
  ~PeakMemory() { stop(); }
  long stop() {
    if (!done_.exchange(true)) watcher_.join();
    return peak_ = std::max(peak_.load(), residentKb());
  }

 private:
  std::atomic<bool> done_{false};
  std::atomic<long> peak_{0};
  std::thread watcher_;
};

void ColouringEngine(benchmark::State& state) {
  const std::u16string& page = page10MB();
  std::vector<highlight::Run> runs;
  for (auto _ : state) {
    highlight::State s;
    std::size_t start = 0;
    while (start < page.size()) {
      std::size_t end = page.find(u'\n', start);
      if (end == std::u16string::npos) end = page.size();
      runs.clear();
      s = highlight::colourLine(std::u16string_view(page).substr(start, end - start), s, runs);
      start = end + 1;
    }
    benchmark::DoNotOptimize(s);
    benchmark::DoNotOptimize(runs.data());
  }
  // One character is one byte of the page on disk.
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(page.size()));
}
BENCHMARK(ColouringEngine)->Unit(benchmark::kMillisecond);

// A line built to be hostile to link trimming: a link followed by n ')'. Finding the
// line's links, and the link under a character of it, should grow with n, not with n².
void LinksBehindManyClosers(benchmark::State& state) {
  std::u16string line = u"http://x" + std::u16string(std::size_t(state.range(0)), u')');
  for (auto _ : state) {
    benchmark::DoNotOptimize(highlight::findLinks(line));
    benchmark::DoNotOptimize(highlight::linkAround(line, 3));
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(line.size()));
}
BENCHMARK(LinksBehindManyClosers)->Unit(benchmark::kMillisecond)->Arg(80000)->Arg(160000);

// Stores `page` at `path` in UTF-8 or in Windows-1251.
void writePage(const QString& path, const std::u16string& page, bool utf8) {
  docfile::write(QFile::encodeName(path).toStdString(), page,
                 {utf8 ? encoding::Charset::Utf8 : encoding::Charset::Windows1251});
}

using bench::BenchWindow;
using bench::runUntilIdle;
using bench::SilentDialogs;
using bench::SilentShell;

// Typing in the middle of the page: each iteration is one keystroke, a letter typed or
// taken back with Backspace in turn, with the change handler run (colouring and whatever
// analysis refresh the window has). Arguments: highlighting on or off (links are shown
// either way, as at start), whether the posted repaint is processed too, what is typed:
// 0 a letter in a table cell; 1 a '"' inside markup (after the name of the first tag with
// attributes from the middle line on), which changes the state carried to every later
// line; 2 the same near the top; and the page, as benchPage (the letter only on the
// generated one).
// The work left after the repaint, timers included, is processed untimed; "after_ms" is
// its CPU time per key, so the key's whole cost until idle is the time plus "after_ms".
// "lines" is how many lines' carried state each key had worked out.
void KeystrokeIn10MBPage(benchmark::State& state) {
  BenchWindow window(state.range(0) != 0);
  Application& app = window.app;
  SourceEditor& memo = window.memo();
  memo.page().loadText(QString::fromStdU16String(benchPage(state.range(3))));
  QCoreApplication::processEvents();
  const int line = state.range(2) == 2 ? 3 : memo.blockCount() / 2;
  QTextBlock block = memo.document()->findBlockByNumber(line);
  // Inside a table cell's text, or inside the markup of a tag with attributes.
  int column = 20;
  if (state.range(2)) {
    static const QRegularExpression tagName("<[A-Za-z0-9]+ ");
    QRegularExpressionMatch name;
    while (!(name = tagName.match(block.text())).hasMatch()) block = block.next();
    column = int(name.capturedEnd()) - 1;
  }
  QTextCursor caret = memo.textCursor();
  caret.setPosition(block.position() + column);
  memo.setTextCursor(caret);
  memo.centerCursor();
  runUntilIdle(app);
  memo.viewport()->repaint();
  const QString typed = state.range(2) ? "\"" : "ж";
  bool typedNow = false;
  double afterCpu = 0;
  const highlight::MarkupHighlighter& highlighter = *app.Form1().colouring().highlighter();
  const std::size_t linesBefore = highlighter.linesWorkedOut();
  for (auto _ : state) {
    QTextCursor c = memo.textCursor();
    if (!typedNow)
      c.insertText(typed);
    else
      c.deletePreviousChar();
    typedNow = !typedNow;
    if (state.range(1)) {
      // The key's posted work, its repaint among it.
      QCoreApplication::sendPostedEvents();
      state.PauseTiming();
      const double start = threadCpuMs();
      QCoreApplication::processEvents();
      afterCpu += threadCpuMs() - start;
      state.ResumeTiming();
    }
  }
  state.counters["after_ms"] = afterCpu / double(state.iterations());
  state.counters["lines"] =
      double(highlighter.linesWorkedOut() - linesBefore) / double(state.iterations());
  if (state.range(0) && !highlighter.isColouring()) state.SkipWithError("not colouring");
}
BENCHMARK(KeystrokeIn10MBPage)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->ArgNames({"highlighting", "repaint", "typed", "page"})
    ->Args({1, 1, 0, 0})
    ->Args({0, 1, 0, 0})
    ->Args({1, 0, 0, 0})
    ->Args({0, 0, 0, 0})
    ->Args({1, 1, 1, 0})
    ->Args({1, 0, 1, 0})
    ->Args({1, 1, 2, 0})
    ->Args({1, 1, 1, 1})
    ->Args({1, 1, 2, 1});

// Opening the page from disk: read, decode, the editor filled, and the posted work done
// until the first screen is painted (coloured when highlighting is on). The page is
// stored in Windows-1251 or, with "utf8", in UTF-8.
void OpenPage10MB(benchmark::State& state) {
  BenchWindow window(state.range(0) != 0);
  QString path = window.folder.filePath("page.html");
  writePage(path, page10MB(), state.range(1) != 0);
  TForm1& form = window.form();
  for (auto _ : state) {
    state.PauseTiming();
    form.widgets().Memo1->page().clearText();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    form.PerformFileOpen(path);
    form.widgets().Memo1->viewport()->repaint();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(OpenPage10MB)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->ArgNames({"highlighting", "utf8"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1});

// Stores a page of benchPage in a process of its own, so that none of the memory its
// making took is left in this process's heap: a program just started has none there.
void writePageApart(const QString& path, std::int64_t which, bool utf8) {
  const pid_t child = ::fork();
  if (child == 0) {
    writePage(path, benchPage(which), utf8);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
}

// The whole open as the command line does it, highlighting on: from nothing to the first
// painted screen, then on until the window is idle (the rest of the page in, its colouring
// done). The counters give the CPU time of each and the peak memory above what the
// process held before the window was made, the window's own making included (true only
// when run alone). Pages as benchPage, stored in Windows-1251 or, with "utf8", in UTF-8.
void OpenToIdle(benchmark::State& state) {
  SilentDialogs dialogs;
  SilentShell shell;
  QTemporaryDir folder;
  QString path = folder.filePath("page.html");
  writePageApart(path, state.range(0), state.range(1) != 0);
  double firstPaintCpu = 0, idleCpu = 0, peakMb = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QCoreApplication::processEvents();
    const long before = residentKb();
    PeakMemory peak;
    const double cpu0 = processCpuMs();
    state.ResumeTiming();
    Application app(dialogs, shell, StartOptions{{path}, folder.path(), folder.path()});
    app.Options().CheckBox1->setChecked(true);
    app.show();
    QCoreApplication::processEvents();
    app.Form1().widgets().Memo1->viewport()->repaint();
    firstPaintCpu = processCpuMs() - cpu0;
    runUntilIdle(app);
    QCoreApplication::processEvents();
    idleCpu = processCpuMs() - cpu0;
    state.PauseTiming();
    peakMb = double(peak.stop() - before) / 1024.0;
    app.Form1().setModified(false);
    state.ResumeTiming();
  }
  state.counters["first_paint_cpu_ms"] = firstPaintCpu;
  state.counters["idle_cpu_ms"] = idleCpu;
  state.counters["peak_above_start_MB"] = peakMb;
}
// The 10 MB pages both open benchmarks take, each opened once: the generated and the
// tag-heavy one in Windows-1251, and the generated one in UTF-8 (the open to idle adds
// the 50 MB page).
void tenMegabytePages(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)
      ->Iterations(1)
      ->ArgNames({"page", "utf8"})
      ->Args({0, 0})
      ->Args({1, 0})
      ->Args({0, 1});
}
BENCHMARK(OpenToIdle)->Apply(tenMegabytePages)->Args({2, 0});

// A 200 MB page opened as the command line opens it, colouring on; half a second after
// its first screen is painted, with "key", a letter is typed at the caret while the rest
// is still coming. Counters: the wall time of the key with its repaint, whether the load
// was still under way then, the CPU and the peak memory above the start until the window
// is idle. Run each alone: the peaks with and without the key compare only so.
void KeyDuringLoad(benchmark::State& state) {
  SilentDialogs dialogs;
  SilentShell shell;
  QTemporaryDir folder;
  QString path = folder.filePath("page.html");
  writePageApart(path, 3, false);
  double keyMs = 0, idleCpu = 0, peakMb = 0, stillLoading = 0;
  for (auto _ : state) {
    QCoreApplication::processEvents();
    const long before = residentKb();
    PeakMemory peak;
    const double cpu0 = processCpuMs();
    Application app(dialogs, shell, StartOptions{{path}, folder.path(), folder.path()});
    app.Options().CheckBox1->setChecked(true);
    app.show();
    QCoreApplication::processEvents();
    SourceEditor& memo = *app.Form1().widgets().Memo1;
    memo.viewport()->repaint();
    QEventLoop loop;
    QTimer::singleShot(500, &loop, &QEventLoop::quit);
    loop.exec();
    stillLoading = memo.page().isLoading() ? 1 : 0;
    if (state.range(0)) {
      QElapsedTimer key;
      key.start();
      QKeyEvent down(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
      QCoreApplication::sendEvent(&memo, &down);
      QKeyEvent up(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x");
      QCoreApplication::sendEvent(&memo, &up);
      memo.viewport()->repaint();
      keyMs = double(key.nsecsElapsed()) / 1e6;
    }
    runUntilIdle(app);
    idleCpu = processCpuMs() - cpu0;
    peakMb = double(peak.stop() - before) / 1024.0;
    app.Form1().setModified(false);
  }
  state.counters["key_wall_ms"] = keyMs;
  state.counters["loading_at_key"] = stillLoading;
  state.counters["idle_cpu_ms"] = idleCpu;
  state.counters["peak_above_start_MB"] = peakMb;
}
BENCHMARK(KeyDuringLoad)->Unit(benchmark::kMillisecond)->Iterations(1)->ArgName("key")->Arg(0)->Arg(1);

// The peak memory of opening a page, above the footprint of the started program: a
// window is started with no page and left until idle (its resident memory is the
// footprint), then the page is opened in it as the command line opens it, and followed
// until the window is idle again. The counter is in MB; true only when run alone. Pages
// as benchPage, in Windows-1251 or, with "utf8", in UTF-8.
void OpenPeakMemory(benchmark::State& state) {
  QTemporaryDir pageFolder;
  QString path = pageFolder.filePath("page.html");
  writePageApart(path, state.range(0), state.range(1) != 0);
  double peakMb = 0;
  for (auto _ : state) {
    BenchWindow window(true);
    QCoreApplication::processEvents();
    window.memo().viewport()->repaint();
    runUntilIdle(window.app);
    const long footprint = residentKb();
    PeakMemory peak;
    window.form().PerformFileOpen(path);
    QCoreApplication::processEvents();
    window.memo().viewport()->repaint();
    runUntilIdle(window.app);
    peakMb = double(peak.stop() - footprint) / 1024.0;
  }
  state.counters["peak_above_footprint_MB"] = peakMb;
}
BENCHMARK(OpenPeakMemory)->Apply(tenMegabytePages);

// Memory a window gains by being scrolled a screen at a time through the first 30,000
// lines of the 10 MB page, each screen painted: lines far from the screen give their
// formats back, so it stays near what a few screens hold. The counter is in MB.
void ScrollThrough10MBPage(benchmark::State& state) {
  BenchWindow window(true);
  SourceEditor& memo = window.memo();
  memo.page().loadText(QString::fromStdU16String(page10MB()));
  runUntilIdle(window.app);
  memo.viewport()->repaint();
  double grownMb = 0;
  for (auto _ : state) {
    const long before = residentKb();
    QScrollBar* bar = memo.verticalScrollBar();
    for (int value = 0; value < 30000 && value <= bar->maximum(); value += bar->pageStep()) {
      bar->setValue(value);
      memo.viewport()->repaint();
    }
    grownMb = double(residentKb() - before) / 1024.0;
  }
  state.counters["grown_MB"] = grownMb;
}
BENCHMARK(ScrollThrough10MBPage)->Unit(benchmark::kMillisecond)->Iterations(1);

// CPU a shown window uses while nothing happens, with a 10 MB page coloured, once it has
// been left alone long enough for the caret to rest: the counter is milliseconds of CPU
// per second.
void IdleWindowCpu(benchmark::State& state) {
  BenchWindow window(true);
  window.memo().page().loadText(QString::fromStdU16String(page10MB()));
  runUntilIdle(window.app);
  // Past the time after which the caret stops blinking, as a window left alone is.
  {
    QEventLoop settle;
    QTimer::singleShot(11000, &settle, &QEventLoop::quit);
    settle.exec();
  }
  double perSecond = 0;
  for (auto _ : state) {
    const double cpu0 = processCpuMs();
    QEventLoop loop;
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    loop.exec();
    perSecond = (processCpuMs() - cpu0) / 2.0;
  }
  state.counters["cpu_ms_per_s"] = perSecond;
}
BENCHMARK(IdleWindowCpu)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
