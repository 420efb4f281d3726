// The browser page's document, which keeps the offline switch for the page's own
// address: while the switch is on, going to an address that needs the network is refused
// before any request is made, and a notice of our own is shown in its place under the
// refused address, so the address box and the screen agree. (Everything the page itself
// asks for is refused by the profile's request filter.)
#pragma once

#include <QUrl>
#include <QWebEnginePage>

namespace tagloom::preview {

class OfflineFilter;

class OfflinePage : public QWebEnginePage {
  Q_OBJECT
 public:
  // The notice names the offline switch by its caption.
  OfflinePage(QWebEngineProfile* profile, const OfflineFilter& filter, QString switchCaption,
              QObject* parent);

  // The address whose notice is on screen; empty while a real page is shown.
  QUrl refusedUrl() const { return refused_; }

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

 private:
  void showNotice(const QUrl& url);

  const OfflineFilter& filter_;
  QString switchCaption_;
  QUrl refused_;
  bool showingNotice_ = false;  // the notice's own load is under way
};

}  // namespace tagloom::preview
