/*
 * Turns file paths into the view's addresses and back. Both directions work on the decoded path,
 * and isOurs guards the way back, so an address with another scheme or host yields no file.
 */
#include "preview/preview_address.h"

#include <QDir>

#include "preview/offline_rule.h"

namespace tagloom::preview {
namespace {

const QString kHost = QStringLiteral("page");

QString schemeName() {
  return QString::fromLatin1(kPreviewScheme.data(), qsizetype(kPreviewScheme.size()));
}

bool isOurs(const QUrl& address) {
  return address.scheme() == schemeName() && address.host() == kHost;
}

}  // namespace

QUrl shellAddress() { return pageAddress(QStringLiteral("/")); }

// A bare name such as "a.html" becomes "/a.html", and cleanPath folds "/x/../a.html" to the same
// path.
QUrl pageAddress(const QString& path) {
  QUrl address;
  address.setScheme(schemeName());
  address.setHost(kHost);
  // Decoded: a '%', '#' or '?' in a file's name is part of the name.
  address.setPath(QDir::cleanPath(path.startsWith('/') ? path : '/' + path), QUrl::DecodedMode);
  return address;
}

// An origin has an empty path, so a full address, even the shell's with its "/", does not pass.
bool isPreviewOrigin(const QUrl& origin) { return isOurs(origin) && origin.path().isEmpty(); }

QString fileOfAddress(const QUrl& address) {
  if (!isOurs(address)) return {};
  const QString path = address.path(QUrl::FullyDecoded);
  return path == QLatin1String("/") ? QString() : path;
}

QUrl outsideAddress(const QUrl& link, bool pageHasFolder) {
  if (!isOurs(link)) return link;
  const QString file = fileOfAddress(link);
  if (!pageHasFolder || file.isEmpty()) return {};
  QUrl outside = QUrl::fromLocalFile(file);
  // Copied in encoded form, so that a "%23" in the query does not turn into the start of a
  // fragment.
  if (link.hasQuery()) outside.setQuery(link.query(QUrl::FullyEncoded), QUrl::StrictMode);
  if (link.hasFragment()) outside.setFragment(link.fragment(QUrl::FullyEncoded), QUrl::StrictMode);
  return outside;
}

}  // namespace tagloom::preview
