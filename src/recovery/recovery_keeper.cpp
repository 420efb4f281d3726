#include "recovery/recovery_keeper.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "base/contents_hash.h"
#include "base/errors.h"
#include "base/form_host.h"
#include "base/local_path.h"
#include "markup/page.h"
#include "recovery/recovery_record.h"

namespace tagloom::recovery {
namespace {

const QString kCopyFailed = QStringLiteral(
    "Копию несохранённых изменений не удалось записать ни в одну папку: %1\n"
    "Пока это так, после сбоя или аварийного завершения программы несохранённые изменения "
    "будут потеряны. Сохраните страницу или освободите место для папки восстановления.");

std::vector<std::string> localPaths(const QStringList& folders) {
  std::vector<std::string> paths;
  for (const QString& f : folders)
    if (!f.isEmpty()) paths.push_back(localPath(f));
  return paths;
}

}  // namespace

RecoveryKeeper::RecoveryKeeper(CommandHost& host, DocumentHost& document, Page& page,
                               const QStringList& folders)
    : host_(host),
      document_(document),
      page_(page),
      copy_(localPaths(folders)),
      text_(page.shown()) {
  timer_.setSingleShot(true);
  timer_.setInterval(kDelayMs);
  connect(&timer_, &QTimer::timeout, this, &RecoveryKeeper::copyDue);
  document_.refreshSteps.add([this] { textChanged(); });
  connect(&page.shown(), &QTextDocument::contentsChange, this, &RecoveryKeeper::contentsChanged);
  connect(&page, &Page::wholeTextReplacing, this, [this] { log_.lose(); });
}

RecoveryKeeper::~RecoveryKeeper() {
  waitForCopy();
  if (!keep_) copy_.remove();
}

QString RecoveryKeeper::copyPath() const { return QFile::decodeName(copy_.path().c_str()); }

void RecoveryKeeper::textIsFile(const QString& path, const DiskState& state) {
  if (!state.exists) {
    log_.lose();
    return;
  }
  const std::size_t length = std::size_t(page_.shown().characterCount() - 1);
  base_ = {Base::Kind::Page, localPath(QFileInfo(path).absoluteFilePath()), state.size, state.hash,
           length,           document_.documentEncoding().charset};
  baseTime_ = state.modified;
  log_.reset(length);
}

void RecoveryKeeper::contentsChanged(int position, int removed, int added) {
  const std::size_t now = std::size_t(page_.shown().characterCount() - 1);
  if (page_.appendingPiece()) {
    // The rest of an opened page coming in at its end: more of the base, after whatever
    // was typed meanwhile.
    const bool appended = std::size_t(position) == log_.length() && removed == 0;
    if (log_.valid() && appended && now >= log_.length() && log_.baseGrew(now - log_.length()))
      base_.length = log_.baseLength();
    else
      log_.lose();
    return;
  }
  if (!log_.replace(std::size_t(position), std::size_t(removed), std::size_t(added)) ||
      log_.length() != now)
    log_.lose();
}

void RecoveryKeeper::textChanged() {
  if (!document_.isModified()) {
    drop();
    return;
  }
  // A timer already running covers this change too: copies stay a second apart.
  if (!timer_.isActive()) timer_.start();
}

bool RecoveryKeeper::smallCopyWillDo() const {
  if (!log_.valid() || base_.kind == Base::Kind::None || log_.newUnits() > kMaxNewUnits ||
      log_.pieces().size() > kMaxPieces)
    return false;
  if (base_.kind != Base::Kind::Page) return true;
  // Another program's change of the page takes the base away: its size or time tells.
  const DiskState now = diskStatOf(base_.path);
  return now.exists && now.size == base_.size && now.modified == baseTime_;
}

std::u16string RecoveryKeeper::newText() const {
  std::u16string text;
  text.reserve(log_.newUnits());
  std::size_t at = 0;
  QTextCursor range(&page_.shown());
  for (const EditLog::Piece& p : log_.pieces()) {
    if (!p.fromBase) {
      range.setPosition(int(at));
      range.setPosition(int(at + p.length), QTextCursor::KeepAnchor);
      const QString piece = range.selectedText();
      const std::size_t from = text.size();
      text.append(reinterpret_cast<const char16_t*>(piece.constData()), std::size_t(piece.size()));
      // Blocks and breaks within them are line breaks of the page.
      std::replace_if(
          text.begin() + std::ptrdiff_t(from), text.end(),
          [](char16_t c) { return c == QChar::ParagraphSeparator || c == QChar::LineSeparator; },
          u'\n');
    }
    at += p.length;
  }
  return text;
}

void RecoveryKeeper::copyDue() {
  if (!document_.isModified() || text_.running()) return;
  // The last copy still being written, or a page still coming in (a copy is of the
  // whole page, and taking the rest at once would hold the window): later.
  if (writer_.busy() || basePending_ || page_.isLoading()) {
    timer_.start();
    return;
  }
  // 1. What changed, beside a base.
  if (smallCopyWillDo()) {
    writer_.post(
        [this, fields = fieldsNow(), base = base_, pieces = log_.pieces(), text = newText()] {
          const QString error = write(toBytes(fields, base, pieces, text), base.path);
          QMetaObject::invokeMethod(
              this, [this, error] { written(error); }, Qt::QueuedConnection);
        });
    return;
  }
  // 2. A short text whole, at once.
  if (std::size_t(page_.shown().characterCount()) <= kMaxNewUnits) {
    writer_.post([this, fields = fieldsNow(), text = page_.text()] {
      const QString error = write(toBytes(fields, text), {});
      QMetaObject::invokeMethod(
          this, [this, error] { written(error); }, Qt::QueuedConnection);
    });
    return;
  }
  // 3. A long text whole, off the editor in slices; once written it is the base. The
  // writer reads the text while nothing else touches it.
  text_.start([this] {
    log_.reset(text_.text().size());
    basePending_ = true;
    writer_.post([this, fields = fieldsNow()] {
      Base base;
      const QString error = writeWhole(fields, text_.text(), base);
      QMetaObject::invokeMethod(
          this,
          [this, error, base] {
            basePending_ = false;
            if (error.isEmpty())
              base_ = base;
            else
              log_.lose();
            written(error);
          },
          Qt::QueuedConnection);
    });
  });
}

bool RecoveryKeeper::writeNow() {
  timer_.stop();
  waitForCopy();
  QCoreApplication::sendPostedEvents(this);  // a base just written is known
  if (!document_.isModified()) return true;
  QString error;
  if (smallCopyWillDo() && !basePending_)
    error = write(toBytes(fieldsNow(), base_, log_.pieces(), newText()), base_.path);
  else
    error = write(toBytes(fieldsNow(), page_.text()), {});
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
  r.caret = page_.caret().position();
  r.savedAt = QDateTime::currentMSecsSinceEpoch();
  return r;
}

QString RecoveryKeeper::write(const std::string& bytes, const std::string& baseInUse) {
  try {
    copy_.write(bytes, baseInUse);
    return {};
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
}

QString RecoveryKeeper::writeWhole(const Record& fields, const std::u16string& text, Base& base) {
  try {
    const std::string bytes = textBytes(text);
    ContentsHash hash;
    hash.add(bytes);
    base = {Base::Kind::Copy, copy_.writeBase(bytes), bytes.size(), hash.value(), text.size()};
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
  return write(toBytes(fields, base, {{true, 0, text.size()}}, {}), base.path);
}

void RecoveryKeeper::written(const QString& error) {
  if (error.isEmpty()) {
    failureShown_ = false;
    return;
  }
  // The base may lie in a folder given up: the next copy is whole.
  log_.lose();
  // Once until a copy succeeds again: never a message per keystroke.
  if (failureShown_) return;
  failureShown_ = true;
  host_.dialogs().showMessage(host_.hostWindow(), kCopyFailed.arg(error));
}

}  // namespace tagloom::recovery
