#include "preview/preview_server.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#include "preview/offline_rule.h"
#include "preview/preview_address.h"

namespace tagloom::preview {
namespace {

const QString kShellResource = QStringLiteral(":/preview/side_preview_shell.html");

// Replies with bytes the job keeps until the engine has read them.
void replyWith(QWebEngineUrlRequestJob* job, const QByteArray& type, const QByteArray& bytes) {
  auto* body = new QBuffer(job);
  body->setData(bytes);
  body->open(QIODevice::ReadOnly);
  job->reply(type, body);
}

// A file beside the page, read by the engine as it goes; its type from its name, as a
// browser takes a local file's.
void replyWithFile(QWebEngineUrlRequestJob* job, const QString& path) {
  if (!QFileInfo(path).isFile()) return job->fail(QWebEngineUrlRequestJob::UrlNotFound);
  auto* file = new QFile(path, job);
  if (!file->open(QIODevice::ReadOnly)) return job->fail(QWebEngineUrlRequestJob::RequestDenied);
  static const QMimeDatabase types;
  job->reply(types.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toUtf8(), file);
}

}  // namespace

QByteArray PreviewServer::schemeName() {
  return QByteArray(kPreviewScheme.data(), qsizetype(kPreviewScheme.size()));
}

void PreviewServer::registerScheme() {
  if (!QWebEngineUrlScheme::schemeByName(schemeName()).name().isEmpty()) return;
  QWebEngineUrlScheme scheme(schemeName());
  // Host syntax, so that relative addresses resolve as they do for web and file addresses.
  // Not a local scheme: the engine would take its pages for secure ones and refuse, or
  // quietly upgrade, every http address in them, which the saved file loads. Its pages may
  // still load file addresses, as the saved file may.
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  scheme.setFlags(QWebEngineUrlScheme::LocalAccessAllowed);
  QWebEngineUrlScheme::registerScheme(scheme);
}

void PreviewServer::requestStarted(QWebEngineUrlRequestJob* job) {
  if (job->requestMethod() != "GET") return job->fail(QWebEngineUrlRequestJob::RequestDenied);
  const QUrl address = job->requestUrl();
  if (address.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment) == shellAddress()) {
    QFile shell(kShellResource);
    shell.open(QIODevice::ReadOnly);
    return replyWith(job, "text/html;charset=utf-8", shell.readAll());
  }
  // The page and its folder only for the view's own pages: a page shown on the browser page
  // shares the profile, and must not read the user's files through the scheme.
  if (!isPreviewOrigin(job->initiator())) return job->fail(QWebEngineUrlRequestJob::RequestDenied);
  const QString file = fileOfAddress(address);
  if (!page_.path.isEmpty() && file == fileOfAddress(pageAddress(page_.path)))
    return replyWith(job, "text/html;charset=" + page_.charset, page_.bytes);
  // A page never saved has no folder: nothing beside it is looked for.
  if (file.isEmpty() || !page_.hasFile) return job->fail(QWebEngineUrlRequestJob::UrlNotFound);
  replyWithFile(job, file);
}

}  // namespace tagloom::preview
