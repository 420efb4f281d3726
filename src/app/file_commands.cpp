/*
 * Carries out the page's file commands, from a new page to printing. Saves go through
 * writeWithStatus and then finishSave, which clears the modified flag; the prompts judge by that
 * flag whether a save took place. A cancelled prompt throws SilentAbort, which unwinds the command
 * or the close that asked. installFileCommands binds the handlers by name and hooks the prompt
 * into the close query.
 */
#include "app/file_commands.h"

#include <QAction>
#include <QFile>
#include <QPrinter>

#include "base/document_file.h"
#include "base/errors.h"
#include "base/form_host.h"
#include "app/new_page_template.h"
#include "app/print_document.h"
#include "markup/source_editor.h"
#include "base/status_text.h"

namespace tagloom {
namespace {

// A typed name without an extension gets the dialog's default one.
QString withDefaultSuffix(const QString& path, const QString& suffix) {
  // Only the part after the last slash is looked at, so a dot in a folder's name does not count:
  // with the suffix html, /a.b/page becomes /a.b/page.html, while page.txt stays as it is.
  QString name = path.mid(path.lastIndexOf('/') + 1);
  if (suffix.isEmpty() || name.isEmpty() || name.contains('.')) return path;
  return path + '.' + suffix;
}

}  // namespace

FileCommands::FileCommands(CommandHost& host, DocumentHost& document, Page& page,
                           SourceEditor& Memo1)
    : host_(host), document_(document), page_(page), memo_(Memo1) {}

void FileCommands::new1Click() {
  if (document_.isModified()) CheckFileSave2();
  // After Yes, the flag tells whether Save As went through: a completed save has cleared it and
  // the new page follows, while a cancelled dialog left it set and the old page stays.
  if (!document_.isModified()) CreateNewPage();
}

void FileCommands::CreateNewPage() {
  document_.setCurrentFile(DocumentHost::DefaultPageName);
  document_.UpdateCaption();
  document_.setDocumentEncoding({});
  page_.clearText();
  // Nine edits, each with its change event; one Undo takes them back.
  page_.asOneUndoStep([this] {
    for (std::u16string_view line : newPageTemplate()) page_.LinesAdd(line);
  });
  host_.action("save1")->setEnabled(true);
  page_.placeCaret(page_.caret(), Reveal::Focused);
}

void FileCommands::askToSave(PromptKind kind) {
  if (!document_.isModified()) return;
  switch (host_.dialogs().askSaveChanges(
      host_.hostWindow(),
      QString("Сохранить изменения в файле %1?").arg(document_.fileNamePart()))) {
    case SaveAnswer::Cancel:
      throw SilentAbort();
    case SaveAnswer::Yes:
      // Yes asks for a name even when the page already has a file.
      saveas1Click();
      // Closing after a cancelled Save As would lose the changes: keep the window open.
      if (kind == PromptKind::Close && document_.isModified()) throw SilentAbort();
      return;
    case SaveAnswer::No:
      // For Close, No returns with the flag still set; the caller then goes on and the changes are
      // given up.
      if (kind == PromptKind::New) CreateNewPage();
      return;
  }
}

void FileCommands::CheckFileSave() { askToSave(PromptKind::Close); }
void FileCommands::CheckFileSave2() { askToSave(PromptKind::New); }

void FileCommands::open1Click() {
  QStringList chosen = host_.dialogs().chooseFiles(host_.hostWindow(), document_.openDialog());
  if (chosen.isEmpty()) return;
  openPage(chosen.first());
}

void FileCommands::openAfterPrompt(const QString& path) {
  CheckFileSave();
  openPage(path);
}

void FileCommands::openPage(const QString& path) {
  document_.openSteps.run(path);
  {
    StatusText status(document_, kOpeningStatus);
    document_.PerformFileOpen(path);  // load, CurrentFile, caption
  }
  host_.action("save1")->setEnabled(true);
  page_.placeCaret(page_.caret(), Reveal::Focused);
}

void FileCommands::writeWithStatus(const QString& path) {
  StatusText status(document_, kSavingStatus);
  document_.writeDocument(path);
}

// The current file must already be the one just written, since fileSteps receives it; saveas1Click
// therefore sets the name before calling this.
void FileCommands::finishSave() {
  document_.setModified(false);
  host_.action("save1")->setEnabled(false);
  document_.fileSteps.run(document_.currentFile());
  document_.refreshSteps.run();
}

void FileCommands::saveas1Click() {
  FileDialogState& dialog = document_.saveDialog();
  QStringList chosen = host_.dialogs().chooseFiles(host_.hostWindow(), dialog);
  if (chosen.isEmpty()) return;
  const QString path = withDefaultSuffix(chosen.first(), dialog.defaultSuffix);
  // The write comes before the state changes: if it throws, the dialog's last path, the current
  // file, the caption and the modified flag are not updated.
  writeWithStatus(path);
  // The dialog's answer is the name saved, with the extension it adds.
  dialog.lastPath = path;
  document_.setCurrentFile(path);
  document_.UpdateCaption();
  finishSave();
}

void FileCommands::save1Click() {
  if (!document_.hasFile()) {
    saveas1Click();
    return;
  }
  writeWithStatus(document_.currentFile());
  finishSave();
}

void FileCommands::Print1Click() {
  std::unique_ptr<QPrinter> printer = host_.shell().defaultPrinter();
  if (!printer) throw Error("There is no default printer currently selected");
  printPage(page_, memo_, *printer, document_.currentFile());
}

void FileCommands::properties1Click() { ShowFileProperties(document_.currentFile()); }

void FileCommands::ShowFileProperties(const QString& path) {
  host_.shell().showFileProperties(host_.hostWindow(), path);
}

void installFileCommands(CommandHost& host, DocumentHost& document, FileCommands& c) {
  host.bind("new1Click", [&c] { c.new1Click(); });
  host.bind("open1Click", [&c] { c.open1Click(); });
  host.bind("save1Click", [&c] { c.save1Click(); });
  host.bind("saveas1Click", [&c] { c.saveas1Click(); });
  host.bind("Print1Click", [&c] { c.Print1Click(); });
  host.bind("properties1Click", [&c] { c.properties1Click(); });
  // An exception out of the prompt is what refuses the close; a plain return lets it go on. The
  // handlers hold c by reference, so it must outlive their last call.
  document.closeQuery.add([&c] { c.CheckFileSave(); });
}

}  // namespace tagloom
