// Serves the side preview's scheme (preview_address.h) from Tagloom itself: the frame page,
// the page's bytes from memory, and the files beside a saved page read where they lie.
// Nothing is written anywhere; a page never saved is served alone.
#pragma once

#include <QWebEngineUrlSchemeHandler>

#include "preview/page_snapshot.h"

namespace tagloom::preview {

class PreviewServer : public QWebEngineUrlSchemeHandler {
  Q_OBJECT
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

  // Makes the scheme known to the engine; must run before the engine's first profile is
  // made (later calls change nothing).
  static void registerScheme();
  static QByteArray schemeName();

  const PageSnapshot& page() const { return page_; }
  void setPage(PageSnapshot page) { page_ = std::move(page); }
  // Lets go of the page's bytes.
  void clear() { page_ = {}; }

  void requestStarted(QWebEngineUrlRequestJob* job) override;

 private:
  PageSnapshot page_;
};

}  // namespace tagloom::preview
