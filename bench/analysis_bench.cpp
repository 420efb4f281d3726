// The page analysis on a generated 10 MB page (tables, links, Cyrillic text) and the
// key-pair scanner on hostile 1 MB pages. Budgets: the four runs within 150 ms in the core
// and within 300 ms with their views filled; the scanner on a hostile 1 MB page within
// 50 ms; every selection operation on a listing of the 10 MB page, with its repaint,
// within a frame (16 ms).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeView>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "analysis/analysis_views.h"
#include "analysis/html_parser.h"
#include "analysis/line_view.h"
#include "analysis/page_analysis.h"
#include "analysis/page_bytes.h"
#include "app/application.h"
#include "app/find_replace_search.h"
#include "app/main_window.h"
#include "app/qt_platform.h"
#include "app/search_targets.h"
#include "markup/source_editor.h"

namespace {

using namespace tagloom;
using namespace tagloom::analysis;
namespace fs = std::filesystem;

// About a kilobyte per section: a heading, a paragraph of Cyrillic text with entities, a
// table of three rows with header cells and attributes, and links in both forms.
std::string generatedPage(std::size_t size) {
  const std::string paragraph = pageBytes(
      u"<P>Съешь же ещё этих мягких французских булок, да выпей чаю. Широкая электрификация "
      u"южных губерний даст мощный толчок подъёму сельского хозяйства. В чащах юга жил бы "
      u"цитрус? Да, но фальшивый экземпляр! <B>Ёлка</B> &nbsp;и&nbsp;&laquo;ёж&raquo; "
      u"&amp; компания.</P>\r\n");
  const std::string head = pageBytes(
      u"<TABLE BORDER=1 CELLPADDING=\"2\" WIDTH=\"100%\">\r\n"
      u"<TR BGCOLOR=\"#E0E0E0\"><TH>Имя</TH><TH ALIGN=left>Значение</TH></TR>\r\n");
  const std::string cellName = pageBytes(u"<TR><TD>Строка ");
  const std::string links = pageBytes(u"<P>Ссылки: <A HREF=\"http://www.example.org/страница/");
  std::string page =
      pageBytes(u"<HTML><HEAD><TITLE>Страница для замеров</TITLE></HEAD>\r\n<BODY>\r\n");
  for (int n = 1; page.size() < size; ++n) {
    std::string number = std::to_string(n);
    page += pageBytes(u"<H2>Раздел ") + number + "</H2>\r\n" + paragraph + head;
    for (int row = 1; row <= 3; ++row)
      page += cellName + std::to_string(row) + "</TD><td align=right>" + number + "." +
              std::to_string(row) + "</td></TR>\r\n";
    page += "</TABLE>\r\n" + links + number + "\">" + number +
            pageBytes(u"</A>, <a href=http://example.net/") + number +
            pageBytes(u">ещё</a></P>\r\n");
  }
  page += "</BODY></HTML>\r\n";
  return page;
}

std::string writePage(const std::string& name, const std::string& bytes) {
  fs::path path =
      fs::temp_directory_path() / ("tagloom-bench-" + std::to_string(::getpid()) + "-" + name);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return path.string();
}

// A change of the file's times, so that the runs cannot take it as unchanged.
void touch(const std::string& path) { ::utimensat(AT_FDCWD, path.c_str(), nullptr, 0); }

// The generated page, written once and removed when the program ends.
const std::string& bigPage() {
  static const struct Page {
    std::string path = writePage("10mb.htm", generatedPage(10 << 20));
    ~Page() { fs::remove(path); }
  } page;
  return page.path;
}

// The main window shown on the screen, its first paint done, as a person works with it:
// views that are not shown are not laid out to their real size.
class ShownWindow {
 public:
  ShownWindow() {
    app_.show();
    QCoreApplication::processEvents();
  }
  TForm1& form() { return app_.Form1(); }
  AnalysisViews& views() { return *form().findChild<AnalysisViews*>(); }

 private:
  QtDialogs dialogs_;
  QtShell shell_;
  Application app_{dialogs_, shell_, StartOptions{{}, QDir::tempPath(), QDir::tempPath()}};
};

// The four runs in the core: scanning, handlers and view texts, no widgets; the page is
// read once for all of them, as the window's refresh sequence reads it.
void BM_FourRunsCore(benchmark::State& state) {
  for (auto _ : state) {
    TJvHTMLParser parser;
    PageAnalysis analysis(parser);
    TJvHTMLParser::SharedRead oneRead(parser);
    parser.setFileName(bigPage());
    for (Run run : kRefreshOrder) analysis.run(run);
    benchmark::DoNotOptimize(analysis.Tag);
  }
}
BENCHMARK(BM_FourRunsCore)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// The refresh sequence of the main window; the file's times change before each round, so
// every run scans it afresh. Argument: the page of the editor's tab set that is shown (0
// the source page, as while editing; 1 to 4 the analysis pages, whose views are then
// filled at once), or 5: the source page shown during the runs, then every analysis page
// shown in turn, so that all views are filled.
void BM_RefreshSequence(benchmark::State& state) {
  ShownWindow window;
  TForm1& form = window.form();
  AnalysisViews& views = window.views();
  views.setFileName(QString::fromStdString(bigPage()));
  const int shown = static_cast<int>(state.range(0));
  const char* labels[] = {"source page shown", "table page shown", "text page shown",
                          "links page shown",  "tags page shown",  "then every page shown"};
  state.SetLabel(labels[shown]);
  for (auto _ : state) {
    state.PauseTiming();
    touch(bigPage());
    form.widgets().PageControl2->setCurrentIndex(shown <= 4 ? shown : 0);
    state.ResumeTiming();
    views.refreshSequence();
    if (shown == 5)
      for (int page = 1; page <= 4; ++page) form.widgets().PageControl2->setCurrentIndex(page);
    QCoreApplication::processEvents();  // the window painted
  }
  state.counters["tree rows"] = form.widgets().JvTreeView1->model()->rowCount();
  state.counters["text rows"] = form.widgets().JvDisplayMemo2->lineCount();
}
BENCHMARK(BM_RefreshSequence)
    ->DenseRange(0, 5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);

// The word-wrapped text view holding the 10 MB page's text, wrapped again as its width
// changes (a window being resized).
void BM_TextViewRewrap(benchmark::State& state) {
  ShownWindow window;
  TForm1& form = window.form();
  AnalysisViews& views = window.views();
  views.setFileName(QString::fromStdString(bigPage()));
  form.widgets().PageControl2->setCurrentWidget(form.widgets().TabSheet9);
  views.runText();
  LineView& view = *form.widgets().JvDisplayMemo2;
  int width = view.width();
  for (auto _ : state) {
    view.resize(width += (width % 2 ? 41 : -39), view.height());
    QCoreApplication::processEvents();
  }
  state.counters["text rows"] = view.lineCount();
}
BENCHMARK(BM_TextViewRewrap)->Unit(benchmark::kMillisecond)->UseRealTime();

// The refresh sequence when the file has not changed, as after every keystroke.
void BM_FourRunsUnchangedFile(benchmark::State& state) {
  ShownWindow window;
  AnalysisViews& views = window.views();
  views.setFileName(QString::fromStdString(bigPage()));
  views.refreshSequence();
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));  // let the file settle
  views.refreshSequence();
  for (auto _ : state) views.refreshSequence();
}
BENCHMARK(BM_FourRunsUnchangedFile)->Unit(benchmark::kMicrosecond)->UseRealTime();

// ---------------------------------------------------------------- the listings

// The main window with the 10 MB page's tags listing (argument 0, rows as they are) or its
// text (1, word-wrapped) shown and painted.
class ShownListing {
 public:
  explicit ShownListing(benchmark::State& state) {
    AnalysisViews& views = window_.views();
    views.setFileName(QString::fromStdString(bigPage()));
    const bool text = state.range(0) != 0;
    window_.form().widgets().PageControl2->setCurrentIndex(text ? 2 : 4);
    text ? views.runText() : views.runTags();
    view_ = text ? window_.form().widgets().JvDisplayMemo2 : window_.form().widgets().JvDisplayMemo4;
    view_->setFocus();
    QCoreApplication::processEvents();
    state.counters["listing MB"] = double(view_->toPlainText().size()) / (1 << 20);
    state.counters["rows"] = view_->lineCount();
  }
  LineView& view() { return *view_; }
  SourceEditor& editor() { return *window_.form().widgets().Memo1; }
  // The middle of the viewport.
  QPoint middle() const { return view_->viewport()->rect().center(); }

 private:
  ShownWindow window_;
  LineView* view_;
};

void sendKey(QWidget* to, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QCoreApplication::sendEvent(to, &press);
}

void sendMouse(QWidget* to, QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers = {}) {
  QMouseEvent event(type, at, to->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                    Qt::LeftButton, modifiers);
  QCoreApplication::sendEvent(to, &event);
}

// One selecting action and the repaint it causes, with the caret in the middle of the
// listing. Arguments: the listing (tags, text), the action.
void BM_ListingSelect(benchmark::State& state) {
  ShownListing listing(state);
  LineView& view = listing.view();
  QWidget* viewport = view.viewport();
  const qsizetype middle = view.toPlainText().size() / 2;
  const char* labels[] = {"Shift+Ctrl+End", "Shift+PageDown", "Shift+Down", "Shift+click",
                          "drag a row further", "double click", "select all"};
  const int action = static_cast<int>(state.range(1));
  state.SetLabel(labels[action]);
  for (auto _ : state) {
    state.PauseTiming();
    view.setSelection(middle, middle);
    viewport->repaint();
    state.ResumeTiming();
    switch (action) {
      case 0:
        sendKey(&view, Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier);
        break;
      case 1:
        sendKey(&view, Qt::Key_PageDown, Qt::ShiftModifier);
        break;
      case 2:
        sendKey(&view, Qt::Key_Down, Qt::ShiftModifier);
        break;
      case 3:
        sendMouse(viewport, QEvent::MouseButtonPress, listing.middle(), Qt::ShiftModifier);
        break;
      case 4:
        sendMouse(viewport, QEvent::MouseMove, listing.middle() + QPoint(0, 40));
        break;
      case 5:
        sendMouse(viewport, QEvent::MouseButtonDblClick, listing.middle());
        break;
      case 6:
        view.selectAll();
        break;
    }
    viewport->repaint();
  }
}
BENCHMARK(BM_ListingSelect)
    ->ArgsProduct({{0, 1}, {0, 1, 2, 3, 4, 5, 6}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Ctrl+C with all of the listing but its first character selected: a copy of nearly all
// of it goes to the clipboard (the whole text would be shared, not copied).
void BM_ListingCopyAll(benchmark::State& state) {
  ShownListing listing(state);
  LineView& view = listing.view();
  view.setSelection(1, view.toPlainText().size());
  for (auto _ : state) {
    sendKey(&view, Qt::Key_C, Qt::ControlModifier);
    benchmark::DoNotOptimize(QGuiApplication::clipboard()->text().size());
  }
}
BENCHMARK(BM_ListingCopyAll)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// A find request from the start of the tags listing that reads all of it: a text that is
// not there (ignoring letter case, matching it, whole words), or one found only at the end.
void BM_ListingFind(benchmark::State& state) {
  ShownListing listing(state);
  LineView& view = listing.view();
  const auto target = searchTargetFor(&view, listing.editor().page());
  struct Search {
    const char* label;
    SearchOptions options;
  } searches[] = {
      {"absent", {"нет такого", false, false, true}},
      {"absent, match case", {"нет такого", true, false, true}},
      {"absent, whole word", {"нет такого", false, true, true}},
      {"the first line, going up from the end", {"<html>", false, false, false}},
  };
  const Search& search = searches[state.range(1)];
  state.SetLabel(search.label);
  const qsizetype from = search.options.down ? 0 : view.toPlainText().size();
  for (auto _ : state) {
    view.setSelection(from, from);
    benchmark::DoNotOptimize(target->find(search.options));
  }
}
BENCHMARK(BM_ListingFind)
    ->ArgsProduct({{0}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// ---------------------------------------------------------------- hostile pages

std::string repeated(const std::string& piece, std::size_t size) {
  std::string page;
  while (page.size() < size) page += piece;
  return page;
}

struct Hostile {
  const char* name;
  std::string page;
};

const std::vector<Hostile>& hostilePages() {
  static const std::vector<Hostile> pages = {
      {"cells never closed", repeated("<td>x", 1 << 20)},
      {"> and no <", repeated(">", 1 << 20)},
      {"> then one <", repeated(">", (1 << 20) - 1) + "<"},
      {"start tags without >", repeated("<td a=\"1\" b=2 ", (1 << 20) - 1) + ">"},
      {"cells closed once at the end", repeated("<TD x=1>", (1 << 20) - 5) + "</td>"},
  };
  return pages;
}

// The scanner alone with the table's and the text's key pairs, and a handler that reads up
// to 16 attribute strings of every match: a page of start tags that are never closed
// gives each match the attributes of all the tags after it, which no handler reads in
// full (the views stop at their limits).
void BM_ScannerHostile1MB(benchmark::State& state) {
  const Hostile& h = hostilePages()[state.range(0)];
  state.SetLabel(h.name);
  TJvHTMLParser parser;
  parser.AddKeyPair("TD", "<TD>", "</TD>", 0);
  parser.AddKeyPair("TH", "<TH>", "</TH>", 0);
  parser.AddKeyPair("TR", "<TR>", "</TR>", 0);
  parser.AddKeyPair("T", ">", "<", 0);
  std::size_t matches = 0, strings = 0;
  parser.OnKeyFoundEx = [&](TJvHTMLParser&, const std::string&, std::string_view results,
                            std::string_view, const TTagInfo&, const AttributeList& attributes) {
    ++matches;
    benchmark::DoNotOptimize(results.size());
    int read = 0;
    for (auto a = attributes.begin(); a != attributes.end() && read < 16; ++a, ++read)
      strings += (*a).size() > 0;
  };
  for (auto _ : state) {
    matches = strings = 0;
    parser.ScanText(h.page);
  }
  state.counters["matches"] = static_cast<double>(matches);
  state.counters["attribute strings"] = static_cast<double>(strings);
}
BENCHMARK(BM_ScannerHostile1MB)
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1);

// The refresh sequence on the same pages, then every analysis page shown, so that all
// views are filled: bounded by the views' limits.
void BM_RefreshAllViewsHostile1MB(benchmark::State& state) {
  const Hostile& h = hostilePages()[state.range(0)];
  state.SetLabel(h.name);
  std::string path = writePage("hostile.htm", h.page);
  ShownWindow window;
  TForm1& form = window.form();
  AnalysisViews& views = window.views();
  views.setFileName(QString::fromStdString(path));
  for (auto _ : state) {
    state.PauseTiming();
    touch(path);
    form.widgets().PageControl2->setCurrentIndex(0);
    state.ResumeTiming();
    views.refreshSequence();
    for (int page = 1; page <= 4; ++page) form.widgets().PageControl2->setCurrentIndex(page);
  }
  fs::remove(path);
}
BENCHMARK(BM_RefreshAllViewsHostile1MB)
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// One paint of a listing whose lines are as long as an entry may be (a page of cells
// that never close), as each scroll step repaints it. Arguments: word wrap off or on; the
// horizontal scroll position at the start of the lines or at their middle.
void BM_PaintLongLines(benchmark::State& state) {
  LineView view;
  view.setWordWrap(state.range(0) != 0);
  view.resize(900, 600);
  view.show();
  QCoreApplication::processEvents();
  QStringList lines;
  for (int i = 0; i < 200; ++i)
    lines << QString("<td>%1 ").arg(i) +
                 QString::fromUtf16(u"ячейка cell ").repeated(int(kEntryLimit / 12));
  view.setPlainText(lines.join('\n'));
  if (state.range(1))
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum() / 2);
  for (auto _ : state) view.viewport()->repaint();
  state.counters["rows"] = view.lineCount();
}
BENCHMARK(BM_PaintLongLines)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
