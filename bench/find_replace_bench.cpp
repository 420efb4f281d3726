// Find and replace on a page of 1 MB holding 32,768 occurrences, on the running program's
// shown window. The page is minified (one line) or has one list item per line. Replace All
// of a 3-character text by a 5-character one counts the search, the edit, its change
// event, laying the text out again and the repaint, with word wrap off and on. The sweep
// runs "Найти далее" from the first occurrence on the one-line page to the beep after the
// last.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextCursor>

#include "app/application.h"
#include "app/find_replace.h"
#include "app/main_window.h"
#include "markup/source_editor.h"
#include "silent_platform.h"

namespace {

using namespace tagloom;

constexpr int kPageSize = 1024 * 1024;

struct Page {
  QString text;
  int occurrences = 0;
};

// List items of 32 characters, each with one "<b>", with no line break at all or with
// one after every item.
Page listPage(bool lines) {
  Page page{"<html><body><ul>"};
  for (; page.text.size() < kPageSize; ++page.occurrences) {
    page.text += QString("<li><b>Пункт</b> № %1</li>").arg(page.occurrences, 8, 10, QChar(u'0'));
    if (lines) page.text += u'\n';
  }
  page.text += "</ul></body></html>";
  return page;
}

const Page& page(bool lines) {
  static const Page oneLine = listPage(false), manyLines = listPage(true);
  return lines ? manyLines : oneLine;
}

class CountingDialogs : public bench::SilentDialogs {
 public:
  void beep() override { ++beeps; }
  int beeps = 0;
};

struct RunningProgram {
  CountingDialogs dialogs;
  bench::SilentShell shell;
  QTemporaryDir dir;
  Application app{dialogs, shell, {{}, dir.path()}};

  explicit RunningProgram(bool wordWrap) {
    app.show();
    QAction* wrap = app.Form1().action("Wordwrap1");
    if (wrap->isChecked() != wordWrap) wrap->trigger();
    QApplication::processEvents();
  }
  SourceEditor& memo() { return *app.Form1().widgets().Memo1; }
  FindReplace& findReplace() { return *app.Form1().findChild<FindReplace*>("FindReplace"); }
  // The page in the editor, shown, with the caret at the start.
  void load(const Page& page) {
    memo().page().loadText(page.text);
    memo().setTextCursor(QTextCursor(memo().document()));
    QApplication::processEvents();
  }
  // The dialog, made by its menu command, searching down for "<b>".
  template <class Dialog>
  Dialog& dialog(const char* command, Dialog* (FindReplace::*made)() const) {
    if (!(findReplace().*made)()) app.Form1().action(command)->trigger();
    Dialog& d = *(findReplace().*made)();
    d.SearchText->setText("<b>");
    d.MatchCase->setChecked(false);
    d.WholeWord->setChecked(false);
    d.Down->setChecked(true);
    return d;
  }
};

void BM_ReplaceAll(benchmark::State& state) {
  const Page& p = page(state.range(0) != 0);
  RunningProgram program(state.range(1) != 0);
  ReplaceDialog& d = program.dialog("replace1", &FindReplace::replaceDialog);
  d.ReplaceText->setText("<big>");
  const qsizetype expected = p.text.size() + 2 * p.occurrences;
  for (auto _ : state) {
    state.PauseTiming();
    program.load(p);
    state.ResumeTiming();
    d.ReplaceAll->click();
    QApplication::processEvents();
    state.PauseTiming();
    if (program.memo().document()->characterCount() - 1 != expected)
      state.SkipWithError("not every occurrence was replaced");
    state.ResumeTiming();
  }
  state.counters["occurrences"] = p.occurrences;
}
BENCHMARK(BM_ReplaceAll)
    ->ArgNames({"lines", "wrap"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// With word wrap on: without it the editor lays out the whole 1 MB line again for every
// caret it shows (several milliseconds each), and the sweep would measure only that.
void BM_FindNextSweepOnOneLine(benchmark::State& state) {
  const Page& p = page(/*lines=*/false);
  RunningProgram program(/*wordWrap=*/true);
  program.load(p);
  FindDialog& d = program.dialog("find1", &FindReplace::findDialog);
  QAction* findNext = program.app.Form1().action("findnext1");
  int found = 0;
  for (auto _ : state) {
    state.PauseTiming();
    program.memo().setTextCursor(QTextCursor(program.memo().document()));
    found = 0;
    const int beeps = program.dialogs.beeps;
    state.ResumeTiming();
    d.FindNext->click();  // the first occurrence; F3 repeats this search from then on
    for (; program.dialogs.beeps == beeps; findNext->trigger()) ++found;
  }
  if (found != p.occurrences) state.SkipWithError("the sweep missed occurrences");
  state.counters["occurrences"] = p.occurrences;
  state.counters["per find"] =
      benchmark::Counter(double(found) * double(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindNextSweepOnOneLine)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
