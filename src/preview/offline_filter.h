// The browser page's offline switch: a request filter on its profile that refuses every
// request needing the network while the switch is on.
#pragma once

#include <QWebEngineUrlRequestInterceptor>
#include <atomic>

class QUrl;

namespace tagloom::preview {

class OfflineFilter : public QWebEngineUrlRequestInterceptor {
  Q_OBJECT
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

  void setOffline(bool offline) { offline_ = offline; }
  bool isOffline() const { return offline_; }
  // Whether a request for url is refused now.
  bool refuses(const QUrl& url) const;

  void interceptRequest(QWebEngineUrlRequestInfo& info) override;

 private:
  // Read by the engine for every request; atomic so it stays sound whichever thread the
  // engine asks on.
  std::atomic<bool> offline_{false};
};

}  // namespace tagloom::preview
