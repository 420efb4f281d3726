/*
 * Builds the main window and routes what happens in it. The constructor lays out the widgets,
 * fills the menus and tool bars, then connects the page's signals. A menu entry or button carries
 * a handler name; runHandler looks it up among the bound functions and runs it under guarded,
 * which turns exceptions into a message or a quiet stop. File, text, encoding and modified flag
 * live in the Page; the window mirrors them in its caption, status panels and enabled commands,
 * partly at once and partly through a single-shot timer. Step lists let subsystems join in on
 * open, write, change and close.
 */
#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "analysis/analysis_views.h"
#include "analysis/line_view.h"
#include "app/menu_builder.h"
#include "app/path_panel.h"
#include "app/view_commands.h"
#include "base/document_file.h"
#include "base/errors.h"
#include "base/file_io.h"
#include "base/icons.h"
#include "base/local_path.h"
#include "highlight/editor_colouring.h"
#include "markup/markup_menus.h"
#include "markup/source_editor.h"
#include "preview/preview.h"
#include "settings/options_dialog.h"

namespace tagloom {

namespace {

// The first width goes to the PathPanel's constructor; the other three become the fixed widths of
// panels 1 to 3.
constexpr int kPanelWidths[4] = {450, 100, 70, 50};
const QString kModifiedText = QStringLiteral("Изменен");

// The text view wraps its lines; the listings never do, and can run to hundreds of
// thousands of lines, which a line view shows at once.
LineView* makeListView(const char* name, bool wordWrap = false) {
  // Made without a parent: the splitter or page layout it is added to takes ownership.
  auto* view = new LineView;
  view->setObjectName(name);
  view->setWordWrap(wordWrap);
  return view;
}

}  // namespace

// The order matters: buildMenus fills tool bars and a palette panel that buildLayout creates, and
// the button captions below are read from an action that buildMenus creates. Signals are connected
// last, so the set-up itself does not trigger their slots.
TForm1::TForm1(Page& page, Dialogs& dialogs, Shell& shell, QStringList arguments, QWidget* parent)
    : QMainWindow(parent),
      page_(page),
      dialogs_(dialogs),
      shell_(shell),
      arguments_(std::move(arguments)) {
  setObjectName("Form1");
  QFont windowFont("Tahoma");
  windowFont.setPixelSize(11);
  setFont(windowFont);
  resize(870, 642);
  move(320, 253);
  setWindowOpacity(1.0);
  buildLayout();
  buildMenus();
  for (auto* button : {w_.btnProcessTable, w_.btnProcessHTML2Text, w_.btnProcessURL, w_.btnProcessTags})
    button->setText(action("refresh1")->text());

  OpenDialog1.mode = FileDialogState::Mode::Open;
  OpenDialog1.filters = {"Веб-страницы (*.html *.htm)", "Веб-страница HTML (*.html)",
                         "Веб-страница HTM (*.htm)", "Все файлы (*.*) (*)"};
  SaveDialog1.mode = FileDialogState::Mode::Save;
  // Drops the first, combined filter, so that each entry left for saving names a single pattern
  // group: *.html, *.htm or all files.
  SaveDialog1.filters = OpenDialog1.filters.mid(1);
  SaveDialog1.defaultSuffix = "html";

  // FormCreate: caption (the page starts as the placeholder document), active pages.
  setWindowTitle(QApplication::applicationName() + " - " + DefaultPageName);
  w_.PageControl1->setCurrentWidget(w_.TabSheet1);
  w_.PageControl2->setCurrentWidget(w_.TabSheet8);
  setStatusText(0, DefaultPageName);
  // Called by hand because currentChanged is not connected yet; without it both menu bars would
  // show, one above the other.
  TabSheet1Show();

  // The editor's colouring is made with the editor and runs first on every change.
  colouring_ = new highlight::EditorColouring(*w_.Memo1, shell_, this);
  // Connected once colouring_ exists, since Memo1Change uses it without a check.
  connect(&page_, &Page::changed, this, &TForm1::Memo1Change);
  connect(w_.PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
    if (w_.PageControl1->widget(index) == w_.TabSheet1) TabSheet1Show();
    if (w_.PageControl1->widget(index) == w_.TabSheet2) TabSheet2Show();
  });
  w_.Timer1 = new QTimer(this);
  w_.Timer1->setObjectName("Timer1");
  w_.Timer1->setInterval(100);
  // Runs 100 ms after a state it shows may have changed, not over and over: an idle
  // window wakes nobody.
  w_.Timer1->setSingleShot(true);
  connect(w_.Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
  // Save follows the flag in the turn it is set, whatever set it (an edit here, a command
  // through setModified): a Ctrl+S right after a change must not wait for the refresh and
  // be dropped. A load sets the flag only for a moment, leaving no undo step behind.
  connect(&page_, &Page::modificationChanged, this, [this](bool modified) {
    const QTextDocument& page = page_.shown();
    // With undo switched off, or with nothing to undo or redo, the raised flag leaves Save as it
    // was; the refresh below still runs and looks at the flag again 100 ms later.
    if (modified && page.isUndoRedoEnabled() && (page.isUndoAvailable() || page.isRedoAvailable()))
      save1()->setEnabled(true);
    refreshSoon();
  });
  connect(w_.Memo1, &SourceView::selectionChanged, this, &TForm1::refreshSoon);
  // Brings the panels and enabled states in line with the starting page, before any signal has
  // asked for it.
  refreshSoon();
}

// Starting a running timer restarts it, so a burst of calls ends in one refresh: calls at 0, 40
// and 90 ms give a single timeout at about 190 ms.
void TForm1::refreshSoon() { w_.Timer1->start(); }

// This body runs before the base class destroys the child widgets, so Memo1 still exists here.
TForm1::~TForm1() {
  // The colouring goes before the editor it watches.
  delete colouring_;
}

// ---------------------------------------------------------------- layout

void TForm1::buildLayout() {
  // The widgets are made without parents and adopted when they are added to a tab, layout or bar,
  // so one that is created but not added would have no owner.
  w_.PageControl1 = new QTabWidget;
  w_.PageControl1->setObjectName("PageControl1");
  w_.PageControl1->setTabPosition(QTabWidget::South);
  w_.PageControl1->setDocumentMode(true);
  w_.TabSheet1 = buildEditorPage();
  w_.TabSheet2 = buildBrowserPage();
  w_.PageControl1->addTab(w_.TabSheet1, icon("editor"), "Редактор");
  w_.PageControl1->addTab(w_.TabSheet2, icon("browser"), "Обозреватель");
  setCentralWidget(w_.PageControl1);

  w_.StatusBar1 = new QStatusBar;
  w_.StatusBar1->setObjectName("StatusBar1");
  w_.StatusBar1->setSizeGripEnabled(true);
  for (int i = 0; i < 4; ++i) {
    // The file panel gives room up first; the others keep their widths.
    panels_[i] = i == 0 ? new PathPanel(kPanelWidths[0]) : new QLabel;
    panels_[i]->setObjectName(QString("StatusPanel%1").arg(i));
    // Panels 1, 2 and 3 get 100, 70 and 50 pixels; panel 0 stays flexible.
    if (i > 0) panels_[i]->setFixedWidth(kPanelWidths[i]);
    panels_[i]->setFrameShape(QFrame::Panel);
    panels_[i]->setFrameShadow(QFrame::Sunken);
    w_.StatusBar1->addWidget(panels_[i]);
  }
  encodingPanel_ = new QLabel;
  encodingPanel_->setObjectName("EncodingPanel");
  encodingPanel_->setFrameShape(QFrame::Panel);
  encodingPanel_->setFrameShadow(QFrame::Sunken);
  // Its short name is always shown whole.
  encodingPanel_->setIndent(2);
  w_.StatusBar1->addWidget(encodingPanel_);
  // The caret field is shown whole and takes what is left.
  w_.CaretPanel = new QLabel;
  w_.CaretPanel->setObjectName("CaretPanel");
  w_.CaretPanel->setFrameShape(QFrame::Panel);
  w_.CaretPanel->setFrameShadow(QFrame::Sunken);
  w_.CaretPanel->setIndent(2);
  w_.StatusBar1->addWidget(w_.CaretPanel, 1);
  // Must come after encodingPanel_ is made, because it writes that label's text and tooltip. It
  // fills the label even when the page already has this encoding.
  setDocumentEncoding({});
  // As designed, unless the window's font needs more: no text is cut off at its foot.
  w_.StatusBar1->setFixedHeight(qMax(19, w_.StatusBar1->sizeHint().height()));
  setStatusBar(w_.StatusBar1);
}

// Creates the tool bar and palette panel empty; buildMenus fills them. The source sheet and the
// four analysis sheets are finished here except for the captions of their buttons.
QWidget* TForm1::buildEditorPage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheet1");
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  w_.ToolBar1 = new QToolBar;
  w_.ToolBar1->setObjectName("ToolBar1");
  w_.ToolBar1->setFixedHeight(29);
  w_.ToolBar1->setIconSize(QSize(20, 20));
  w_.ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
  column->addWidget(w_.ToolBar1);

  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  column->addLayout(row, 1);

  w_.JvPanel1 = new QWidget;
  w_.JvPanel1->setObjectName("JvPanel1");
  w_.JvPanel1->setFixedWidth(33);
  row->addWidget(w_.JvPanel1);

  w_.PageControl2 = new QTabWidget;
  w_.PageControl2->setObjectName("PageControl2");
  w_.PageControl2->setTabPosition(QTabWidget::North);
  row->addWidget(w_.PageControl2, 1);

  w_.TabSheet8 = new QWidget;
  w_.TabSheet8->setObjectName("TabSheet8");
  auto* sourceLayout = new QVBoxLayout(w_.TabSheet8);
  sourceLayout->setContentsMargins(0, 0, 0, 0);
  // The editor is built on the page itself, so edits in it and commands that work through page_
  // reach the same document.
  w_.Memo1 = new SourceEditor(page_);
  w_.SidePreviewHost = new QWidget;
  w_.SidePreviewHost->setObjectName("SidePreviewHost");
  auto* previewLayout = new QVBoxLayout(w_.SidePreviewHost);
  previewLayout->setContentsMargins(0, 0, 0, 0);
  previewLayout->setSpacing(0);
  w_.PreviewSplitter = new QSplitter(Qt::Horizontal);
  w_.PreviewSplitter->setObjectName("PreviewSplitter");
  // Keeps the handle from being dragged until the editor or the preview side vanishes.
  w_.PreviewSplitter->setChildrenCollapsible(false);
  w_.PreviewSplitter->setHandleWidth(3);
  w_.PreviewSplitter->addWidget(w_.Memo1);
  w_.PreviewSplitter->addWidget(w_.SidePreviewHost);
  sourceLayout->addWidget(w_.PreviewSplitter);

  w_.JvTreeView1 = new QTreeView;
  w_.JvTreeView1->setObjectName("JvTreeView1");
  w_.JvTreeView1->setHeaderHidden(true);
  w_.JvDisplayMemo1 = makeListView("JvDisplayMemo1");
  w_.TableSplitter = new QSplitter(Qt::Vertical);
  w_.TableSplitter->setObjectName("Splitter1");
  w_.TableSplitter->setHandleWidth(3);
  w_.TableSplitter->addWidget(w_.JvTreeView1);
  w_.TableSplitter->addWidget(w_.JvDisplayMemo1);
  // When the window grows, the extra height goes to the list, while the tree above keeps its size.
  w_.TableSplitter->setStretchFactor(1, 1);
  w_.TableSplitter->setSizes({177, 300});
  w_.JvDisplayMemo2 = makeListView("JvDisplayMemo2", true);
  w_.JvDisplayMemo3 = makeListView("JvDisplayMemo3");
  w_.JvDisplayMemo4 = makeListView("JvDisplayMemo4");

  // The button and report pointers are passed by reference, so this call also fills those members
  // of w_. They are null until then.
  w_.TabSheet12 = buildAnalysisPage(w_.TableSplitter, w_.btnProcessTable, w_.TableReport, "btnProcessTable");
  w_.TabSheet9 =
      buildAnalysisPage(w_.JvDisplayMemo2, w_.btnProcessHTML2Text, w_.TextReport, "btnProcessHTML2Text");
  w_.TabSheet10 = buildAnalysisPage(w_.JvDisplayMemo3, w_.btnProcessURL, w_.URLReport, "btnProcessURL");
  w_.TabSheet11 = buildAnalysisPage(w_.JvDisplayMemo4, w_.btnProcessTags, w_.TagsReport, "btnProcessTags");
  // buildAnalysisPage names the button and the report but not the sheet, so the sheets are named
  // here.
  w_.TabSheet12->setObjectName("TabSheet12");
  w_.TabSheet9->setObjectName("TabSheet9");
  w_.TabSheet10->setObjectName("TabSheet10");
  w_.TabSheet11->setObjectName("TabSheet11");

  w_.PageControl2->addTab(w_.TabSheet8, icon("code"), "Исходный код");
  w_.PageControl2->addTab(w_.TabSheet12, icon("tree"), "Таблица");
  w_.PageControl2->addTab(w_.TabSheet9, icon("text"), "Текст");
  w_.PageControl2->addTab(w_.TabSheet10, icon("links"), "Ссылки");
  w_.PageControl2->addTab(w_.TabSheet11, icon("tags"), "Таги");
  return page;
}

// Puts the view above a bar holding a report label and a button, and hands both back through the
// reference parameters. The label's object name comes from the button's: "btnProcessTable" gives
// "btnProcessTableReport".
QWidget* TForm1::buildAnalysisPage(QWidget* view, QPushButton*& button, QLabel*& report,
                                   const QString& buttonName) {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(view, 1);
  auto* bar = new QWidget;
  bar->setFixedHeight(34);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(6, 4, 6, 4);
  report = new QLabel;
  report->setObjectName(buttonName + "Report");
  row->addWidget(report, 1);
  button = new QPushButton;  // captioned like View → "Обновить" once the menus stand
  button->setObjectName(buttonName);
  row->addWidget(button);
  column->addWidget(bar);
  return page;
}

QWidget* TForm1::buildBrowserPage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheet2");
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  w_.JvToolBar1 = new QToolBar;
  w_.JvToolBar1->setObjectName("JvToolBar1");
  w_.JvToolBar1->setIconSize(QSize(20, 20));
  column->addWidget(w_.JvToolBar1);
  auto* rule = new QFrame;
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Sunken);
  column->addWidget(rule);
  w_.WebBrowser1Host = new QWidget;
  w_.WebBrowser1Host->setObjectName("WebBrowser1Host");
  auto* hostLayout = new QVBoxLayout(w_.WebBrowser1Host);
  hostLayout->setContentsMargins(0, 0, 0, 0);
  column->addWidget(w_.WebBrowser1Host, 1);

  // Not placed in a layout here: buildMenus passes it to the tool bar's fill, which inserts it at
  // the AddressBox entry.
  w_.IEAddress1 = new QComboBox;
  w_.IEAddress1->setObjectName("IEAddress1");
  w_.IEAddress1->setEditable(true);
  w_.IEAddress1->setFixedWidth(394);
  w_.IEAddress1->setInsertPolicy(QComboBox::InsertAtTop);
  return page;
}

// A main window has one slot for a menu widget, so both menu bars sit in a holder placed there,
// and TabSheet1Show and TabSheet2Show decide which one is visible.
void TForm1::buildMenus() {
  auto* menuHolder = new QWidget;
  auto* menuLayout = new QVBoxLayout(menuHolder);
  menuLayout->setContentsMargins(0, 0, 0, 0);
  menuLayout->setSpacing(0);
  w_.JvMainMenu1 = new QMenuBar(menuHolder);
  w_.JvMainMenu1->setObjectName("JvMainMenu1");
  w_.JvMainMenu2 = new QMenuBar(menuHolder);
  w_.JvMainMenu2->setObjectName("JvMainMenu2");
  for (auto* bar : {w_.JvMainMenu1, w_.JvMainMenu2}) {
    // Keeps the bars inside the window on platforms that would otherwise move them to a global
    // menu bar, so that hiding and showing them works within the holder.
    bar->setNativeMenuBar(false);
    menuLayout->addWidget(bar);
  }
  setMenuWidget(menuHolder);

  w_.JvPopupMenu1 = new QMenu(this);
  w_.JvPopupMenu1->setObjectName("JvPopupMenu1");

  // The builder is local and goes away at the end of this method. The actions keep their own copy
  // of the callback, and the action and menu maps belong to the window.
  MenuBuilder builder(
      this, [this](const QString& h) { runHandler(h); }, actions_, menus_);
  // Keep this order: aliases and tool buttons borrow captions, handlers and menus from entries
  // built earlier, and an entry not yet built yields an empty caption.
  builder.fill(w_.JvMainMenu1, menus::editorMenuBar(), markup::menuRows());
  builder.fill(w_.JvMainMenu2, menus::browserMenuBar(), {});
  builder.fill(w_.JvPopupMenu1, menus::editorPopupMenu());
  builder.fill(w_.ToolBar1, menus::editorToolBar());
  builder.fill(w_.JvToolBar1, menus::browserToolBar(), w_.IEAddress1);

  // The palette: one column of 25 × 25 buttons, the first 8 pixels from the top.
  int top = 8;
  for (const auto& b : menus::componentPalette()) {
    auto* button = new QToolButton(w_.JvPanel1);
    button->setDefaultAction(builder.buttonAction(b));
    button->setObjectName(button->defaultAction()->objectName());
    button->setAutoRaise(true);
    button->setIconSize(QSize(20, 20));
    // Tops run 8, 40, 72 and so on: 25 pixels of button and 7 of gap. Across, 4 + 25 leaves 4 of
    // the panel's 33 pixels on the right.
    button->setGeometry(4, top, 25, 25);
    top += 32;
  }

  w_.Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(w_.Memo1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { w_.JvPopupMenu1->popup(w_.Memo1->viewport()->mapToGlobal(at)); });
}

// ---------------------------------------------------------------- commands

void TForm1::bind(const QString& handler, std::function<void()> fn) {
  // Binding a name again replaces the earlier function. The name must match the handler text in
  // the menu tables exactly, as the lookup is by string.
  handlers_[handler] = std::move(fn);
}

bool TForm1::isBound(const QString& handler) const { return handlers_.contains(handler); }

// Returns true when fn ran to its end and false when it threw, which closeEvent reads as a
// refusal. The SilentAbort clause stands first, so such an abort ends here without an error box.
bool TForm1::guarded(const std::function<void()>& fn) {
  try {
    fn();
    return true;
  } catch (const SilentAbort&) {
  } catch (const std::exception& e) {
    dialogs_.showError(this, QString::fromUtf8(e.what()));
  }
  return false;
}

void TForm1::runHandler(const QString& handler) {
  guarded([this, &handler] { perform(handler); });
}

// Does not catch anything: an exception from the function reaches the caller, so a handler that
// performs another one is stopped along with it. Menu and button commands come through runHandler,
// which adds the guard. An unbound name does nothing.
void TForm1::perform(const QString& handler) {
  auto it = handlers_.constFind(handler);
  if (it == handlers_.constEnd()) return;
  auto fn = it.value();  // a handler may rebind handlers while it runs
  fn();
}

// Gives null for an unknown name or a deleted action. Timer1Timer and setModified use the result
// unchecked, so names such as "save1", "Print1" and "plink" must stay in the menu tables.
QAction* TForm1::action(const QString& control) const { return actions_.value(control); }
QMenu* TForm1::menu(const QString& control) const { return menus_.value(control); }

ViewTargets TForm1::viewTargets() const {
  ViewTargets v;
  // Copies just the ViewBars part of the widgets; Memo1 lies outside that part and is added by
  // hand.
  static_cast<ViewBars&>(v) = w_;
  v.Memo1 = w_.Memo1;
  return v;
}

// Returns a copy of the base part of w_, so the receiver gets these pointers and no other
// controls. The copy is useful once the layout has been built.
AnalysisWidgets TForm1::analysisWidgets() const { return w_; }

BrowserWidgets TForm1::browserWidgets() const { return w_; }

std::array<QWidget*, 3> TForm1::schemeMenus() const {
  return {w_.JvMainMenu1, w_.JvMainMenu2, w_.JvPopupMenu1};
}

void TForm1::disableUnboundCommands() {
  // The handler name was stored in the action's data when it was made. Actions without a name are
  // left alone, and binding a name after this call does not enable its action again.
  for (const auto& a : actions_) {
    if (!a) continue;
    QString handler = a->data().toString();
    if (!handler.isEmpty() && !isBound(handler)) a->setEnabled(false);
  }
}

// ---------------------------------------------------------------- document state

const QString& TForm1::CurrentFile() const { return page_.file(); }

void TForm1::setCurrentFile(const QString& path) {
  page_.setFile(path);
  refreshSoon();
}

bool TForm1::isModified() const { return page_.isModified(); }
// Clearing the flag leaves Save's enabled state alone, and so does Timer1Timer.
void TForm1::setModified(bool modified) {
  page_.setModified(modified);
  if (modified) save1()->setEnabled(true);
}

// For "/tmp/a.html" the last slash is at 4, so the part from 5 on is "a.html". Without a slash the
// index is -1 and the whole string is returned.
QString TForm1::fileNamePart() const {
  const QString& path = CurrentFile();
  return path.mid(path.lastIndexOf('/') + 1);
}

void TForm1::UpdateCaption() {
  refreshSoon();  // whether there is a file may have changed
  setStatusText(0, CurrentFile());
  setWindowTitle(QApplication::applicationName() + " - " + fileNamePart());
}

// Reading comes first, so a failed read throws before the open page has been touched. The file
// must be set before UpdateCaption, which reads it back, and the step lists run once text, file
// and encoding are all in place. The notice is shown last, when the document is already open.
void TForm1::PerformFileOpen(const QString& path) {
  docfile::Page page = docfile::read(localPath(path));
  page_.openText(std::move(page.text));
  page_.setFile(path);
  UpdateCaption();
  setDocumentEncoding(page.encoding);
  fileSteps.run(path);
  pageOnDiskSteps.run(path);
  if (!page.notice.empty()) dialogs_.showError(this, QString::fromStdString(page.notice));
}

// Saves text and encoding as the page holds them. If the write throws, the steps after it are
// skipped, so they are not told of a page that did not reach the disk. This method itself sets
// neither the current file nor the modified flag.
void TForm1::writeDocument(const QString& path) const {
  beforeWriteSteps.run(path);
  docfile::write(localPath(path), page_.text(), page_.encoding());
  pageOnDiskSteps.run(path);
  encodingSteps.run(path, page_.encoding());
}

const encoding::Encoding& TForm1::documentEncoding() const { return page_.encoding(); }

void TForm1::setDocumentEncoding(const encoding::Encoding& encoding) {
  // Compared before the page takes the new value; afterwards the two would be equal and
  // saveEncodingSteps would not run.
  const bool another = encoding != page_.encoding();
  page_.setEncoding(encoding);
  encodingPanel_->setText(QString::fromStdString(encoding::shortNameOf(encoding)));
  encodingPanel_->setToolTip(QString::fromStdString(encoding::nameOf(encoding)));
  if (another) saveEncodingSteps.run();
}

// The panel index must be 0 to 3, as it is not checked. Text put in panel 2 lasts until the next
// Timer1Timer, which writes the modified mark there.
void TForm1::setStatusText(int panel, const QString& text) {
  panels_[panel]->setText(text);
  if (panel == 0) panels_[0]->setToolTip(text);  // the whole path, which may be cut
  // Paints at once, so a message set in the middle of a long command appears before control
  // returns to the event loop.
  w_.StatusBar1->repaint();
}

QString TForm1::statusText(int panel) const { return panels_[panel]->text(); }

// ---------------------------------------------------------------- events

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!shown_) {
    // Set before FormShow, so a further show event that arrives while the file is still being
    // opened does not open it again.
    shown_ = true;
    FormShow();
    // Typing goes into the page from the start, not into the first tab bar.
    w_.Memo1->setFocus(Qt::OtherFocusReason);
  }
}

// Looks at the first argument alone and passes over a name that is no existing file. The guard
// turns a failed open into a message, and the window stays up with its starting page.
void TForm1::FormShow() {
  if (arguments_.isEmpty()) return;
  const QString& first = arguments_.first();
  if (!isExistingFile(localPath(first))) return;
  guarded([&] { PerformFileOpen(first); });
}

// Brings the modified mark and the state-dependent commands up to date. Save is switched on here
// but not off; printing and properties need a file, and the link and colour commands need a
// selection.
void TForm1::Timer1Timer() {
  // Setting what is already shown is no change: an idle window stays untouched.
  if (isModified()) {
    panels_[2]->setText(kModifiedText);
    save1()->setEnabled(true);
  } else {
    panels_[2]->setText(QString());
  }
  bool file = hasFile();
  action("Print1")->setEnabled(file);
  action("properties1")->setEnabled(file);
  bool selection = page_.caret().hasSelection();
  action("plink")->setEnabled(selection);
  action("Pcolor")->setEnabled(selection);
}

// Hides one bar before showing the other, so the two do not stand stacked in the holder in
// between.
void TForm1::TabSheet1Show() {
  w_.JvMainMenu2->hide();
  w_.JvMainMenu1->show();
}

void TForm1::TabSheet2Show() {
  w_.JvMainMenu1->hide();
  w_.JvMainMenu2->show();
}

// Runs on each change of the page. The colouring goes first, and if it throws, the refresh steps
// are skipped; the guard keeps the exception from escaping through the signal.
void TForm1::Memo1Change() {
  guarded([this] {
    colouring_->textChanged();
    refreshSteps.run();
  });
}

// The closeQuery steps veto by throwing: a SilentAbort keeps the window open quietly, any other
// failure also shows its message. When they all return, formClosed ends the program.
void TForm1::closeEvent(QCloseEvent* event) {
  bool ok = guarded([this] { closeQuery.run(); });
  if (ok) {
    event->accept();
    emit formClosed();
  } else {
    event->ignore();
  }
}

}  // namespace tagloom
