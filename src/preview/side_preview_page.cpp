#include "preview/side_preview_page.h"

#include <QJsonArray>
#include <QJsonDocument>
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
  connect(this, &QWebEnginePage::loadFinished, this, &SidePreviewPage::shellLoaded);
  load(shellAddress());
}

void SidePreviewPage::showPage(const QUrl& address, quint64 version) {
  asked_ = address;
  if (shellReady_)
    callShell(address, version);
  else
    waiting_ = {address, version};
}

void SidePreviewPage::shellLoaded(bool ok) {
  if (!ok || url() != shellAddress()) return;
  // The frame page's own load finishes once; the frames' loads are not the page's.
  disconnect(this, &QWebEnginePage::loadFinished, this, &SidePreviewPage::shellLoaded);
  shellReady_ = true;
  if (waiting_) callShell(waiting_->first, waiting_->second);
  waiting_.reset();
}

void SidePreviewPage::callShell(const QUrl& address, quint64 version) {
  // The address as a script's string, quoted and escaped by the JSON writer.
  const QByteArray quoted = QJsonDocument(QJsonArray{address.toString(QUrl::FullyEncoded)})
                                .toJson(QJsonDocument::Compact);
  runJavaScript(QStringLiteral("tagloomShow(%1, %2)")
                    .arg(QString::fromUtf8(quoted.mid(1, quoted.size() - 2)))
                    .arg(version));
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
    shown_ = what.mid(kShown.size()).toULongLong();
    emit shown(shown_);
  } else if (what.startsWith(kLink)) {
    emit linkClicked(QUrl(what.mid(kLink.size())));
  }
}

}  // namespace tagloom::preview
