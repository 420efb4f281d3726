/*
 * Blocks a request while the switch is on unless its URL scheme, lowered and turned into UTF-8
 * bytes, is one that loads without the network.
 */
#include "preview/offline_filter.h"

#include <QUrl>
#include <QWebEngineUrlRequestInfo>

#include "preview/offline_rule.h"

namespace tagloom::preview {

bool OfflineFilter::refuses(const QUrl& url) const {
  if (!offline_) return false;
  QByteArray scheme = url.scheme().toLower().toUtf8();
  return !loadsOffline(std::string_view(scheme.constData(), size_t(scheme.size())));
}

void OfflineFilter::interceptRequest(QWebEngineUrlRequestInfo& info) {
  if (refuses(info.requestUrl())) info.block(true);
}

}  // namespace tagloom::preview
