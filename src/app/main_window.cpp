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

#include "analysis/line_view.h"
#include "app/document_file.h"
#include "app/errors.h"
#include "app/file_io.h"
#include "app/icons.h"
#include "app/local_path.h"
#include "app/menu_builder.h"
#include "app/source_editor.h"
#include "markup/markup_menus.h"

namespace tagloom {

const QString TForm1::DefaultPageName = QStringLiteral("Страница.html");

namespace {

constexpr int kPanelWidths[4] = {450, 100, 70, 50};
const QString kModifiedText = QStringLiteral("Изменен");

// The text view wraps its lines; the listings never do, and can run to hundreds of
// thousands of lines, which a line view shows at once.
LineView* makeListView(const char* name, bool wordWrap = false) {
  auto* view = new LineView;
  view->setObjectName(name);
  view->setWordWrap(wordWrap);
  return view;
}

}  // namespace

TForm1::TForm1(Dialogs& dialogs, Shell& shell, QStringList arguments, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), shell_(shell), arguments_(std::move(arguments)) {
  setObjectName("Form1");
  QFont windowFont("Tahoma");
  windowFont.setPixelSize(11);
  setFont(windowFont);
  resize(870, 642);
  move(320, 253);
  setWindowOpacity(1.0);
  buildLayout();
  buildMenus();
  for (auto* button : {btnProcessTable, btnProcessHTML2Text, btnProcessURL, btnProcessTags})
    button->setText(action("refresh1")->text());

  OpenDialog1.mode = FileDialogState::Mode::Open;
  OpenDialog1.filters = {"Веб-страницы (*.html *.htm)", "Веб-страница HTML (*.html)",
                         "Веб-страница HTM (*.htm)", "Все файлы (*.*) (*)"};
  SaveDialog1.mode = FileDialogState::Mode::Save;
  SaveDialog1.filters = OpenDialog1.filters.mid(1);
  SaveDialog1.defaultSuffix = "html";

  // FormCreate: caption, placeholder document, active pages.
  CurrentFile = DefaultPageName;
  setWindowTitle(QApplication::applicationName() + " - " + DefaultPageName);
  PageControl1->setCurrentWidget(TabSheet1);
  PageControl2->setCurrentWidget(TabSheet8);
  setStatusText(0, DefaultPageName);
  TabSheet1Show();

  connect(Memo1, &SourceEditor::Memo1Change, this, &TForm1::Memo1Change);
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
    if (PageControl1->widget(index) == TabSheet1) TabSheet1Show();
    if (PageControl1->widget(index) == TabSheet2) TabSheet2Show();
  });
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
  Timer1->start();
}

TForm1::~TForm1() = default;

// ---------------------------------------------------------------- layout

void TForm1::buildLayout() {
  PageControl1 = new QTabWidget;
  PageControl1->setObjectName("PageControl1");
  PageControl1->setTabPosition(QTabWidget::South);
  PageControl1->setDocumentMode(true);
  TabSheet1 = buildEditorPage();
  TabSheet2 = buildBrowserPage();
  PageControl1->addTab(TabSheet1, icon("editor"), "Редактор");
  PageControl1->addTab(TabSheet2, icon("browser"), "Обозреватель");
  setCentralWidget(PageControl1);

  StatusBar1 = new QStatusBar;
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->setFixedHeight(19);
  StatusBar1->setSizeGripEnabled(true);
  for (int i = 0; i < 4; ++i) {
    panels_[i] = new QLabel;
    panels_[i]->setObjectName(QString("StatusPanel%1").arg(i));
    panels_[i]->setFixedWidth(kPanelWidths[i]);
    panels_[i]->setFrameShape(QFrame::Panel);
    panels_[i]->setFrameShadow(QFrame::Sunken);
    StatusBar1->addWidget(panels_[i]);
  }
  encodingPanel_ = new QLabel;
  encodingPanel_->setObjectName("EncodingPanel");
  encodingPanel_->setFrameShape(QFrame::Panel);
  encodingPanel_->setFrameShadow(QFrame::Sunken);
  // It takes what the four panels leave and never makes the window wider.
  encodingPanel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  encodingPanel_->setIndent(2);
  StatusBar1->addWidget(encodingPanel_, 1);
  setDocumentEncoding({});
  setStatusBar(StatusBar1);
}

QWidget* TForm1::buildEditorPage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheet1");
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  ToolBar1 = new QToolBar;
  ToolBar1->setObjectName("ToolBar1");
  ToolBar1->setFixedHeight(29);
  ToolBar1->setIconSize(QSize(20, 20));
  ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
  column->addWidget(ToolBar1);

  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  column->addLayout(row, 1);

  JvPanel1 = new QWidget;
  JvPanel1->setObjectName("JvPanel1");
  JvPanel1->setFixedWidth(33);
  row->addWidget(JvPanel1);

  PageControl2 = new QTabWidget;
  PageControl2->setObjectName("PageControl2");
  PageControl2->setTabPosition(QTabWidget::North);
  row->addWidget(PageControl2, 1);

  TabSheet8 = new QWidget;
  TabSheet8->setObjectName("TabSheet8");
  auto* sourceLayout = new QVBoxLayout(TabSheet8);
  sourceLayout->setContentsMargins(0, 0, 0, 0);
  Memo1 = new SourceEditor;
  sourceLayout->addWidget(Memo1);

  JvTreeView1 = new QTreeView;
  JvTreeView1->setObjectName("JvTreeView1");
  JvTreeView1->setHeaderHidden(true);
  JvDisplayMemo1 = makeListView("JvDisplayMemo1");
  TableSplitter = new QSplitter(Qt::Vertical);
  TableSplitter->setObjectName("Splitter1");
  TableSplitter->setHandleWidth(3);
  TableSplitter->addWidget(JvTreeView1);
  TableSplitter->addWidget(JvDisplayMemo1);
  TableSplitter->setStretchFactor(1, 1);
  TableSplitter->setSizes({177, 300});
  JvDisplayMemo2 = makeListView("JvDisplayMemo2", true);
  JvDisplayMemo3 = makeListView("JvDisplayMemo3");
  JvDisplayMemo4 = makeListView("JvDisplayMemo4");

  TabSheet12 = buildAnalysisPage(TableSplitter, btnProcessTable, TableReport, "btnProcessTable");
  TabSheet9 =
      buildAnalysisPage(JvDisplayMemo2, btnProcessHTML2Text, TextReport, "btnProcessHTML2Text");
  TabSheet10 = buildAnalysisPage(JvDisplayMemo3, btnProcessURL, URLReport, "btnProcessURL");
  TabSheet11 = buildAnalysisPage(JvDisplayMemo4, btnProcessTags, TagsReport, "btnProcessTags");
  TabSheet12->setObjectName("TabSheet12");
  TabSheet9->setObjectName("TabSheet9");
  TabSheet10->setObjectName("TabSheet10");
  TabSheet11->setObjectName("TabSheet11");

  PageControl2->addTab(TabSheet8, icon("code"), "Исходный код");
  PageControl2->addTab(TabSheet12, icon("tree"), "Таблица");
  PageControl2->addTab(TabSheet9, icon("text"), "Текст");
  PageControl2->addTab(TabSheet10, icon("links"), "Ссылки");
  PageControl2->addTab(TabSheet11, icon("tags"), "Таги");
  return page;
}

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
  JvToolBar1 = new QToolBar;
  JvToolBar1->setObjectName("JvToolBar1");
  JvToolBar1->setIconSize(QSize(20, 20));
  column->addWidget(JvToolBar1);
  auto* rule = new QFrame;
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Sunken);
  column->addWidget(rule);
  WebBrowser1Host = new QWidget;
  WebBrowser1Host->setObjectName("WebBrowser1Host");
  auto* hostLayout = new QVBoxLayout(WebBrowser1Host);
  hostLayout->setContentsMargins(0, 0, 0, 0);
  column->addWidget(WebBrowser1Host, 1);

  IEAddress1 = new QComboBox;
  IEAddress1->setObjectName("IEAddress1");
  IEAddress1->setEditable(true);
  IEAddress1->setFixedWidth(394);
  IEAddress1->setInsertPolicy(QComboBox::InsertAtTop);
  return page;
}

void TForm1::buildMenus() {
  auto* menuHolder = new QWidget;
  auto* menuLayout = new QVBoxLayout(menuHolder);
  menuLayout->setContentsMargins(0, 0, 0, 0);
  menuLayout->setSpacing(0);
  JvMainMenu1 = new QMenuBar(menuHolder);
  JvMainMenu1->setObjectName("JvMainMenu1");
  JvMainMenu2 = new QMenuBar(menuHolder);
  JvMainMenu2->setObjectName("JvMainMenu2");
  for (auto* bar : {JvMainMenu1, JvMainMenu2}) {
    bar->setNativeMenuBar(false);
    menuLayout->addWidget(bar);
  }
  setMenuWidget(menuHolder);

  JvPopupMenu1 = new QMenu(this);
  JvPopupMenu1->setObjectName("JvPopupMenu1");

  MenuBuilder builder(
      this, [this](const QString& h) { runHandler(h); }, actions_, menus_);
  builder.fill(JvMainMenu1, menus::editorMenuBar(), markup::menuRows());
  builder.fill(JvMainMenu2, menus::browserMenuBar(), {});
  builder.fill(JvPopupMenu1, menus::editorPopupMenu());
  builder.fill(ToolBar1, menus::editorToolBar());
  builder.fill(JvToolBar1, menus::browserToolBar(), IEAddress1);

  // The palette: one column of 25 × 25 buttons, the first 8 pixels from the top.
  int top = 8;
  for (const auto& b : menus::componentPalette()) {
    auto* button = new QToolButton(JvPanel1);
    button->setDefaultAction(builder.buttonAction(b));
    button->setObjectName(button->defaultAction()->objectName());
    button->setAutoRaise(true);
    button->setIconSize(QSize(20, 20));
    button->setGeometry(4, top, 25, 25);
    top += 32;
  }

  Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Memo1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { JvPopupMenu1->popup(Memo1->viewport()->mapToGlobal(at)); });
}

// ---------------------------------------------------------------- commands

void TForm1::bind(const QString& handler, std::function<void()> fn) {
  handlers_[handler] = std::move(fn);
}

bool TForm1::isBound(const QString& handler) const { return handlers_.contains(handler); }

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

void TForm1::perform(const QString& handler) {
  auto it = handlers_.constFind(handler);
  if (it == handlers_.constEnd()) return;
  auto fn = it.value();  // a handler may rebind handlers while it runs
  fn();
}

QAction* TForm1::action(const QString& control) const { return actions_.value(control); }
QMenu* TForm1::menu(const QString& control) const { return menus_.value(control); }

void TForm1::disableUnboundCommands() {
  for (const auto& a : actions_) {
    if (!a) continue;
    QString handler = a->data().toString();
    if (!handler.isEmpty() && !isBound(handler)) a->setEnabled(false);
  }
}

// ---------------------------------------------------------------- document state

bool TForm1::isModified() const { return Memo1->document()->isModified(); }
void TForm1::setModified(bool modified) { Memo1->setModified(modified); }

QString TForm1::fileNamePart() const { return CurrentFile.mid(CurrentFile.lastIndexOf('/') + 1); }

void TForm1::UpdateCaption() {
  setStatusText(0, CurrentFile);
  setWindowTitle(QApplication::applicationName() + " - " + fileNamePart());
}

void TForm1::PerformFileOpen(const QString& path) {
  docfile::Page page = docfile::read(localPath(path));
  Memo1->loadText(QString::fromStdU16String(page.text));
  CurrentFile = path;
  UpdateCaption();
  setDocumentEncoding(page.encoding);
  if (!page.notice.empty()) dialogs_.showError(this, QString::fromStdString(page.notice));
}

void TForm1::writeDocument(const QString& path) const {
  docfile::write(localPath(path), Memo1->documentText(), documentEncoding_);
  if (analysisEncoding) analysisEncoding(path, documentEncoding_);
}

void TForm1::setDocumentEncoding(const encoding::Encoding& encoding) {
  documentEncoding_ = encoding;
  encodingPanel_->setText(QString::fromStdString(encoding::shortNameOf(encoding)));
  encodingPanel_->setToolTip(QString::fromStdString(encoding::nameOf(encoding)));
}

void TForm1::setStatusText(int panel, const QString& text) {
  panels_[panel]->setText(text);
  StatusBar1->repaint();
}

QString TForm1::statusText(int panel) const { return panels_[panel]->text(); }

// ---------------------------------------------------------------- events

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
}

void TForm1::FormShow() {
  if (arguments_.isEmpty()) return;
  const QString& first = arguments_.first();
  if (!isExistingFile(localPath(first))) return;
  guarded([&] { PerformFileOpen(first); });
}

void TForm1::Timer1Timer() {
  if (isModified()) {
    panels_[2]->setText(kModifiedText);
    save1()->setEnabled(true);
  } else {
    panels_[2]->clear();
  }
  bool file = hasFile();
  action("Print1")->setEnabled(file);
  action("properties1")->setEnabled(file);
  bool selection = Memo1->textCursor().hasSelection();
  action("plink")->setEnabled(selection);
  action("Pcolor")->setEnabled(selection);
}

void TForm1::TabSheet1Show() {
  JvMainMenu2->hide();
  JvMainMenu1->show();
}

void TForm1::TabSheet2Show() {
  JvMainMenu1->hide();
  JvMainMenu2->show();
}

void TForm1::Memo1Change() {
  guarded([this] {
    if (highlightOnChange) highlightOnChange();
    if (analysisRefresh) analysisRefresh();
  });
}

void TForm1::closeEvent(QCloseEvent* event) {
  bool ok = guarded([this] {
    if (FormCloseQuery) FormCloseQuery();
  });
  if (ok) {
    event->accept();
    emit formClosed();
  } else {
    event->ignore();
  }
}

}  // namespace tagloom
