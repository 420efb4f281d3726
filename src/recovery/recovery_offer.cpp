/*
 * Turns the orphaned recovery copies found in the given folders into rows for a dialog and carries
 * out the user's choice. The folders are read once; unreadable copies drop out with a note, and
 * the dialog comes back over the shrinking list until a choice ends the loop. Rows and copies keep
 * one order, so the dialog's row number indexes both. A restore fills the page first, then the
 * document, then has the keeper write, and the old file goes only if that write succeeds.
 */
#include "recovery/recovery_offer.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTextCursor>

#include "base/file_io.h"
#include "base/form_host.h"
#include "base/local_path.h"
#include "markup/page.h"
#include "recovery/recovery_folder.h"
#include "recovery/recovery_keeper.h"
#include "recovery/status_note.h"

namespace tagloom::recovery {
namespace {

const QString kSkipped = QStringLiteral("Пропущен файл восстановления %1: %2");
const QString kDeleteAsk =
    QStringLiteral("Удалить копию страницы %1, не восстанавливая её? Изменения в ней пропадут.");
const QString kSize = QStringLiteral("%1 знаков");
constexpr int kFirstLineLength = 80;
// The page on disk as the offer names it.
const QString kNoPage = QStringLiteral("нет на диске");
const QString kPageThere = QStringLiteral("на диске");
// Indexed by the numeric value of a mend's outcome, so the order must follow that enumeration.
// Only the last text has a place for the backup's path.
const QString kStates[] = {
    QStringLiteral("не изменена прерванным сохранением"),
    QStringLiteral("возвращена к виду до прерванного сохранения"),
    QStringLiteral("записана прерванным сохранением полностью"),
    QStringLiteral("повреждена прерванным сохранением; прежний текст в %1"),
};

// The mended saves are searched first and the first match wins, so a page among them is described
// by its outcome whether or not it is on disk. The placeholder name gives an empty state without a
// look at the disk.
QString pageStateOf(const std::string& page, const std::vector<journal::Mend>& mended) {
  for (const journal::Mend& m : mended)
    if (m.page == page) return kStates[int(m.outcome)].arg(QFile::decodeName(m.backup.c_str()));
  if (page == DocumentHost::DefaultPageName.toStdString()) return {};
  return isExistingFile(page) ? kPageThere : kNoPage;
}

QString pathOf(const std::string& local) { return QFile::decodeName(local.c_str()); }

// The size counts UTF-16 units, so a character outside the basic plane counts as two. The excerpt
// is the first line only: a copy that begins with a line break shows an empty one.
RecoveryOffer offerOf(const Record& r, const std::vector<journal::Mend>& mended) {
  const QString file = QString::fromStdString(r.currentFile);
  const bool saved = file != DocumentHost::DefaultPageName;
  const QString text = QString::fromStdU16String(r.text);
  return {saved ? QFileInfo(file).fileName() : file,
          saved ? QFileInfo(file).path() : QString(),
          QDateTime::fromMSecsSinceEpoch(r.savedAt).toString("dd.MM.yyyy HH:mm:ss"),
          kSize.arg(QLocale(QLocale::Russian).toString(qlonglong(text.size()))),
          text.section(u'\n', 0, 0).trimmed().left(kFirstLineLength),
          pageStateOf(r.currentFile, mended)};
}

void restore(DocumentHost& document, Page& page, const Record& r) {
  page.loadText(QString::fromStdU16String(r.text));
  QTextCursor caret(&page.whole());
  // characterCount() includes the closing paragraph separator, hence the minus one: a text of 5
  // units counts 6, and a stored caret of 9 is brought back to 5. The text must be loaded before
  // this, or the limit would be that of the old one.
  caret.setPosition(int(std::min<std::int64_t>(r.caret, page.whole().characterCount() - 1)));
  page.placeCaret(caret);
  document.setCurrentFile(QString::fromStdString(r.currentFile));
  document.UpdateCaption();
  document.setDocumentEncoding(r.encoding);
  document.setModified(true);
  // From here on, a change of the page on disk is noticed like one of a page opened.
  if (document.hasFile()) document.pageOnDiskSteps.run(document.currentFile());
}

}  // namespace

void offerRecovery(CommandHost& host, DocumentHost& document, Page& page,
                   RecoveryKeeper& keeper, const QStringList& folders,
                   const std::vector<journal::Mend>& mended) {
  // 1. The copies nobody owns; those that cannot be read are noted and left alone.
  std::vector<std::string> places;
  for (const QString& f : folders) places.push_back(localPath(f));
  std::vector<Orphan> copies = orphansIn(places);
  QStringList skipped;
  // The predicate collects the notes while it filters. Every copy that stays has a record, which
  // the dereferences below rely on.
  std::erase_if(copies, [&](const Orphan& o) {
    if (o.record) return false;
    skipped << kSkipped.arg(pathOf(o.path), QString::fromStdString(o.problem));
    return true;
  });
  if (!skipped.isEmpty()) showStatusNote(host.hostWindow(), skipped.join("; "));

  // 2. Offered until the user restores one, puts them off, or none is left.
  while (!copies.empty()) {
    QList<RecoveryOffer> offers;
    for (const Orphan& o : copies) offers << offerOf(*o.record, mended);
    const RecoveryChoice choice = host.dialogs().chooseRecovery(host.hostWindow(), offers);
    // A row outside the list is treated like "later": no file is touched.
    if (choice.action == RecoveryChoice::Action::Later || choice.row < 0 ||
        choice.row >= int(copies.size()))
      return;
    const Orphan chosen = copies[std::size_t(choice.row)];
    if (choice.action == RecoveryChoice::Action::Restore) {
      restore(document, page, *chosen.record);
      keeper.textIsNoFile();
      // This run's own copy is written before the old one goes: the text is never without one.
      if (keeper.writeNow()) removeOrphan(chosen.path);
      return;
    }
    // A "no" leaves the list as it was and the dialog returns with the same rows. The rows are
    // rebuilt on each pass, so they match the copies again after an erase.
    if (host.dialogs().askYesNo(host.hostWindow(), kDeleteAsk.arg(offers[choice.row].page))) {
      removeOrphan(chosen.path);
      copies.erase(copies.begin() + choice.row);
    }
  }
}

// One line for each mended save, in the order given; an empty list gives an empty string.
QString mendedNote(const std::vector<journal::Mend>& mended) {
  QStringList lines;
  for (const journal::Mend& m : mended) lines << QString::fromStdString(journal::describe(m));
  return lines.join(u'\n');
}

}  // namespace tagloom::recovery
