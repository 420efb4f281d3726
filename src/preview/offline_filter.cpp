#include "preview/offline_filter.h"

#include <QWebEngineUrlRequestInfo>

#include "preview/offline_rule.h"

namespace tagloom::preview {

void OfflineFilter::interceptRequest(QWebEngineUrlRequestInfo& info) {
  if (!offline_) return;
  QByteArray scheme = info.requestUrl().scheme().toLower().toUtf8();
  if (!loadsOffline(std::string_view(scheme.constData(), size_t(scheme.size())))) info.block(true);
}

}  // namespace tagloom::preview
