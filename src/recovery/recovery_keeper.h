// Keeps a recovery copy of the document while it has unsaved changes: the text, the page
// it belongs to, its encoding, the caret and the time, in this run's own file of the
// recovery folder. A change starts a one-second timer; when it fires, the copy is taken and
// written by a thread of its own, so a copy follows the last change within a second or
// two, is written at most once a second, and never holds up typing.
//
// A copy costs what changed, not the page: every change of the text goes into an edit
// log (edit_log.h) over a base, the page as it was read or saved (while the page on disk
// keeps its size and time) or a full copy of the text this run wrote earlier; a copy is
// the base's identity, the pieces and the new text. Only without a base (a new page, a
// text put in whole, a page changed on disk) or once the new text grows large is the whole
// text copied: off the editor in slices between events (sliced_copy.h), a small one at
// once; that full copy is then the base of the copies after it.
//
// The copy goes when the document is saved or cleared and when the program ends
// normally; a program ended by a signal keeps it for the next start. When no folder
// takes it, the user is told once, in a message box.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "recovery/copy_writer.h"
#include "recovery/edit_log.h"
#include "base/page_on_disk.h"
#include "recovery/recovery_folder.h"
#include "recovery/recovery_record.h"
#include "recovery/sliced_copy.h"

namespace tagloom {

class CommandHost;
class DocumentHost;
class Page;

namespace recovery {

class RecoveryKeeper : public QObject {
  Q_OBJECT
 public:
  // How long after a change the copy is taken, and the least time between two copies.
  static constexpr int kDelayMs = 1000;
  // The most new text a copy holds beside a base, in units, and the most pieces; past
  // either the whole text is copied and becomes the new base. A text this short is always
  // copied whole, at once.
  static constexpr std::size_t kMaxNewUnits = std::size_t(1) << 18;
  static constexpr std::size_t kMaxPieces = std::size_t(1) << 12;

  // `folders`: where the copy may go, in order of preference; the first that takes it.
  RecoveryKeeper(CommandHost& host, DocumentHost& document, Page& page,
                 const QStringList& folders);
  // Waits for a write under way; removes the copy unless it is to be kept.
  ~RecoveryKeeper() override;

  QString copyPath() const;
  // The copy is written now, on this thread, when there are unsaved changes. False when
  // it could not be written (the user is told why).
  bool writeNow();
  // The copy stays when the program ends (it ends without the user's answer).
  void keepAtExit() { keep_ = true; }
  // Removes the copy (the user agreed to lose the changes, or they are saved).
  void drop();
  // What the timer runs: the copy is taken and handed to the writer.
  void copyDue();
  // Returns once the copy handed to the writer is on disk.
  void waitForCopy() { writer_.finish(); }
  // A full copy is being taken off the editor.
  bool copying() const { return text_.running(); }

  // The editor's text is now what the file at `path` holds, as `state` describes it (read,
  // saved, read again): the file is the base of the copies from here on.
  void textIsFile(const QString& path, const DiskState& state);
  // The editor's text is no file's (a copy restored into it): the next copy is whole.
  void textIsNoFile() { log_.lose(); }
  const EditLog& editLog() const { return log_; }

 private:
  void textChanged();
  void contentsChanged(int position, int removed, int added);
  // A copy of base and pieces will do: there is a base, still as it was, and little new.
  bool smallCopyWillDo() const;
  // The new pieces' text, read off the editor in order.
  std::u16string newText() const;
  // The copy's fields other than the text, as they are now.
  Record fieldsNow() const;
  // Writes a copy; runs on the writer's thread or on this one. Returns the error text,
  // empty when written.
  QString write(const std::string& bytes, const std::string& baseInUse);
  // Writes the whole text as a file of its own, then a copy built on it.
  QString writeWhole(const Record& fields, const std::u16string& text, Base& base);
  void written(const QString& error);

  CommandHost& host_;
  DocumentHost& document_;
  Page& page_;
  OwnCopy copy_;
  SlicedCopy text_;
  CopyWriter writer_;
  QTimer timer_;
  EditLog log_;
  Base base_;                  // what log_ is over
  std::int64_t baseTime_ = 0;  // the page's modification time, for a base of kind Page
  bool basePending_ = false;   // a full copy that is to be the base is being written
  bool keep_ = false;
  bool failureShown_ = false;
};

}  // namespace recovery
}  // namespace tagloom
