/*
 * Sends the page to the system's default program or to the built-in browser. The first way writes
 * a document without a file to a preview file; the second needs a real file and stops without one.
 */
#include "preview/page_runner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTabWidget>

#include "base/document_file.h"
#include "base/form_host.h"
#include "base/status_text.h"
#include "preview/browser_page.h"
#include "preview/preview.h"

namespace tagloom::preview {

namespace {

const QString kPreviewFile = QStringLiteral("Page.html");
const QString kCannotOpenPage = QStringLiteral("Не удалось открыть страницу %1: %2");
}  // namespace

QString previewFolderPath(const DocumentHost& document) { return document.previewFolder(); }

void makePreviewFolder(const DocumentHost& document) { QDir().mkpath(document.previewFolder()); }

QString previewFilePath(const DocumentHost& document) {
  return previewFolderPath(document) + '/' + kPreviewFile;
}

void runPage(CommandHost& host, DocumentHost& document) {
  StatusText status(document);
  // The shell is given no working folder, so a relative name is made whole here.
  QString path = QFileInfo(document.currentFile()).absoluteFilePath();
  if (!document.hasFile()) {
    // The folder must be there before the document is written into it.
    makePreviewFolder(document);
    path = previewFilePath(document);
    status.show(kSavingStatus);
    document.writeDocument(path);
  }
  status.show(kStartingStatus);
  // The answer comes later; the window may be gone by then.
  QPointer<QWidget> window = host.hostWindow();
  // The callback holds the host by reference and touches it only while the window lives, so the
  // host must last at least as long as its window.
  host.shell().openPage(path, [&host, window, path](const QString& reason) {
    if (window) host.dialogs().showError(window, kCannotOpenPage.arg(path, reason));
  });
}

void checkPage(CommandHost& host, DocumentHost& document, const BrowserWidgets& widgets,
               BrowserPage& browser) {
  if (!document.hasFile()) host.perform("saveas1Click");
  // Asking again is how a cancelled save is noticed.
  if (!document.hasFile()) return;
  // Written before the navigation, so that the browser loads the text as it is now.
  document.writeDocument(document.currentFile());
  browser.navigateToFile(document.currentFile());
  widgets.PageControl1->setCurrentWidget(widgets.TabSheet2);
}

}  // namespace tagloom::preview
