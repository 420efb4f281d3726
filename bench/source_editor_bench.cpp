// Memo1's own share of an edit on a 10 MB page: the edit itself, telling text changes from
// format changes, and the change event (with no handlers connected), plus loading.
#include <benchmark/benchmark.h>

#include <QString>
#include <QTextCursor>

#include "markup/source_editor.h"

namespace {

// The size is counted in UTF-16 units, and the loop adds whole rows, so the page ends slightly
// past the limit. Both %1 marks of a row take the same number, which makes each row differ from
// its neighbours.
QString tenMegabytePage() {
  const QString row =
      "<TR><TD><A HREF=\"http://example.com/page%1.html\">Ссылка номер %1</A></TD>"
      "<TD>Текст ячейки с кириллицей и latin text</TD></TR>\n";
  QString page = "<HTML><BODY><TABLE>\n";
  for (int i = 0; page.size() < 10 * 1024 * 1024; ++i) page += row.arg(i);
  return page + "</TABLE></BODY></HTML>\n";
}

const QString& page() {
  static const QString text = tenMegabytePage();
  return text;
}

void BM_KeystrokeInTheMiddle(benchmark::State& state) {
  tagloom::Page model;
  tagloom::SourceEditor memo{model};
  memo.page().loadText(page());
  int events = 0;
  // Connected after the load, so that the count holds only the edits and can be compared with the
  // number of iterations.
  QObject::connect(&memo.page(), &tagloom::Page::changed, [&] { ++events; });
  QTextCursor at(memo.document());
  at.setPosition(int(page().size() / 2));
  memo.setTextCursor(at);
  for (auto _ : state) memo.page().setSelText(u"x");
  if (events != int(state.iterations())) state.SkipWithError("one change event per edit expected");
}
BENCHMARK(BM_KeystrokeInTheMiddle)->Unit(benchmark::kMicrosecond);

// Each edit replaces the selection, so it is made anew with the clock stopped. The positions come
// from the unedited text: every pass adds seven characters, and later passes wrap text that
// already holds earlier tags.
void BM_WrapSelectionInTheMiddle(benchmark::State& state) {
  tagloom::Page model;
  tagloom::SourceEditor memo{model};
  memo.page().loadText(page());
  for (auto _ : state) {
    state.PauseTiming();
    QTextCursor c(memo.document());
    c.setPosition(int(page().size() / 2));
    c.setPosition(int(page().size() / 2) + 40, QTextCursor::KeepAnchor);
    memo.setTextCursor(c);
    state.ResumeTiming();
    memo.page().setSelText(u"<B>" + memo.page().SelText() + u"</B>");
  }
}
BENCHMARK(BM_WrapSelectionInTheMiddle)->Unit(benchmark::kMicrosecond);

void BM_LoadPage(benchmark::State& state) {
  tagloom::Page model;
  tagloom::SourceEditor memo{model};
  for (auto _ : state) memo.page().loadText(page());
}
BENCHMARK(BM_LoadPage)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
