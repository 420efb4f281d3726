#include "recovery/recovery_keeper.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

#include "base/errors.h"
#include "base/form_host.h"
#include "base/local_path.h"
#include "markup/source_editor.h"
#include "recovery/recovery_record.h"
#include "recovery/status_note.h"

namespace tagloom::recovery {

const QString kCopyFailed = QStringLiteral("Копия для восстановления не записана: %1");

RecoveryKeeper::RecoveryKeeper(CommandHost& host, DocumentHost& document, SourceEditor& Memo1,
                               const QString& folder)
    : host_(host),
      document_(document),
      memo_(Memo1),
      copy_(localPath(folder)),
      text_(*Memo1.document()) {
  timer_.setSingleShot(true);
  timer_.setInterval(kDelayMs);
  connect(&timer_, &QTimer::timeout, this, &RecoveryKeeper::copyDue);
  document_.refreshSteps.add([this] { textChanged(); });
}

RecoveryKeeper::~RecoveryKeeper() {
  waitForCopy();
  if (!keep_) copy_.remove();
}

QString RecoveryKeeper::copyPath() const { return QFile::decodeName(copy_.path().c_str()); }

void RecoveryKeeper::textChanged() {
  if (!document_.isModified()) {
    drop();
    return;
  }
  // A timer already running covers this change too: copies stay a second apart.
  if (!timer_.isActive()) timer_.start();
}

void RecoveryKeeper::copyDue() {
  if (!document_.isModified() || text_.running()) return;
  if (writer_.busy()) {  // the last copy is still being written
    timer_.start();
    return;
  }
  // The text comes off the editor in slices; the rest of the copy is taken once it is whole,
  // and the writer reads the text while nothing else touches it.
  text_.start([this] {
    writer_.post([this, fields = fieldsNow()] {
      const QString error = write(fields, text_.text());
      QMetaObject::invokeMethod(
          this, [this, error] { written(error); }, Qt::QueuedConnection);
    });
  });
}

bool RecoveryKeeper::writeNow() {
  timer_.stop();
  waitForCopy();
  if (!document_.isModified()) return true;
  const QString error = write(fieldsNow(), memo_.documentText());
  written(error);
  return error.isEmpty();
}

void RecoveryKeeper::drop() {
  timer_.stop();
  waitForCopy();
  text_.release();
  copy_.remove();
}

Record RecoveryKeeper::fieldsNow() const {
  // A page's path whole, so that a start from another folder finds it.
  const QString page = document_.hasFile() ? QFileInfo(document_.currentFile()).absoluteFilePath()
                                           : document_.currentFile();
  Record r;
  r.currentFile = page.toStdString();
  r.encoding = document_.documentEncoding();
  r.caret = memo_.textCursor().position();
  r.savedAt = QDateTime::currentMSecsSinceEpoch();
  return r;
}

QString RecoveryKeeper::write(const Record& fields, std::u16string_view text) {
  try {
    copy_.write(toBytes(fields, text));
    return {};
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
}

void RecoveryKeeper::written(const QString& error) {
  if (error.isEmpty()) {
    failureShown_ = false;
    return;
  }
  // Once until a copy succeeds again: never a message per keystroke.
  if (failureShown_) return;
  failureShown_ = true;
  showStatusNote(host_.hostWindow(), kCopyFailed.arg(error));
}

}  // namespace tagloom::recovery
