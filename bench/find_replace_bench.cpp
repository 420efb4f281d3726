// Find and replace on a minified page: one line of 1 MB holding about 32,000 occurrences,
// on the running program's shown window. Replace All of a 3-character text by a
// 5-character one (one edit, its change event and the repaint), and a sweep with "Найти
// далее" from the first occurrence to the beep after the last.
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
#include "app/source_editor.h"
#include "silent_platform.h"

namespace {

using namespace tagloom;

constexpr int kPageSize = 1024 * 1024;

// List items of about 32 characters, each with one "<b>", and no line break at all.
QString minifiedPage(int& occurrences) {
  QString page = "<html><body><ul>";
  for (occurrences = 0; page.size() < kPageSize; ++occurrences)
    page += QString("<li><b>Пункт</b> № %1</li>").arg(occurrences, 8, 10, QChar(u'0'));
  return page + "</ul></body></html>";
}

const QString& page(int* occurrences = nullptr) {
  static int count = 0;
  static const QString text = minifiedPage(count);
  if (occurrences) *occurrences = count;
  return text;
}

class CountingDialogs : public bench::SilentDialogs {
 public:
  void beep() override { ++beeps; }
  int beeps = 0;
};

// The program with the page in its editor and the caret at the start.
struct RunningProgram {
  CountingDialogs dialogs;
  bench::SilentShell shell;
  QTemporaryDir dir;
  Application app{dialogs, shell, {{}, dir.path()}};

  RunningProgram() {
    app.show();
    QApplication::processEvents();
  }
  SourceEditor& memo() { return *app.Form1().Memo1; }
  FindReplace& findReplace() { return *app.Form1().findChild<FindReplace*>("FindReplace"); }
  void loadPage() {
    memo().loadText(page());
    memo().setTextCursor(QTextCursor(memo().document()));
    QApplication::processEvents();
  }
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

void BM_ReplaceAllOnOneLongLine(benchmark::State& state) {
  RunningProgram program;
  int occurrences = 0;
  page(&occurrences);
  ReplaceDialog& d = program.dialog("replace1", &FindReplace::replaceDialog);
  d.ReplaceText->setText("<big>");
  const qsizetype expected = page().size() + 2 * occurrences;
  for (auto _ : state) {
    state.PauseTiming();
    program.loadPage();
    state.ResumeTiming();
    d.ReplaceAll->click();
    QApplication::processEvents();
    state.PauseTiming();
    if (program.memo().document()->characterCount() - 1 != expected)
      state.SkipWithError("not every occurrence was replaced");
    state.ResumeTiming();
  }
  state.counters["occurrences"] = occurrences;
}
BENCHMARK(BM_ReplaceAllOnOneLongLine)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FindNextSweepOnOneLongLine(benchmark::State& state) {
  RunningProgram program;
  int occurrences = 0;
  page(&occurrences);
  program.loadPage();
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
  if (found != occurrences) state.SkipWithError("the sweep missed occurrences");
  state.counters["occurrences"] = occurrences;
}
BENCHMARK(BM_FindNextSweepOnOneLongLine)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
