// Keeps a recovery copy of the document while it has unsaved changes: the text, the page
// it belongs to, its encoding, the caret and the time, in this run's own file of the
// recovery folder. A change starts a one-second timer; when it fires, the text is taken
// off the editor in slices between events (sliced_copy.h) and written by a thread of its
// own, so a copy follows the last change within a second or two, is written at most once
// a second, and never holds up typing. The copy goes when the
// document is saved or cleared and when the program ends normally; a program ended by a
// signal keeps it for the next start.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include "recovery/copy_writer.h"
#include "recovery/recovery_folder.h"
#include "recovery/recovery_record.h"
#include "recovery/sliced_copy.h"

namespace tagloom {

class CommandHost;
class DocumentHost;
class SourceEditor;

namespace recovery {

class RecoveryKeeper : public QObject {
  Q_OBJECT
 public:
  // How long after a change the copy is taken, and the least time between two copies.
  static constexpr int kDelayMs = 1000;

  RecoveryKeeper(CommandHost& host, DocumentHost& document, SourceEditor& Memo1,
                 const QString& folder);
  // Waits for a write under way; removes the copy unless it is to be kept.
  ~RecoveryKeeper() override;

  QString copyPath() const;
  // The copy is written now, on this thread, when there are unsaved changes. False when
  // it could not be written (the status bar says why).
  bool writeNow();
  // The copy stays when the program ends (it ends without the user's answer).
  void keepAtExit() { keep_ = true; }
  // Removes the copy (the user agreed to lose the changes, or they are saved).
  void drop();
  // What the timer runs: the text is taken off the editor and handed to the writer.
  void copyDue();
  // Returns once the copy handed to the writer is on disk.
  void waitForCopy() { writer_.finish(); }
  // A copy is being taken off the editor.
  bool copying() const { return text_.running(); }

 private:
  void textChanged();
  // The copy's fields other than the text, as they are now.
  Record fieldsNow() const;
  // Writes the copy; runs on the writer's thread or on this one. Returns the error text,
  // empty when written.
  QString write(const Record& fields, std::u16string_view text);
  void written(const QString& error);

  CommandHost& host_;
  DocumentHost& document_;
  SourceEditor& memo_;
  OwnCopy copy_;
  SlicedCopy text_;
  CopyWriter writer_;
  QTimer timer_;
  bool keep_ = false;
  bool failureShown_ = false;
};

}  // namespace recovery
}  // namespace tagloom
