// The view that lays out only what it shows, on a minified page (the whole page one line):
// the first screen of the page, a key typed into the line and the caret's moves along it,
// each with its repaint. Arguments: the line's length in KB and word wrap. No colouring:
// the view paints the formats its document's blocks are given, and none are here.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

#include "bench_pages.h"
#include "markup/source_view.h"

namespace tagloom {
namespace {


// A shown view of the one-line page, the caret in the middle of the line inside the text
// of a table cell, painted.
struct OneLineView {
  QTextDocument document;
  SourceView view{document};

  explicit OneLineView(const benchmark::State& state) {
    document.setUndoRedoEnabled(false);
    document.setPlainText(QString::fromStdU16String(oneLinePage(state.range(0))));
    document.setUndoRedoEnabled(true);
    view.setWordWrap(state.range(1) != 0);
    view.resize(900, 700);
    view.show();
    view.setFocus();
    QTextCursor caret = view.textCursor();
    const QString text = document.firstBlock().text();
    caret.setPosition(int(text.indexOf(QStringLiteral("ячейка"), text.size() / 2)));
    view.setTextCursor(caret);
    view.viewport()->repaint();
    QCoreApplication::processEvents();
  }
  void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(&view, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(&view, &up);
    QCoreApplication::sendPostedEvents();
    view.viewport()->repaint();
  }
};

void oneLinePages(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)
      ->ArgNames({"kb", "wrap"})
      ->ArgsProduct({{100, 1000, 10000}, {0, 1}});
}

// A letter, then a '"', each taken back with Backspace: each iteration is the four keys.
void KeyInOneLineView(benchmark::State& state) {
  OneLineView one(state);
  for (auto _ : state) {
    one.press(Qt::Key_Z, Qt::NoModifier, "z");
    one.press(Qt::Key_Backspace);
    one.press(Qt::Key_QuoteDbl, Qt::NoModifier, "\"");
    one.press(Qt::Key_Backspace);
  }
  state.counters["painted"] = double(one.view.measuredByLastPaint());
}
BENCHMARK(KeyInOneLineView)->Apply(oneLinePages);

// Home, End, Ctrl+End, PageDown, and Shift+End from the middle; each iteration is the five.
void CaretMovesInOneLineView(benchmark::State& state) {
  OneLineView one(state);
  const int middle = one.view.textCursor().position();
  for (auto _ : state) {
    one.press(Qt::Key_Home);
    one.press(Qt::Key_End);
    one.press(Qt::Key_End, Qt::ControlModifier);
    one.press(Qt::Key_PageDown);
    state.PauseTiming();
    QTextCursor caret = one.view.textCursor();
    caret.setPosition(middle);
    one.view.setTextCursor(caret);
    state.ResumeTiming();
    one.press(Qt::Key_End, Qt::ShiftModifier);
  }
}
BENCHMARK(CaretMovesInOneLineView)->Apply(oneLinePages);

// The page put into a shown view and its first screen painted.
void FirstScreenOfOneLineView(benchmark::State& state) {
  const QString page = QString::fromStdU16String(oneLinePage(state.range(0)));
  for (auto _ : state) {
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    SourceView view(document);
    view.setWordWrap(state.range(1) != 0);
    view.resize(900, 700);
    view.show();
    document.setPlainText(page);
    view.viewport()->repaint();
  }
}
BENCHMARK(FirstScreenOfOneLineView)->Apply(oneLinePages);

}  // namespace
}  // namespace tagloom
