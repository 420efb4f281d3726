#include "app/file_commands.h"

#include <QAction>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>

#include "app/document_file.h"
#include "app/errors.h"
#include "app/main_window.h"
#include "app/new_page_template.h"
#include "app/print_document.h"
#include "app/source_editor.h"
#include "app/status_text.h"

namespace tagloom {
namespace {

// A typed name without an extension gets the dialog's default one.
QString withDefaultSuffix(const QString& path, const QString& suffix) {
  QString name = path.mid(path.lastIndexOf('/') + 1);
  if (suffix.isEmpty() || name.isEmpty() || name.contains('.')) return path;
  return path + '.' + suffix;
}

}  // namespace

FileCommands::FileCommands(TForm1& form) : form_(form) {}

void FileCommands::new1Click() {
  if (form_.isModified()) CheckFileSave2();
  if (!form_.isModified()) CreateNewPage();
}

void FileCommands::CreateNewPage() {
  form_.CurrentFile = TForm1::DefaultPageName;
  form_.UpdateCaption();
  form_.setDocumentEncoding({});
  form_.Memo1->clearText();
  // Nine edits, each with its change event; one Undo takes them back.
  form_.Memo1->asOneUndoStep([this] {
    for (std::u16string_view line : newPageTemplate()) form_.Memo1->LinesAdd(line);
  });
  form_.save1()->setEnabled(true);
}

void FileCommands::askToSave(PromptKind kind) {
  if (!form_.isModified()) return;
  switch (form_.dialogs().askSaveChanges(
      &form_, QString("Сохранить изменения в файле %1?").arg(form_.fileNamePart()))) {
    case SaveAnswer::Cancel:
      throw SilentAbort();
    case SaveAnswer::Yes:
      saveas1Click();
      // Closing after a cancelled Save As would lose the changes: keep the window open.
      if (kind == PromptKind::Close && form_.isModified()) throw SilentAbort();
      return;
    case SaveAnswer::No:
      if (kind == PromptKind::New) CreateNewPage();
      return;
  }
}

void FileCommands::CheckFileSave() { askToSave(PromptKind::Close); }
void FileCommands::CheckFileSave2() { askToSave(PromptKind::New); }

void FileCommands::open1Click() {
  QStringList chosen = form_.dialogs().chooseFiles(&form_, form_.OpenDialog1);
  if (chosen.isEmpty()) return;
  const QString path = chosen.first();
  if (form_.analysisOpen) form_.analysisOpen(path);
  {
    StatusText status(form_, kOpeningStatus);
    form_.PerformFileOpen(path);  // load, CurrentFile, caption
  }
  form_.save1()->setEnabled(true);
}

void FileCommands::writeWithStatus(const QString& path) {
  StatusText status(form_, kSavingStatus);
  form_.writeDocument(path);
}

void FileCommands::finishSave() {
  form_.setModified(false);
  form_.save1()->setEnabled(false);
  if (form_.analysisRefresh) form_.analysisRefresh();
}

void FileCommands::saveas1Click() {
  QStringList chosen = form_.dialogs().chooseFiles(&form_, form_.SaveDialog1);
  if (chosen.isEmpty()) return;
  const QString path = withDefaultSuffix(chosen.first(), form_.SaveDialog1.defaultSuffix);
  writeWithStatus(path);
  // The dialog's answer is the name saved, with the extension it adds.
  form_.SaveDialog1.lastPath = path;
  form_.CurrentFile = path;
  form_.UpdateCaption();
  finishSave();
}

void FileCommands::save1Click() {
  if (!form_.hasFile()) {
    saveas1Click();
    return;
  }
  writeWithStatus(form_.CurrentFile);
  finishSave();
}

void FileCommands::Print1Click() {
  QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) throw Error("There is no default printer currently selected");
  QPrinter printer(info, QPrinter::HighResolution);
  printEditorText(*form_.Memo1, printer, form_.CurrentFile);
}

void FileCommands::properties1Click() { ShowFileProperties(form_.CurrentFile); }

void FileCommands::ShowFileProperties(const QString& path) {
  form_.shell().showFileProperties(&form_, path);
}

void installFileCommands(TForm1& form, FileCommands& c) {
  form.bind("new1Click", [&c] { c.new1Click(); });
  form.bind("open1Click", [&c] { c.open1Click(); });
  form.bind("save1Click", [&c] { c.save1Click(); });
  form.bind("saveas1Click", [&c] { c.saveas1Click(); });
  form.bind("Print1Click", [&c] { c.Print1Click(); });
  form.bind("properties1Click", [&c] { c.properties1Click(); });
  form.FormCloseQuery = [&c] { c.CheckFileSave(); };
}

}  // namespace tagloom
