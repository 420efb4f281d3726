/*
 * Records a page's disk state whenever pageOnDiskSteps runs, and compares that record with the
 * disk when the window is activated and before a write. Both checks do nothing for a page without
 * a record, and they share looking_, so neither starts while the other has a question open.
 */
#include "recovery/disk_watch.h"

#include <QEvent>
#include <QTextBlock>
#include <QWidget>
#include <algorithm>

#include "base/errors.h"
#include "base/form_host.h"
#include "base/local_path.h"
#include "markup/page.h"
#include "recovery/status_note.h"

namespace tagloom::recovery {
namespace {

const QString kChangedAsk =
    QStringLiteral("Файл %1 изменён другой программой. Перечитать его и потерять ваши изменения?");
const QString kOverwriteAsk =
    QStringLiteral("Файл %1 изменён другой программой. Записать ваш текст поверх него?");
const QString kRemovedNote = QStringLiteral(
    "Файл %1 удалён или перемещён другой программой. Текст остаётся в редакторе; "
    "команда «Сохранить» запишет его снова.");
const QString kRereadNote = QStringLiteral("Файл изменён другой программой и перечитан");

// Sets a flag for as long as it lives.
struct Busy {
  bool& flag;
  explicit Busy(bool& f) : flag(f) { flag = true; }
  ~Busy() { flag = false; }
};

}  // namespace

DiskWatch::DiskWatch(CommandHost& host, DocumentHost& document, Page& page)
    : host_(host), document_(document), page_(page) {
  document_.pageOnDiskSteps.add([this](const QString& path) { remember(path); });
  document_.beforeWriteSteps.add([this](const QString& path) { beforeWrite(path); });
  host_.hostWindow()->installEventFilter(this);
}

bool DiskWatch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::WindowActivate) lookAgain();
  return QObject::eventFilter(watched, event);
}

void DiskWatch::remember(const QString& path) {
  page_.setOnDisk(path, diskStateOf(localPath(path)));
  // A new record of the current page ends an earlier refusal, which was about a state now
  // replaced.
  if (path == document_.currentFile()) declined_.reset();
}

void DiskWatch::lookAgain() {
  const QString page = document_.currentFile();
  const DiskState* known = page_.onDisk(page);
  if (looking_ || !document_.hasFile() || !known) return;
  const Look look = tagloom::lookAgain(*known, localPath(page));
  if (!look.changed) {
    page_.setOnDisk(page, look.now);  // a touch: the new time is the one to compare with
    return;
  }
  // After a "no" at state A, further activations that find A return here; a later change to state
  // B asks again.
  if (declined_ == look.now) return;
  // Held through the dialogs and reread alike, and released on every way out, exceptions included.
  Busy busy(looking_);
  QWidget* window = host_.hostWindow();
  if (!look.now.exists) {
    // Stored before the message is shown, so the next activation finds the same absence already
    // dealt with.
    declined_ = look.now;
    document_.setModified(true);
    host_.dialogs().showMessage(window, kRemovedNote.arg(page));
  } else if (!document_.isModified()) {
    reread();
  } else if (host_.dialogs().askYesNo(window, kChangedAsk.arg(document_.fileNamePart()))) {
    reread();
  } else {
    declined_ = look.now;
  }
}

void DiskWatch::beforeWrite(const QString& path) {
  const DiskState* known = page_.onDisk(path);
  if (looking_ || path != document_.currentFile() || !known) return;
  const Look look = tagloom::lookAgain(*known, localPath(path));
  // A file that is gone holds nothing to overwrite, so the save goes on without a question.
  if (!look.changed || !look.now.exists) return;
  Busy busy(looking_);
  // The step returns nothing to its caller, so a "no" stops the write by throwing.
  if (!host_.dialogs().askYesNo(host_.hostWindow(), kOverwriteAsk.arg(document_.fileNamePart())))
    throw SilentAbort();
}

void DiskWatch::reread() {
  // Taken before the file is opened again, while the caret still stands in the old text.
  const int line = page_.caret().blockNumber();
  if (!host_.guarded([this] { document_.PerformFileOpen(document_.currentFile()); })) return;
  // The line may lie in the part of a large page still to come.
  const QTextDocument& text = line < page_.shown().blockCount() ? page_.shown() : page_.whole();
  // Block numbers start at 0, so if the caret was in block 120 and the text now has 80 blocks, it
  // goes to block 79, the last.
  page_.placeCaret(QTextCursor(text.findBlockByNumber(std::min(line, text.blockCount() - 1))));
  showStatusNote(host_.hostWindow(), kRereadNote);
}

}  // namespace tagloom::recovery
