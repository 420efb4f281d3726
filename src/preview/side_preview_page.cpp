#include "preview/side_preview_page.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QWebEngineSettings>

#include "preview/preview_address.h"

namespace tagloom::preview {
namespace {

// What the frame page's messages start with, and what follows.
const QString kTell = QStringLiteral("tagloom-preview ");
const QString kShown = QStringLiteral("shown ");
const QString kLink = QStringLiteral("link ");

}  // namespace

SidePreviewPage::SidePreviewPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent) {
  // The keyboard stays in the editor while the view loads.
  settings()->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
  connect(this, &QWebEnginePage::renderProcessTerminated, this,
          [this](RenderProcessTerminationStatus status) { engineEnded(status); });
  loadShell();
}

void SidePreviewPage::showPage(const QUrl& address, quint64 version) {
  asked_ = address;
  askedVersion_ = version;
  if (down_) {
    down_ = false;
    loadShell();
  } else if (shellReady_) {
    callShell();
  }
}

void SidePreviewPage::loadShell() {
  shellReady_ = false;
  connect(this, &QWebEnginePage::loadFinished, this, &SidePreviewPage::shellLoaded,
          Qt::UniqueConnection);
  load(shellAddress());
}

void SidePreviewPage::shellLoaded(bool ok) {
  if (!ok || url() != shellAddress()) return;
  // The frame page's own load finishes once; the frames' loads are not the page's.
  disconnect(this, &QWebEnginePage::loadFinished, this, &SidePreviewPage::shellLoaded);
  shellReady_ = true;
  if (askedVersion_ > 0) callShell();
}

void SidePreviewPage::callShell() {
  // The address as a script's string, quoted and escaped by the JSON writer.
  const QByteArray quoted = QJsonDocument(QJsonArray{asked_.toString(QUrl::FullyEncoded)})
                                .toJson(QJsonDocument::Compact);
  runJavaScript(QStringLiteral("tagloomShow(%1, %2)")
                    .arg(QString::fromUtf8(quoted.mid(1, quoted.size() - 2)))
                    .arg(askedVersion_));
}

void SidePreviewPage::engineEnded(RenderProcessTerminationStatus status) {
  if (status == NormalTerminationStatus) return;
  shown_ = 0;
  shellReady_ = false;
  if (reviving_) {
    down_ = true;
    return;
  }
  reviving_ = true;
  // Not from inside the engine's own report of the ending.
  QTimer::singleShot(0, this, [this] { loadShell(); });
}

bool SidePreviewPage::acceptNavigationRequest(const QUrl& url, NavigationType type,
                                              bool isMainFrame) {
  // The view holds the frame page and the pictures in it. A link that would replace either
  // is handed on; the frames' own loads, and whatever the page loads inside itself, go on.
  const bool ours =
      isMainFrame ? url == shellAddress() : url == asked_ || url.scheme() == QLatin1String("about");
  if (ours) return true;
  if (type == NavigationTypeLinkClicked) emit linkClicked(url);
  return !isMainFrame && type != NavigationTypeLinkClicked && type != NavigationTypeFormSubmitted;
}

void SidePreviewPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel,
                                               const QString& message, int,
                                               const QString& sourceID) {
  // Only the frame page speaks to the program; the page's own messages are its own.
  if (QUrl(sourceID) != shellAddress() || !message.startsWith(kTell)) return;
  const QString what = message.mid(kTell.size());
  if (what.startsWith(kShown)) {
    reviving_ = false;
    shown_ = what.mid(kShown.size()).toULongLong();
    emit shown(shown_);
  } else if (what.startsWith(kLink)) {
    emit linkClicked(QUrl(what.mid(kLink.size())));
  }
}

}  // namespace tagloom::preview
