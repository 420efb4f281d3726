// The colouring engine's throughput, and one keystroke in the middle of a 10 MB page
// with highlighting on, change handling complete.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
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
#include "silent_platform.h"

namespace {

using namespace tagloom;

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

using bench::SilentDialogs;
using bench::SilentShell;

// Typing in the middle of the page: each iteration is one keystroke, a letter typed or
// taken back with Backspace in turn, with the change handler run (colouring and whatever
// analysis refresh the window has). Arguments: highlighting on or off (links are shown
// either way, as at start), and whether the posted repaint is processed too.
void KeystrokeIn10MBPage(benchmark::State& state) {
  SilentDialogs dialogs;
  SilentShell shell;
  QTemporaryDir settings;
  Application app(dialogs, shell, StartOptions{{}, settings.path(), settings.path()});
  app.show();
  TForm1& form = app.Form1();
  app.Options().CheckBox1->setChecked(state.range(0) != 0);
  form.widgets().Memo1->loadText(QString::fromStdU16String(page10MB()));
  QCoreApplication::processEvents();
  QTextCursor caret = form.widgets().Memo1->textCursor();
  QTextBlock middle = form.widgets().Memo1->document()->findBlockByNumber(form.widgets().Memo1->blockCount() / 2);
  caret.setPosition(middle.position() + 20);  // inside the text of a table cell
  form.widgets().Memo1->setTextCursor(caret);
  form.widgets().Memo1->centerCursor();
  QCoreApplication::processEvents();
  bool typed = false;
  for (auto _ : state) {
    QTextCursor c = form.widgets().Memo1->textCursor();
    if (!typed)
      c.insertText("ж");
    else
      c.deletePreviousChar();
    typed = !typed;
    if (state.range(1)) QCoreApplication::processEvents();
  }
  if (state.range(0) && !app.Form1().colouring().highlighter()->isColouring())
    state.SkipWithError("not colouring");
  form.setModified(false);
}
BENCHMARK(KeystrokeIn10MBPage)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->ArgNames({"highlighting", "repaint"})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({0, 0});

// Opening the page from disk: read, decode, the editor filled, and the posted work done
// until the first screen is painted (coloured when highlighting is on). The page is
// stored in Windows-1251 or, with "utf8", in UTF-8.
void OpenPage10MB(benchmark::State& state) {
  SilentDialogs dialogs;
  SilentShell shell;
  QTemporaryDir folder;
  QString path = folder.filePath("page.html");
  docfile::write(QFile::encodeName(path).toStdString(), page10MB(),
                 {state.range(1) ? encoding::Charset::Utf8 : encoding::Charset::Windows1251});
  Application app(dialogs, shell, StartOptions{{}, folder.path(), folder.path()});
  app.show();
  TForm1& form = app.Form1();
  app.Options().CheckBox1->setChecked(state.range(0) != 0);
  for (auto _ : state) {
    state.PauseTiming();
    form.widgets().Memo1->clearText();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    form.PerformFileOpen(path);
    form.widgets().Memo1->viewport()->repaint();
    QCoreApplication::processEvents();
  }
  form.setModified(false);
}
BENCHMARK(OpenPage10MB)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->ArgNames({"highlighting", "utf8"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1});

}  // namespace
