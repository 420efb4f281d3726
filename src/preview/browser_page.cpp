#include "preview/browser_page.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineView>

#include "base/errors.h"
#include "base/form_host.h"
#include "preview/address_box.h"
#include "preview/offline_filter.h"
#include "preview/offline_page.h"
#include "preview/preview_server.h"

namespace tagloom::preview {

namespace {

const QUrl kStartPage(QStringLiteral("about:blank"));
const QString kNoPageBack = QStringLiteral("Нет страницы, на которую можно вернуться назад.");
const QString kNoPageForward = QStringLiteral("Нет страницы, на которую можно перейти вперед.");

bool isHtmlType(const QString& type) {
  return type == QLatin1String("text/html") || type == QLatin1String("application/xhtml+xml");
}

}  // namespace

BrowserPage::BrowserPage(CommandHost& host, BrowserWidgets widgets)
    : QObject(host.hostWindow()),
      w_(widgets),
      filter_(new OfflineFilter(this)),
      address_(new AddressBox(w_.IEAddress1, [this](const QString& t) { navigateToText(t); })) {
  setObjectName("WebBrowser1Page");
  addOfflineMark(host);
  connect(w_.PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
    if (w_.PageControl1->widget(index) == w_.TabSheet2) view();
  });
}

BrowserPage::~BrowserPage() {
  // A profile must outlive every page made on it.
  delete view_.data();
}

// Right after the address box, while the switch is on: the switch's own caption.
void BrowserPage::addOfflineMark(const CommandHost& host) {
  offlineCaption_ = host.action("OfflineMode1")->text();
  auto* mark = new QLabel(offlineCaption_);
  mark->setObjectName("OfflineMark");
  mark->setContentsMargins(6, 0, 6, 0);
  mark->setStyleSheet(QStringLiteral("font-weight: bold; color: #a04000"));
  auto* bar = qobject_cast<QToolBar*>(w_.IEAddress1->parentWidget());
  if (!bar) return;
  const QList<QAction*> actions = bar->actions();
  QAction* after = nullptr;
  for (qsizetype i = 0; i + 1 < actions.size(); ++i)
    if (bar->widgetForAction(actions[i]) == w_.IEAddress1) after = actions[i + 1];
  // A widget in a tool bar is shown and hidden through its action.
  offlineMark_ = after ? bar->insertWidget(after, mark) : bar->addWidget(mark);
  offlineMark_->setVisible(false);
}

QWebEngineView* BrowserPage::view() {
  if (!view_) createEngine(true);
  return view_;
}

QWebEnginePage* BrowserPage::page() const { return view_ ? view_->page() : nullptr; }

QWebEngineProfile* BrowserPage::profile() {
  if (!profile_) {
    // The engine starts with its first profile and takes no new schemes after that.
    PreviewServer::registerScheme();
    // Off the record: the cache lives in memory and nothing is left in the user's folders.
    profile_ = new QWebEngineProfile(this);
    profile_->setUrlRequestInterceptor(filter_);
  }
  return profile_;
}

void BrowserPage::createEngine(bool showStartPage) {
  auto* view = new QWebEngineView;
  view->setObjectName("WebBrowser1");
  view->setPage(new OfflinePage(profile(), *filter_, offlineCaption_, view));
  view_ = view;
  w_.WebBrowser1Host->layout()->addWidget(view);
  connect(view, &QWebEngineView::urlChanged, this,
          [this](const QUrl& url) { address_->showAddress(url); });
  connect(view, &QWebEngineView::loadStarted, this, &BrowserPage::loadStarted);
  connect(view, &QWebEngineView::loadFinished, this, &BrowserPage::loadFinished);
  if (showStartPage) view->load(kStartPage);
}

void BrowserPage::navigate(const QUrl& url) {
  if (!view_) createEngine(false);
  view_->load(url);
}

void BrowserPage::navigateToText(const QString& text) {
  if (text.trimmed().isEmpty()) return;
  QUrl url = QUrl::fromUserInput(text, QDir::currentPath());
  if (url.isValid()) navigate(url);
}

void BrowserPage::navigateToFile(const QString& path) {
  navigate(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

void BrowserPage::back() {
  if (!view_ || !view_->history()->canGoBack()) throw Error(kNoPageBack.toStdString());
  view_->back();
}

void BrowserPage::forward() {
  if (!view_ || !view_->history()->canGoForward()) throw Error(kNoPageForward.toStdString());
  view_->forward();
}

void BrowserPage::stop() {
  if (view_) view_->stop();
}

void BrowserPage::reload() {
  if (!view_) return;
  // The notice in place of a refused page stands for that page: reloading asks for it.
  const QUrl refused = static_cast<OfflinePage*>(view_->page())->refusedUrl();
  if (!refused.isEmpty())
    view_->load(refused);
  else
    view_->reload();
}

void BrowserPage::setOffline(bool offline) {
  filter_->setOffline(offline);
  if (offlineMark_) offlineMark_->setVisible(offline);
}
bool BrowserPage::isOffline() const { return filter_->isOffline(); }

void BrowserPage::loadStarted() {
  ++loads_;
  setHtmlDocument(false);
}

void BrowserPage::loadFinished(bool ok) {
  ++loads_;
  setHtmlDocument(false);
  if (!ok || !view_ || view_->url().scheme() == QLatin1String("about")) return;
  // Asked in the program's own script world, which runs also while the user has switched
  // the page's scripts off.
  view_->page()->runJavaScript(
      QStringLiteral("document.contentType"), QWebEngineScript::ApplicationWorld,
      [self = QPointer<BrowserPage>(this), load = loads_](const QVariant& type) {
        if (self && self->loads_ == load) self->setHtmlDocument(isHtmlType(type.toString()));
      });
}

void BrowserPage::setHtmlDocument(bool loaded) {
  if (html_ == loaded) return;
  html_ = loaded;
  emit htmlDocumentChanged(loaded);
}

}  // namespace tagloom::preview
