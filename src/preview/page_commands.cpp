/*
 * Carries out the menu commands on the page in the browser. Saving is handed to the engine, whose
 * failures come back later through a signal on the profile. The find bar and the dialogs are made
 * on first use and reused while they live. The source comes from the local file or from the
 * engine, and both ways end in the one function that writes it out and opens it.
 */
#include "preview/page_commands.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <optional>

#include "base/errors.h"
#include "base/file_io.h"
#include "base/local_path.h"
#include "base/form_host.h"
#include "preview/browser_page.h"
#include "preview/find_bar.h"
#include "preview/internet_options_dialog.h"
#include "preview/page_properties.h"
#include "preview/page_runner.h"

namespace tagloom::preview {

namespace {

const QString kCompletePage = QStringLiteral("Веб-страница полностью (*.html *.htm)");
const QString kWebArchive = QStringLiteral("Веб-архив, один файл (*.mhtml *.mht)");
const QString kSaveFailed = QStringLiteral("Не удалось сохранить страницу в файл \"%1\". %2");
const QString kSourceFile = QStringLiteral("Source.txt");

bool isWebArchiveName(const QString& path) {
  return path.endsWith(QLatin1String(".mhtml"), Qt::CaseInsensitive) ||
         path.endsWith(QLatin1String(".mht"), Qt::CaseInsensitive);
}

// A menu item's caption without the trailing dots, as a window title.
QString titleOf(const CommandHost& host, const char* control) {
  // An action the host does not know gives an empty title.
  QString text = host.action(control) ? host.action(control)->text() : QString();
  while (text.endsWith('.')) text.chop(1);
  return text;
}

}  // namespace

PageCommands::PageCommands(CommandHost& host, const DocumentHost& document,
                           BrowserWidgets widgets, BrowserPage& browser)
    : QObject(host.hostWindow()), host_(host), document_(document), w_(widgets), browser_(browser) {
  saveDialog_.mode = FileDialogState::Mode::Save;
  // The title is read once, here, so the menu item must already be known to the host.
  saveDialog_.title = titleOf(host, "N83");
  saveDialog_.filters = {kCompletePage, kWebArchive};
  saveDialog_.defaultSuffix = QStringLiteral("html");
}

void PageCommands::savePageAs() {
  if (!browser_.hasHtmlDocument()) return;
  QStringList chosen = host_.dialogs().chooseFiles(host_.hostWindow(), saveDialog_);
  if (chosen.isEmpty()) return;
  // The engine announces a save through the profile's signal, so the connection must stand before
  // save() is called.
  watchPageSaves();
  const QString& path = chosen.first();
  // The name decides the format, not the filter picked: "a.MHT" gives an archive under either
  // filter, and a name without a known archive ending gives a complete page.
  browser_.page()->save(path, isWebArchiveName(path)
                                  ? QWebEngineDownloadRequest::MimeHtmlSaveFormat
                                  : QWebEngineDownloadRequest::CompleteHtmlSaveFormat);
}

// The engine saves in the background; a save that breaks off is reported in the error box
// rather than lost.
void PageCommands::watchPageSaves() {
  // One connection serves all later saves; a second would report each failure twice.
  if (watchingSaves_) return;
  watchingSaves_ = true;
  connect(browser_.profile(), &QWebEngineProfile::downloadRequested, this,
          [this](QWebEngineDownloadRequest* download) {
            // Ordinary downloads arrive through the same signal and are left alone.
            if (!download->isSavePageDownload()) return;
            connect(download, &QWebEngineDownloadRequest::stateChanged, this,
                    [this, download](QWebEngineDownloadRequest::DownloadState state) {
                      // Completed and cancelled saves pass in silence.
                      if (state != QWebEngineDownloadRequest::DownloadInterrupted) return;
                      host_.dialogs().showError(
                          host_.hostWindow(), kSaveFailed
                                      .arg(QDir(download->downloadDirectory())
                                               .filePath(download->downloadFileName()))
                                      .arg(download->interruptReasonString()));
                    });
          });
}

void PageCommands::findOnPage() {
  if (!browser_.hasHtmlDocument()) return;
  if (!findBar_) {
    findBar_ = new FindBar;
    // The host widget must have a layout by now; adding the bar makes that widget its owner.
    w_.WebBrowser1Host->layout()->addWidget(findBar_);
  }
  findBar_->open(browser_.page());
}

void PageCommands::showInternetOptions() {
  if (!browser_.hasHtmlDocument()) return;
  if (!options_)
    options_ = new InternetOptionsDialog(titleOf(host_, "N79"), browser_.profile(),
                                        host_.hostWindow());
  options_->showSettings();
}

void PageCommands::showPageProperties() {
  if (!browser_.hasHtmlDocument()) return;
  if (!properties_) properties_ = new PagePropertiesDialog(titleOf(host_, "N80"), host_.hostWindow());
  // The answer comes later, so the callback holds a guarded pointer and drops the answer if the
  // dialog has been destroyed meanwhile.
  queryPageProperties(browser_.page(), [dialog = QPointer<PagePropertiesDialog>(properties_)](
                                           const PageProperties& p) {
    if (dialog) dialog->showProperties(p);
  });
}

QString PageCommands::sourceFilePath() const {
  return previewFolderPath(document_) + '/' + kSourceFile;
}

void PageCommands::viewSource() {
  if (!browser_.hasHtmlDocument()) return;
  // A page from a file is shown as the file is, byte for byte; the engine's document is
  // rebuilt (tags completed, scripts' additions in), so it serves only for other pages.
  // When the file has gone since, the engine's copy is all there is.
  const QUrl url = browser_.page()->url();
  if (url.isLocalFile()) {
    // Empty means the read failed. A file of zero bytes gives an empty string instead, which is
    // still handed over.
    std::optional<std::string> bytes;
    try {
      bytes = readFileBytes(localPath(url.toLocalFile()));
    } catch (const Error&) {
    }
    if (bytes) {
      // This stands outside the try above, so an error in writing is not taken for a failed read
      // and does not lead on to the engine's copy.
      host_.guarded([&] { handOverSource(*bytes); });
      return;
    }
  }
  // The engine answers later, when this object may be gone. Its text is written as UTF-8 whatever
  // encoding the page came in.
  browser_.page()->toHtml([self = QPointer<PageCommands>(this)](const QString& html) {
    if (!self) return;
    self->host_.guarded([&] { self->handOverSource(html.toUtf8().toStdString()); });
  });
}

void PageCommands::handOverSource(const std::string& bytes) {
  const QString path = sourceFilePath();
  // The folder must exist before the write, and the write must succeed before the open: an
  // exception from it leaves the shell uncalled. Each call writes to the same path.
  makePreviewFolder(document_);
  writeFileAtomically(localPath(path), bytes);
  host_.shell().open(path);
}

}  // namespace tagloom::preview
