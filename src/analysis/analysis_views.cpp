#include "analysis/analysis_views.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTreeView>
#include <functional>

#include "analysis/line_view.h"
#include "analysis/scan_form.h"
#include "analysis/table_tree_model.h"
#include "base/cp1251.h"
#include "base/errors.h"
#include "base/form_host.h"
#include "base/local_path.h"

namespace tagloom {
namespace {

using analysis::Run;

// A page of the analysis: its run, its tab sheet, its button, the handler the button runs,
// the label that shows the report and the page's listing.
struct Page {
  Run run;
  QWidget* AnalysisWidgets::*sheet;
  QPushButton* AnalysisWidgets::*button;
  void (AnalysisViews::*click)();
  QLabel* AnalysisWidgets::*report;
  LineView* AnalysisWidgets::*listing;
};

const Page kPages[] = {
    {Run::Table, &AnalysisWidgets::TabSheet12, &AnalysisWidgets::btnProcessTable,
     &AnalysisViews::btnProcessTableClick, &AnalysisWidgets::TableReport,
     &AnalysisWidgets::JvDisplayMemo1},
    {Run::Text, &AnalysisWidgets::TabSheet9, &AnalysisWidgets::btnProcessHTML2Text,
     &AnalysisViews::btnProcessHTML2TextClick, &AnalysisWidgets::TextReport,
     &AnalysisWidgets::JvDisplayMemo2},
    {Run::Links, &AnalysisWidgets::TabSheet10, &AnalysisWidgets::btnProcessURL, &AnalysisViews::btnProcessURLClick,
     &AnalysisWidgets::URLReport, &AnalysisWidgets::JvDisplayMemo3},
    {Run::Tags, &AnalysisWidgets::TabSheet11, &AnalysisWidgets::btnProcessTags, &AnalysisViews::btnProcessTagsClick,
     &AnalysisWidgets::TagsReport, &AnalysisWidgets::JvDisplayMemo4},
};

const Page& pageOf(Run run) {
  for (const Page& p : kPages)
    if (p.run == run) return p;
  return kPages[0];
}

const QString kFileLabel = QStringLiteral("Файл: %1");

// The page's bytes as the views show them, one piece after the other.
QString pageText(bool marked, std::string_view bytes, std::string_view more = {}) {
  if (marked) {
    std::u16string shown;
    shown.reserve(bytes.size() + more.size());
    for (std::string_view piece : {bytes, more}) analysis::appendShown(shown, piece, true);
    return QString::fromStdU16String(shown);
  }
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

void showMemo(LineView* view, const analysis::MemoLines& lines, bool marked) {
  view->setPlainText(pageText(marked, lines.body(), lines.tail()));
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
void addContextMenu(const CommandHost& host, LineView* view) {
  view->setContextMenuPolicy(Qt::ActionsContextMenu);
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"copy1", [view] { view->copy(); }},
      {"selectAll1", [view] { view->selectAll(); }},
  };
  for (const auto& [control, run] : commands) {
    const QAction* command = host.action(control);
    // The key is shown beside the caption, not bound: the view takes these keys itself
    // while it has the focus, and a second binding of them would make both ambiguous.
    auto* action = new QAction(
        command->text() + u'\t' + command->shortcut().toString(QKeySequence::NativeText), view);
    QObject::connect(action, &QAction::triggered, view, run);
    view->addAction(action);
  }
}

// A label before the report in the page's bottom bar, naming the file the page shows.
QLabel* addFileLabel(QLabel* report) {
  auto* label = new QLabel;
  label->setObjectName(report->objectName() + "File");
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  if (auto* row = qobject_cast<QHBoxLayout*>(report->parentWidget()->layout()))
    row->insertWidget(row->indexOf(report), label);
  return label;
}

}  // namespace

AnalysisViews::AnalysisViews(CommandHost& host, DocumentHost& document, AnalysisWidgets widgets)
    : QObject(host.hostWindow()), host_(host), w_(widgets), analysis_(JvHtmlParser1) {
  for (const Page& p : kPages) {
    connect(w_.*p.button, &QPushButton::clicked, this, p.click);
    fileLabels_[static_cast<std::size_t>(p.run)] = addFileLabel(w_.*p.report);
  }
  connect(w_.PageControl2, &QTabWidget::currentChanged, this, [this] {
    for (const Page& p : kPages) show(p.run);
  });
  // Rows are one line each, as a tree view shows them; it also spares the tree measuring
  // every row of a large table.
  w_.JvTreeView1->setUniformRowHeights(true);
  w_.JvTreeView1->installEventFilter(new TreeKeys(w_.JvTreeView1));
  w_.JvTreeView1->setModel(new TableTreeModel(
      [this](std::string_view bytes) { return pageText(analysis_.marked(Run::Table), bytes); },
      w_.JvTreeView1));
  for (LineView* view : {w_.JvDisplayMemo1, w_.JvDisplayMemo2, w_.JvDisplayMemo3, w_.JvDisplayMemo4})
    addContextMenu(host, view);
  document.refreshSteps.add([this] { refreshSequence(); });
  document.openSteps.add([this](const QString& path) {
    analysis::TJvHTMLParser::SharedRead oneRead(JvHtmlParser1);
    setFileName(path);
    runInButtonOrder();
  });
  document.encodingSteps.add([this](const QString& path, const encoding::Encoding& e) {
    if (localPath(path) == JvHtmlParser1.FileName()) JvHtmlParser1.setCharset(e.charset);
  });
  // The window's own description names the page; that first scan has no key pairs yet
  // and cannot report anything, so a page that cannot be read must not stop the
  // program from starting: the first run reports it.
  try {
    JvHtmlParser1.setFileName("data/sample.htm");
  } catch (const Error&) {
  }
}

AnalysisViews::~AnalysisViews() = default;

AnalysisViews& installAnalysisViews(CommandHost& host, DocumentHost& document,
                                   AnalysisWidgets widgets) {
  return *new AnalysisViews(host, document, widgets);
}

QWidget* AnalysisViews::searchableView() const {
  QWidget* sheet = w_.PageControl2->currentWidget();
  for (const Page& p : kPages) {
    if (sheet != w_.*p.sheet) continue;
    // The window's focus widget stays while a dialog over it is active.
    if (p.run == Run::Table && sheet->window()->focusWidget() == w_.JvTreeView1)
      return w_.JvTreeView1;
    return w_.*p.listing;
  }
  return nullptr;
}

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
  analysis::TJvHTMLParser::SharedRead oneRead(JvHtmlParser1);
  for (Run r : analysis::kRefreshOrder) run(r);
}

void AnalysisViews::runInButtonOrder() {
  for (Run r : analysis::kButtonOrder) run(r);
}

void AnalysisViews::btnProcessTableClick() {
  host_.guarded([this] { runTable(); });
}
void AnalysisViews::btnProcessHTML2TextClick() {
  host_.guarded([this] { runText(); });
}
void AnalysisViews::btnProcessURLClick() {
  host_.guarded([this] { runLinks(); });
}
void AnalysisViews::btnProcessTagsClick() {
  host_.guarded([this] { runTags(); });
}

void AnalysisViews::run(Run r) {
  QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  auto restore = qScopeGuard([&] {
    show(r);
    QApplication::restoreOverrideCursor();
  });
  QLabel* report = w_.*pageOf(r).report;
  showFileName(r);
  // A failed run leaves views that no report describes; a skipped run keeps the report
  // of the run whose results the views still show.
  const QString shownReport = report->text();
  report->clear();
  const bool scanned = analysis_.run(r);
  report->setText(scanned ? QString::fromStdString(analysis_.report(r)) : shownReport);
}

void AnalysisViews::showFileName(Run r) {
  const QString path = fileName();
  QLabel* label = fileLabels_[static_cast<std::size_t>(r)];
  label->setText(kFileLabel.arg(QFileInfo(path).fileName()));
  label->setToolTip(QFileInfo(path).absoluteFilePath());
}

void AnalysisViews::show(Run r) {
  if (shown_[static_cast<std::size_t>(r)] == analysis_.revision(r)) return;
  if (w_.PageControl2->currentWidget() != w_.*pageOf(r).sheet) return;
  QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  fill(r);
}

void AnalysisViews::fill(Run r) {
  shown_[static_cast<std::size_t>(r)] = analysis_.revision(r);
  switch (r) {
    case Run::Text:
      showMemo(w_.JvDisplayMemo2, analysis_.JvDisplayMemo2, analysis_.marked(Run::Text));
      break;
    case Run::Table:
      showTree(w_.JvTreeView1, analysis_.JvTreeView1);
      showMemo(w_.JvDisplayMemo1, analysis_.JvDisplayMemo1, analysis_.marked(Run::Table));
      break;
    case Run::Links:
      showMemo(w_.JvDisplayMemo3, analysis_.JvDisplayMemo3, analysis_.marked(Run::Links));
      break;
    case Run::Tags:
      showMemo(w_.JvDisplayMemo4, analysis_.JvDisplayMemo4, analysis_.marked(Run::Tags));
      break;
  }
}

}  // namespace tagloom
