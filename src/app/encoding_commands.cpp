/*
 * Fills two submenus from the encoding tables and carries out the picks. A reread may first save
 * through the save1Click handler, then decodes the file anew and loads the result into the page. A
 * pick for saving changes only the document's state and the page's declaration; no bytes are
 * written here. Giving up is a thrown SilentAbort, so the menu handlers run inside host.guarded.
 */
#include "app/encoding_commands.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>

#include "base/declaration_rewrite.h"
#include "base/document_file.h"
#include "base/errors.h"
#include "base/form_host.h"
#include "base/local_path.h"
#include "base/status_text.h"
#include "markup/page.h"
#include "recovery/status_note.h"

namespace tagloom {
namespace {

QString caption(std::string_view name) {
  return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

}  // namespace

void rereadInCharset(CommandHost& host, DocumentHost& document, Page& page,
                     int charsetIndex) {
  if (!document.hasFile()) return;
  const encoding::CharsetInfo& charset = encoding::charsets()[std::size_t(charsetIndex)];
  if (document.isModified()) {
    switch (host.dialogs().askSaveChanges(
        host.hostWindow(), QString("Файл %1 изменён. Сохранить изменения, прежде чем перечитать его в "
                       "кодировке %2?")
                   .arg(document.fileNamePart(), caption(charset.name)))) {
      case SaveAnswer::Cancel:
        throw SilentAbort();
      case SaveAnswer::Yes:
        host.perform("save1Click");
        // The save may have ended without writing, for instance when its Save As dialog was
        // cancelled. The page then still counts as modified, and reading the file would drop those
        // changes.
        if (document.isModified()) throw SilentAbort();
        break;
      case SaveAnswer::No:
        break;
    }
  }
  docfile::Page read;
  {
    StatusText status(document, kOpeningStatus);
    read = docfile::read(localPath(document.currentFile()), charset.charset);
  }
  document.setDocumentEncoding(read.encoding);
  // These steps run before the new text is loaded and the page-on-disk steps after it, so a step
  // added here still meets the old text.
  document.encodingSteps.run(document.currentFile(), read.encoding);
  page.loadText(QString::fromStdU16String(read.text));
  document.pageOnDiskSteps.run(document.currentFile());
}

namespace {

// Makes the page's own declaration name the charset, as one undo step; says so.
void redeclare(CommandHost& host, Page& page, encoding::Charset charset) {
  QTextDocument& whole = page.whole();
  // The declaration lies near the top: its first blocks are enough to look in.
  std::u16string head;
  // Each block adds its UTF-16 text and one line break, just as QTextDocument counts positions, so
  // an offset in head is also a cursor position: with blocks "ab" and "cd", c is at 3 in both.
  // Whole blocks are taken, so head may pass 4096: with lines of 1000 characters it ends at 5005.
  for (QTextBlock b = whole.begin(); b.isValid() && head.size() < 4096; b = b.next())
    head += b.text().toStdU16String() + u'\n';
  const auto edit = encoding::redeclaration(head, charset);
  if (!edit) return;
  QTextCursor cursor(&whole);
  cursor.setPosition(int(edit->at));
  cursor.setPosition(int(edit->at + edit->length), QTextCursor::KeepAnchor);
  page.replace(cursor, QString::fromStdU16String(edit->label));
  recovery::showStatusNote(
      host.hostWindow(),
      QString("Объявление кодировки на странице заменено: %1 → %2")
          .arg(QString::fromStdU16String(edit->oldLabel), QString::fromStdU16String(edit->label)));
}

}  // namespace

void saveInEncoding(CommandHost& host, DocumentHost& document, Page& page,
                    int choiceIndex) {
  const encoding::Encoding chosen = encoding::saveChoices()[std::size_t(choiceIndex)];
  document.setDocumentEncoding(chosen);
  redeclare(host, page, chosen.charset);
  // A page without a declaration gets no edit, yet its next save can write other bytes, so the
  // flag is set in either case.
  document.setModified(true);
}

void installEncodingCommands(CommandHost& host, DocumentHost& document, Page& page) {
  QWidget* window = host.hostWindow();
  QMenu* reread = host.menu("reread1");
  QMenu* saveIn = host.menu("saveEncoding1");
  const auto charsets = encoding::charsets();
  for (std::size_t i = 0; i < charsets.size(); ++i) {
    QAction* a = reread->addAction(caption(charsets[i].name));
    a->setObjectName(QString("reread1_%1").arg(i));
    // The index is copied because i moves on; host, document and page are held by reference and
    // must outlive the window, whose end drops the connection.
    QObject::connect(a, &QAction::triggered, window, [&host, &document, &page, i] {
      host.guarded([&] { rereadInCharset(host, document, page, int(i)); });
    });
  }
  // Only a page that has a file can be read again.
  QObject::connect(reread, &QMenu::aboutToShow, window, [&document, reread] {
    for (QAction* a : reread->actions()) a->setEnabled(document.hasFile());
  });

  auto* group = new QActionGroup(saveIn);
  const auto choices = encoding::saveChoices();
  for (std::size_t i = 0; i < choices.size(); ++i) {
    QAction* a = saveIn->addAction(QString::fromStdString(encoding::nameOf(choices[i])));
    a->setObjectName(QString("saveEncoding1_%1").arg(i));
    a->setCheckable(true);
    group->addAction(a);
    QObject::connect(a, &QAction::triggered, window, [&host, &document, &page, i] {
      host.guarded([&] { saveInEncoding(host, document, page, int(i)); });
    });
  }
  // The tick follows the document's encoding, whichever command set it.
  QObject::connect(saveIn, &QMenu::aboutToShow, window, [&document, saveIn, choices] {
    const auto actions = saveIn->actions();
    // The i-th action must be the i-th choice: an action put ahead of these in the submenu would
    // shift the ticks.
    for (std::size_t i = 0; i < choices.size(); ++i)
      actions[qsizetype(i)]->setChecked(choices[i] == document.documentEncoding());
  });
}

}  // namespace tagloom
