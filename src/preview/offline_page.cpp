/*
 * Answers no to a refused main-frame navigation and then, from a zero timer, loads a notice in its
 * place, with a flag marking that load until it finishes.
 */
#include "preview/offline_page.h"

#include <QTimer>
#include <utility>

#include "preview/offline_filter.h"

namespace tagloom::preview {

namespace {

// %1: the switch's caption; %2: the refused address.
const QString kNotice = QStringLiteral(
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%2</title></head>"
    "<body style=\"font-family: sans-serif; margin: 2em\">"
    "<p>%1: страница <b>%2</b> не загружена.</p>"
    "<p>Снимите отметку «%1», чтобы загрузить её.</p>"
    "</body></html>");

}  // namespace

OfflinePage::OfflinePage(QWebEngineProfile* profile, const OfflineFilter& filter,
                         QString switchCaption, QObject* parent)
    : QWebEnginePage(profile, parent), filter_(filter), switchCaption_(std::move(switchCaption)) {
  connect(this, &QWebEnginePage::loadStarted, this, [this] {
    // A real load leaves the notice behind, while the notice's own start must keep the refused
    // address.
    if (!showingNotice_) refused_.clear();
  });
  connect(this, &QWebEnginePage::loadFinished, this, [this] { showingNotice_ = false; });
}

bool OfflinePage::acceptNavigationRequest(const QUrl& url, NavigationType type,
                                          bool isMainFrame) {
  // While the flag is set the filter is not asked, so the notice cannot be refused in its turn.
  if (showingNotice_ || !isMainFrame || !filter_.refuses(url))
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
  // Not from inside the engine's question: the notice is a navigation of its own.
  QTimer::singleShot(0, this, [this, url] { showNotice(url); });
  return false;
}

void OfflinePage::showNotice(const QUrl& url) {
  refused_ = url;
  showingNotice_ = true;
  // One arg call fills both places, so a "%1" inside the address stays as it is.
  setHtml(kNotice.arg(switchCaption_.toHtmlEscaped(), url.toDisplayString().toHtmlEscaped()), url);
}

}  // namespace tagloom::preview
