// Never losing work: the recovery copy of unsaved changes, the start-up offer of the
// copies earlier runs left, and the watch on the page for other programs' changes. Made by
// the composition root with the hosts and the editor; without a recovery folder (tests
// and benchmarks that do not look at copies) only the watch runs.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "base/rewrite_journal.h"

namespace tagloom {

class CommandHost;
class DocumentHost;
class Page;

namespace recovery {

class DiskWatch;
class RecoveryKeeper;

class Recovery : public QObject {
  Q_OBJECT
 public:
  // `mended`: the saves cut off in an earlier run that the start mended; the user is told
  // of them first, and the offer names the state they left their pages in.
  // `folders`: where copies go, the first that takes them (none: no copies).
  Recovery(CommandHost& host, DocumentHost& document, Page& page, QStringList folders,
           std::vector<journal::Mend> mended = {});
  ~Recovery() override;

  // Tells of the saves mended at the start, then offers the copies of earlier runs, once
  // the window and its first page are up (from the event loop).
  void offerSoon();
  // The user agreed to close the window: the unsaved changes are given up.
  void windowClosed();
  // The program is told to end (a signal): the copy is written at once and kept.
  void keepForNextStart();

  RecoveryKeeper* keeper() const { return keeper_.get(); }
  DiskWatch& watch() const { return *watch_; }

 private:
  CommandHost& host_;
  DocumentHost& document_;
  Page& page_;
  QStringList folders_;
  std::vector<journal::Mend> mended_;
  std::unique_ptr<RecoveryKeeper> keeper_;
  std::unique_ptr<DiskWatch> watch_;
};

}  // namespace recovery
}  // namespace tagloom
