// The completion list on the generated 10 MB page, highlighting on: a keystroke that opens
// the list and one that filters it, key handling, the context found, the list filled and
// the screen repainted. The caret is in the middle of the page, in a table cell's text.
#include <benchmark/benchmark.h>

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <cstring>

#include "bench_pages.h"
#include "bench_window.h"
#include "markup/completion_context.h"
#include "markup/completion_list.h"
#include "markup/completion_offers.h"
#include "markup/html_completion.h"
#include "markup/text_stretch.h"

namespace {

using namespace tagloom;

struct CompletionWindow : bench::BenchWindow {
  HtmlCompletion& completion = *memo().findChild<HtmlCompletion*>();

  CompletionWindow() : BenchWindow(true) {
    memo().page().loadText(QString::fromStdU16String(page10MB()));
    const QTextBlock middle = memo().document()->findBlockByNumber(memo().blockCount() / 2);
    QTextCursor c(middle);
    c.setPosition(int(QString::fromStdU16String(page10MB()).indexOf("Строка", middle.position())));
    memo().setTextCursor(c);
    memo().centerCursor();
    QCoreApplication::processEvents();
  }
  // A key as the user presses it: through the editor's event filters, then the repaint.
  void press(int key, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&memo(), &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&memo(), &up);
    QCoreApplication::processEvents();
  }
  void type(const QString& text) {
    for (QChar c : text) press(c.toUpper().unicode(), c);
  }
};

// What is typed before the timed key, and the key: an element, an attribute (the event
// handlers: the longest list after two letters), a reference.
struct Typing {
  const char* before;
  char key;
};
constexpr Typing kTypings[] = {{"<t", 'a'}, {"<td o", 'n'}, {"&a", 'm'}};

// One timed keystroke per iteration, the one that opens the list; the rest of the typing
// and its undoing are not timed.
void KeystrokeOpeningTheCompletionListIn10MBPage(benchmark::State& state) {
  CompletionWindow w;
  const Typing& typing = kTypings[state.range(0)];
  for (auto _ : state) {
    state.PauseTiming();
    w.type(typing.before);
    state.ResumeTiming();
    w.type(QString(typing.key));
    state.PauseTiming();
    if (!w.completion.isOpen()) state.SkipWithError("the list did not open");
    w.press(Qt::Key_Escape);
    for (std::size_t i = 0; i <= std::strlen(typing.before); ++i) w.press(Qt::Key_Backspace);
    state.ResumeTiming();
  }
}
BENCHMARK(KeystrokeOpeningTheCompletionListIn10MBPage)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100)
    ->ArgName("element_attribute_reference")
    ->DenseRange(0, 2);

// Every iteration one keystroke into an open list: a letter that narrows it, then a
// Backspace that widens it again. With the hints off, the same keys without the list, to
// tell what the list adds.
void KeystrokeFilteringTheCompletionListIn10MBPage(benchmark::State& state) {
  CompletionWindow w;
  const bool hints = state.range(0) != 0;
  w.completion.setOn(hints);
  w.type("<td on");
  bool typed = false;
  for (auto _ : state) {
    if (typed)
      w.press(Qt::Key_Backspace);
    else
      w.type("m");
    typed = !typed;
    if (w.completion.isOpen() != hints) state.SkipWithError("the list not as asked");
  }
}
BENCHMARK(KeystrokeFilteringTheCompletionListIn10MBPage)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->ArgName("hints")
    ->Arg(1)
    ->Arg(0);

}  // namespace

namespace {

// The look at the page alone: the stretch before the caret cut and read, the rows made.
void CompletionContextAndOffersIn10MBPage(benchmark::State& state) {
  QTextDocument document(QString::fromStdU16String(page10MB()));
  const QTextBlock middle = document.findBlockByNumber(document.blockCount() / 2);
  QTextCursor c(middle);
  c.insertText("<td on");
  const int at = c.position();
  std::size_t rows = 0;
  for (auto _ : state) {
    const TextStretch before = textStretch(document, at - kTagSearchReach, at);
    const markup::CompletionContext context = markup::completionContext(before.view());
    rows = markup::completionOffers(context, before.view().substr(context.begin), 0).size();
  }
  if (rows < 20) state.SkipWithError("no event handlers offered");
}
BENCHMARK(CompletionContextAndOffersIn10MBPage)->Unit(benchmark::kMicrosecond);

// Filling the list with the event handlers; with "paint", also the events that lay it out
// and paint it.
void FillAndPaintTheCompletionList(benchmark::State& state) {
  QWidget window;
  window.resize(800, 600);
  CompletionList list(&window);
  window.show();
  const markup::CompletionContext context = markup::completionContext(u"<td on");
  const auto offers = markup::completionOffers(context, u"on", 0);
  list.show();
  for (auto _ : state) {
    list.setOffers(offers);
    if (state.range(0)) QCoreApplication::processEvents();
  }
}
BENCHMARK(FillAndPaintTheCompletionList)
    ->Unit(benchmark::kMicrosecond)
    ->ArgName("paint")
    ->Arg(0)
    ->Arg(1);

}  // namespace
