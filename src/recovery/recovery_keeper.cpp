#include "recovery/recovery_keeper.h"

#include <QDateTime>
#include <QFile>
#include <QTextDocument>

#include "base/errors.h"
#include "base/form_host.h"
#include "base/local_path.h"
#include "markup/source_editor.h"
#include "recovery/recovery_record.h"

namespace tagloom::recovery {

const QString kCopyFailed = QStringLiteral("Копия для восстановления не записана: %1");

// What is taken off the editor on the user-interface thread: one copy of the raw text,
// the rest turned into the copy's form by the writer.
struct RecoveryKeeper::Snapshot {
  QString rawText;
  QString currentFile;
  encoding::Encoding encoding;
  qint64 caret = 0;
  qint64 takenAt = 0;
};

RecoveryKeeper::RecoveryKeeper(DocumentHost& document, SourceEditor& Memo1, const QString& folder)
    : document_(document), memo_(Memo1), copy_(localPath(folder)) {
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
  if (!document_.isModified()) return;
  if (writer_.busy()) {  // the last copy is still being written
    timer_.start();
    return;
  }
  writer_.post([this, s = snapshot()] {
    const QString error = write(s);
    QMetaObject::invokeMethod(
        this, [this, error] { written(error); }, Qt::QueuedConnection);
  });
}

bool RecoveryKeeper::writeNow() {
  timer_.stop();
  waitForCopy();
  if (!document_.isModified()) return true;
  const QString error = write(snapshot());
  written(error);
  return error.isEmpty();
}

void RecoveryKeeper::drop() {
  timer_.stop();
  waitForCopy();
  copy_.remove();
}

RecoveryKeeper::Snapshot RecoveryKeeper::snapshot() const {
  return {memo_.document()->toRawText(), document_.currentFile(), document_.documentEncoding(),
          memo_.textCursor().position(), QDateTime::currentMSecsSinceEpoch()};
}

QString RecoveryKeeper::write(const Snapshot& s) {
  Record r;
  r.text = withPlainBreaks(s.rawText).toStdU16String();
  r.currentFile = s.currentFile.toStdString();
  r.encoding = s.encoding;
  r.caret = s.caret;
  r.savedAt = s.takenAt;
  try {
    copy_.write(toBytes(r));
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
  document_.setStatusText(1, kCopyFailed.arg(error));
}

}  // namespace tagloom::recovery
