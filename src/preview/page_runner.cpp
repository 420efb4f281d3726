#include "preview/page_runner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>

#include "app/document_file.h"
#include "app/main_window.h"
#include "app/source_editor.h"
#include "app/status_text.h"
#include "preview/browser_page.h"

namespace tagloom::preview {

namespace {

const QString kPreviewFile = QStringLiteral("Page.html");
}  // namespace

QString previewFolderPath(const TForm1& form) { return form.PreviewFolder; }

void makePreviewFolder(const TForm1& form) { QDir().mkpath(form.PreviewFolder); }

QString previewFilePath(const TForm1& form) { return previewFolderPath(form) + '/' + kPreviewFile; }

void runPage(TForm1& form) {
  StatusText status(form);
  // The shell is given no working folder, so a relative name is made whole here.
  QString path = QFileInfo(form.CurrentFile).absoluteFilePath();
  if (!form.hasFile()) {
    makePreviewFolder(form);
    path = previewFilePath(form);
    status.show(kSavingStatus);
    form.writeDocument(path);
  }
  status.show(kStartingStatus);
  form.shell().open(path);
}

void checkPage(TForm1& form, BrowserPage& browser) {
  if (!form.hasFile()) form.perform("saveas1Click");
  if (!form.hasFile()) return;
  form.writeDocument(form.CurrentFile);
  browser.navigateToFile(form.CurrentFile);
  form.PageControl1->setCurrentWidget(form.TabSheet2);
}

}  // namespace tagloom::preview
