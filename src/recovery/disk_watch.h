// Notices that another program has changed, replaced or removed the page since the editor
// last read or wrote it: when the window becomes active again, and before a save writes
// over it. An unmodified document is read again (the caret stays on its line); a modified
// one asks first; a removed page is told of once and its text marked modified, so that
// Save writes it back.
#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "base/page_on_disk.h"

namespace tagloom {

class CommandHost;
class DocumentHost;
class Page;

namespace recovery {

class DiskWatch : public QObject {
  Q_OBJECT
 public:
  DiskWatch(CommandHost& host, DocumentHost& document, Page& page);

  // Looks at the current page on disk again and does what its state asks.
  void lookAgain();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void remember(const QString& path);
  void beforeWrite(const QString& path);
  void reread();

  CommandHost& host_;
  DocumentHost& document_;
  Page& page_;
  // The state of the page the user last chose to keep their own text over; asked again
  // only once the page changes again.
  std::optional<DiskState> declined_;
  bool looking_ = false;  // a question is open: a reactivation does not ask again
};

}  // namespace recovery
}  // namespace tagloom
