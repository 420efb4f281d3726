// The aids around the editor's text on a 10 MB page of nested tags: a keystroke with the
// line numbers, the current line and the tag-pair marks on, in a tag's name (the pair is
// looked for) and in text, change handling and the repaint included; a caret move to a tag
// name; and painting the margin for a screen.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include "app/application.h"
#include "app/main_window.h"
#include "markup/caret_marks.h"
#include "markup/line_number_margin.h"
#include "markup/source_editor.h"
#include "settings/options_dialog.h"
#include "silent_platform.h"

namespace {

using namespace tagloom;

// Lists inside blocks inside one body: every tag has a partner, most within a few lines,
// the body's a whole page away.
QString nestedPage() {
  QString page = "<html>\n<body>\n";
  for (int block = 0; page.size() < 10 * 1000 * 1000; ++block) {
    page += QString("<div class=\"block%1\">\n  <ul>\n").arg(block);
    for (int item = 0; item < 10; ++item)
      page += QString("    <li><a href=\"page%1.html\">Пункт %2</a> и <b>текст</b><br></li>\n")
                  .arg(block)
                  .arg(item);
    page += "  </ul>\n</div>\n";
  }
  return page + "</body>\n</html>\n";
}

const QString& page() {
  static const QString text = nestedPage();
  return text;
}

// The program's window with the page loaded, line numbers and current line on (as at
// start), highlighting as asked, the caret at `line` + `column`.
struct Window {
  bench::SilentDialogs dialogs;
  bench::SilentShell shell;
  QTemporaryDir settings;
  Application app{dialogs, shell, StartOptions{{}, settings.path(), settings.path()}};
  SourceEditor& memo = *app.Form1().widgets().Memo1;

  explicit Window(bool highlighting) {
    app.show();
    app.Options().CheckBox1->setChecked(highlighting);
    memo.page().loadText(page());
    QCoreApplication::processEvents();
  }
  ~Window() { app.Form1().setModified(false); }
  // The middle of the page: the position of `text` in the first line holding it there.
  int middle(const QString& text) const {
    const QTextBlock start = memo.document()->findBlockByNumber(memo.blockCount() / 2);
    return int(page().indexOf(text, start.position()));
  }
  void caretAt(int position) {
    QTextCursor c = memo.textCursor();
    c.setPosition(position);
    memo.setTextCursor(c);
    memo.centerCursor();
    QCoreApplication::processEvents();
  }
  bool aidsOn() {
    return app.Form1().action("LineNumbers1")->isChecked() &&
           app.Form1().action("CurrentLine1")->isChecked() && memo.lineNumbers().isVisible();
  }
};

// Arguments: the caret in a tag's name (1) or in text (0); highlighting on or off; the
// line numbers and the current line on or off (the tag-pair marks are always on), to tell
// what they cost.
void KeystrokeWithAidsIn10MBPage(benchmark::State& state) {
  Window w(state.range(1) != 0);
  if (!state.range(2))
    for (const char* aid : {"LineNumbers1", "CurrentLine1"}) w.app.Form1().action(aid)->trigger();
  const int at = state.range(0) ? w.middle("<li>") + 2 : w.middle("текст") + 2;
  w.caretAt(at);
  if (state.range(0) && !w.memo.caretMarks().tagPair()) state.SkipWithError("no pair marked");
  bool typed = false;
  for (auto _ : state) {
    QTextCursor c = w.memo.textCursor();
    if (!typed)
      c.insertText("i");  // "<lii>" has no partner; the search runs all the same
    else
      c.deletePreviousChar();
    w.memo.setTextCursor(c);
    typed = !typed;
    QCoreApplication::processEvents();
  }
  if (w.aidsOn() != (state.range(2) != 0)) state.SkipWithError("aids not as asked");
}
BENCHMARK(KeystrokeWithAidsIn10MBPage)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->ArgNames({"inTagName", "highlighting", "aids"})
    ->Args({1, 1, 1})
    ->Args({0, 1, 1})
    ->Args({0, 1, 0})
    ->Args({1, 0, 1})
    ->Args({0, 0, 1})
    ->Args({0, 0, 0});

// A caret move into a tag's name and out again: the pair found and marked, the margin's
// current number and the caret field updated, the screen repainted.
void CaretMoveToATagIn10MBPage(benchmark::State& state) {
  Window w(true);
  const int name = w.middle("<div") + 2, text = w.middle("текст");
  w.caretAt(text);
  bool inName = false;
  for (auto _ : state) {
    inName = !inName;
    QTextCursor c = w.memo.textCursor();
    c.setPosition(inName ? name : text);
    w.memo.setTextCursor(c);
    QCoreApplication::processEvents();
  }
  if (!w.memo.caretMarks().tagPair() && inName) state.SkipWithError("no pair marked");
}
BENCHMARK(CaretMoveToATagIn10MBPage)->Unit(benchmark::kMillisecond)->Iterations(200);

// The search alone: the stretch around the caret cut from the page and the pair found in it.
void FindTagPairIn10MBPage(benchmark::State& state) {
  QTextDocument document(page());
  const QTextBlock start = document.findBlockByNumber(document.blockCount() / 2);
  const int at = int(page().indexOf("<div", start.position())) + 2;
  for (auto _ : state)
    if (!tagPairAt(document, at)) state.SkipWithError("no pair");
}
BENCHMARK(FindTagPairIn10MBPage)->Unit(benchmark::kMicrosecond);

// Painting the margin of a full screen in the middle of the page.
void PaintMarginOfAScreenIn10MBPage(benchmark::State& state) {
  Window w(false);
  w.caretAt(w.middle("<li>"));
  LineNumberMargin& margin = w.memo.lineNumbers();
  std::size_t numbers = margin.numbersBetween(0, margin.height()).size();
  for (auto _ : state) margin.repaint();
  state.counters["numbers"] = double(numbers);
  if (numbers < 20) state.SkipWithError("less than a screen of numbers");
}
BENCHMARK(PaintMarginOfAScreenIn10MBPage)->Unit(benchmark::kMicrosecond);

}  // namespace
