// A minified page, the whole page one line, in a shown window with colouring on: a key
// typed into the line and the caret's moves along it, each with its repaint, and the first
// screen of such a page opened from disk. Arguments: the line's length in KB and word wrap.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <algorithm>

#include "bench_pages.h"
#include "bench_window.h"
#include "markup/caret_marks.h"

namespace tagloom {
namespace {

using bench::BenchWindow;


// A window holding the one-line page, the caret in the middle of the line inside the
// text of a table cell, painted.
struct OneLineWindow : BenchWindow {
  explicit OneLineWindow(const benchmark::State& state) : BenchWindow(true) {
    memo().setWordWrap(state.range(1));
    memo().page().loadText(QString::fromStdU16String(oneLinePage(state.range(0))));
    QCoreApplication::processEvents();
    QTextCursor caret = memo().textCursor();
    const QString text = memo().document()->firstBlock().text();
    caret.setPosition(int(text.indexOf(QStringLiteral("ячейка"), text.size() / 2)));
    memo().setTextCursor(caret);
    memo().viewport()->repaint();
    QCoreApplication::processEvents();
  }
  // A key pressed and released in the editor, its posted work (the repaint) done.
  void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(&memo(), &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(&memo(), &up);
    QCoreApplication::sendPostedEvents();
    memo().viewport()->repaint();
  }
};

void oneLinePages(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)
      ->Iterations(2)
      ->ArgNames({"kb", "wrap"})
      ->Args({100, 0})
      ->Args({100, 1})
      ->Args({1000, 0})
      ->Args({1000, 1});
}

// A letter, then a '"' that changes the colouring of the rest of the line, each taken
// back with Backspace: each iteration is the four keys.
void KeyInOneLinePage(benchmark::State& state) {
  OneLineWindow window(state);
  for (auto _ : state) {
    window.press(Qt::Key_Z, Qt::NoModifier, "z");
    window.press(Qt::Key_Backspace);
    window.press(Qt::Key_QuoteDbl, Qt::NoModifier, "\"");
    window.press(Qt::Key_Backspace);
  }
}
BENCHMARK(KeyInOneLinePage)->Apply(oneLinePages);

// The caret's moves: Home, End, Ctrl+End, PageDown, and Shift+End from the middle; each
// iteration is the five.
void CaretMovesInOneLinePage(benchmark::State& state) {
  OneLineWindow window(state);
  const int middle = window.memo().textCursor().position();
  for (auto _ : state) {
    window.press(Qt::Key_Home);
    window.press(Qt::Key_End);
    window.press(Qt::Key_End, Qt::ControlModifier);
    window.press(Qt::Key_PageDown);
    state.PauseTiming();
    QTextCursor caret = window.memo().textCursor();
    caret.setPosition(middle);
    window.memo().setTextCursor(caret);
    QCoreApplication::processEvents();
    state.ResumeTiming();
    window.press(Qt::Key_End, Qt::ShiftModifier);
  }
}
BENCHMARK(CaretMovesInOneLinePage)->Apply(oneLinePages);

// The caret moved one character along a tag's name and back, the tag and its partner
// marked (tag:1), or along the text of the cell before it (tag:0); each iteration is the
// two moves.
void CaretInATagNameInOneLinePage(benchmark::State& state) {
  OneLineWindow window(state);
  if (state.range(2)) {
    QTextCursor caret = window.memo().textCursor();
    const QString text = window.memo().document()->firstBlock().text();
    caret.setPosition(int(text.indexOf(QStringLiteral("</td>"), caret.position())) + 3);
    window.memo().setTextCursor(caret);
    QCoreApplication::processEvents();
  }
  for (auto _ : state) {
    window.press(Qt::Key_Right);
    window.press(Qt::Key_Left);
  }
  if (bool(window.memo().caretMarks().tagPair()) != bool(state.range(2)))
    state.SkipWithError("the tag pair is not marked as meant");
}
BENCHMARK(CaretInATagNameInOneLinePage)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4)
    ->ArgNames({"kb", "wrap", "tag"})
    ->ArgsProduct({{1000}, {0, 1}, {0, 1}});

}  // namespace
}  // namespace tagloom
