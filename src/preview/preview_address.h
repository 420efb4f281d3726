// The side preview's addresses. The page and the files beside it are served under
// Tagloom's own scheme with the file's path as the address's path, so that relative
// addresses resolve against the page's folder exactly as they would for the saved file,
// while the page's own bytes come from the editor.
#pragma once

#include <QString>
#include <QUrl>

namespace tagloom::preview {

// The frame page that holds the pictures of the page (a path no file can have).
QUrl shellAddress();
// The address the page at `path` is shown under: an absolute path, or the placeholder name
// of a page never saved, which is put at the root.
QUrl pageAddress(const QString& path);
// Whether `origin` is the origin of every address of the scheme.
bool isPreviewOrigin(const QUrl& origin);
// The file an address of the scheme stands for; empty for the shell and for an address of
// any other scheme.
QString fileOfAddress(const QUrl& address);
// Where a link followed in the view leads outside it: an address of the scheme becomes the
// file's own address, or nothing when the page has no folder to look in; any other address
// stays as it is.
QUrl outsideAddress(const QUrl& link, bool pageHasFolder);

}  // namespace tagloom::preview
