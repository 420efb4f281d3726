#include "analysis/analysis_views.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTreeView>
#include <functional>

#include "analysis/line_view.h"
#include "analysis/table_tree_model.h"
#include "app/cp1251.h"
#include "app/errors.h"
#include "app/local_path.h"
#include "app/main_window.h"

namespace tagloom {
namespace {

using analysis::Run;

// A page of the analysis: its run, its tab sheet, its button, the handler the button runs
// and the label that shows the report.
struct Page {
  Run run;
  QWidget* TForm1::*sheet;
  QPushButton* TForm1::*button;
  void (AnalysisViews::*click)();
  QLabel* TForm1::*report;
};

const Page kPages[] = {
    {Run::Table, &TForm1::TabSheet12, &TForm1::btnProcessTable,
     &AnalysisViews::btnProcessTableClick, &TForm1::TableReport},
    {Run::Text, &TForm1::TabSheet9, &TForm1::btnProcessHTML2Text,
     &AnalysisViews::btnProcessHTML2TextClick, &TForm1::TextReport},
    {Run::Links, &TForm1::TabSheet10, &TForm1::btnProcessURL, &AnalysisViews::btnProcessURLClick,
     &TForm1::URLReport},
    {Run::Tags, &TForm1::TabSheet11, &TForm1::btnProcessTags, &AnalysisViews::btnProcessTagsClick,
     &TForm1::TagsReport},
};

const Page& pageOf(Run run) {
  for (const Page& p : kPages)
    if (p.run == run) return p;
  return kPages[0];
}

// The page's bytes as the views show them, one piece after the other.
QString pageText(std::string_view bytes, std::string_view more = {}) {
  static const auto kUnits = [] {
    std::array<char16_t, 256> units{};
    for (int b = 0; b < 256; ++b) units[b] = cp1251::decode(static_cast<unsigned char>(b));
    return units;
  }();
  QString text(static_cast<qsizetype>(bytes.size() + more.size()), Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(text.data());
  for (std::string_view piece : {bytes, more})
    for (char b : piece) *out++ = kUnits[static_cast<unsigned char>(b)];
  return text;
}

void showMemo(LineView* view, const analysis::MemoLines& lines) {
  view->setPlainText(pageText(lines.body(), lines.tail()));
}

void showTree(QTreeView* view, const analysis::TreeModel& tree) {
  qobject_cast<TableTreeModel*>(view->model())->show(tree);
}

// The table tree with the focus keeps Ctrl+C and Ctrl+A, which the window's Edit menu
// binds to the editor: Ctrl+C copies the current node's text.
class TreeKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (claimEditKeys(event)) return true;
    if (event->type() != QEvent::KeyPress) return false;
    if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) return false;
    const QModelIndex current = static_cast<QTreeView*>(watched)->currentIndex();
    if (current.isValid()) QGuiApplication::clipboard()->setText(current.data().toString());
    return true;
  }
};

// A listing's right-click menu: the Edit menu's copy and select-all, acting on the listing.
void addContextMenu(TForm1& form, LineView* view) {
  view->setContextMenuPolicy(Qt::ActionsContextMenu);
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"copy1", [view] { view->copy(); }},
      {"selectAll1", [view] { view->selectAll(); }},
  };
  for (const auto& [control, run] : commands) {
    const QAction* command = form.action(control);
    // The key is shown beside the caption, not bound: the view takes these keys itself
    // while it has the focus, and a second binding of them would make both ambiguous.
    auto* action = new QAction(
        command->text() + u'\t' + command->shortcut().toString(QKeySequence::NativeText), view);
    QObject::connect(action, &QAction::triggered, view, run);
    view->addAction(action);
  }
}

}  // namespace

AnalysisViews::AnalysisViews(TForm1& form) : QObject(&form), form_(form), analysis_(JvHtmlParser1) {
  for (const Page& p : kPages) connect(form.*p.button, &QPushButton::clicked, this, p.click);
  connect(form.PageControl2, &QTabWidget::currentChanged, this, [this] {
    for (const Page& p : kPages) show(p.run);
  });
  // Rows are one line each, as a tree view shows them; it also spares the tree measuring
  // every row of a large table.
  form.JvTreeView1->setUniformRowHeights(true);
  form.JvTreeView1->installEventFilter(new TreeKeys(form.JvTreeView1));
  form.JvTreeView1->setModel(
      new TableTreeModel([](std::string_view bytes) { return pageText(bytes); }, form.JvTreeView1));
  for (LineView* view :
       {form.JvDisplayMemo1, form.JvDisplayMemo2, form.JvDisplayMemo3, form.JvDisplayMemo4})
    addContextMenu(form, view);
  form.analysisRefresh = [this] { refreshSequence(); };
  form.analysisOpen = [this](const QString& path) {
    setFileName(path);
    runInButtonOrder();
  };
  form.analysisEncoding = [this](const QString& path, const encoding::Encoding& e) {
    if (localPath(path) == JvHtmlParser1.FileName()) JvHtmlParser1.setCharset(e.charset);
  };
  // The window's own description names the page; that first scan has no key pairs yet
  // and cannot report anything, so a page that cannot be read must not stop the
  // program from starting: the first run reports it.
  try {
    JvHtmlParser1.setFileName("data/sample.htm");
  } catch (const Error&) {
  }
}

AnalysisViews::~AnalysisViews() = default;

void installAnalysisViews(TForm1& form) { new AnalysisViews(form); }

QString AnalysisViews::fileName() const {
  return QFile::decodeName(QByteArray::fromStdString(JvHtmlParser1.FileName()));
}

void AnalysisViews::setFileName(const QString& path) {
  auto showAdded = qScopeGuard([this] {
    for (const Page& p : kPages) show(p.run);
  });
  JvHtmlParser1.setFileName(localPath(path));
}

void AnalysisViews::runTable() { run(Run::Table); }
void AnalysisViews::runText() { run(Run::Text); }
void AnalysisViews::runLinks() { run(Run::Links); }
void AnalysisViews::runTags() { run(Run::Tags); }

void AnalysisViews::refreshSequence() {
  for (Run r : analysis::kRefreshOrder) run(r);
}

void AnalysisViews::runInButtonOrder() {
  for (Run r : analysis::kButtonOrder) run(r);
}

void AnalysisViews::btnProcessTableClick() {
  form_.guarded([this] { runTable(); });
}
void AnalysisViews::btnProcessHTML2TextClick() {
  form_.guarded([this] { runText(); });
}
void AnalysisViews::btnProcessURLClick() {
  form_.guarded([this] { runLinks(); });
}
void AnalysisViews::btnProcessTagsClick() {
  form_.guarded([this] { runTags(); });
}

void AnalysisViews::run(Run r) {
  QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  auto restore = qScopeGuard([&] {
    show(r);
    QApplication::restoreOverrideCursor();
  });
  analysis_.run(r);
  (form_.*pageOf(r).report)->setText(QString::fromStdString(analysis_.report(r)));
}

void AnalysisViews::show(Run r) {
  if (shown_[static_cast<std::size_t>(r)] == analysis_.revision(r)) return;
  if (form_.PageControl2->currentWidget() != form_.*pageOf(r).sheet) return;
  QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  fill(r);
}

void AnalysisViews::fill(Run r) {
  shown_[static_cast<std::size_t>(r)] = analysis_.revision(r);
  switch (r) {
    case Run::Text:
      showMemo(form_.JvDisplayMemo2, analysis_.JvDisplayMemo2);
      break;
    case Run::Table:
      showTree(form_.JvTreeView1, analysis_.JvTreeView1);
      showMemo(form_.JvDisplayMemo1, analysis_.JvDisplayMemo1);
      break;
    case Run::Links:
      showMemo(form_.JvDisplayMemo3, analysis_.JvDisplayMemo3);
      break;
    case Run::Tags:
      showMemo(form_.JvDisplayMemo4, analysis_.JvDisplayMemo4);
      break;
  }
}

}  // namespace tagloom
