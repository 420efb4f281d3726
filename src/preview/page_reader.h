// Reads the page for the side preview on the window's thread: its file and encoding at
// once, its text a stretch per turn of the event loop. A large page's text in one copy held
// the window for tens of milliseconds (most of it the fresh memory's page faults); in
// stretches, keys and paints go on between them. This is the one place the preview reads
// the page (its text, its encoding, its file).
#pragma once

#include <QObject>

#include "preview/page_snapshot.h"

namespace tagloom {
class DocumentHost;
class Page;
}  // namespace tagloom

namespace tagloom::preview {

class PageReader : public QObject {
  Q_OBJECT
 public:
  // Characters copied in one turn: a millisecond or so, page faults included.
  static constexpr int kStretch = 1 << 19;

  PageReader(Page& source, const DocumentHost& document, QObject* parent);

  // Reads the page from the start, the first stretch now; a read under way is dropped.
  // A page still being opened comes in whole first (the preview waits for its load).
  void start();
  // Drops a read under way: nothing comes of it.
  void cancel();
  bool isReading() const { return at_ >= 0; }

 signals:
  // The page as it was when the read started; a change of the text meanwhile drops it.
  void read(PageText page);

 private:
  void next();

  Page& source_;
  const DocumentHost& document_;
  PageText page_;
  int at_ = -1;  // where the next stretch starts; -1 while not reading
  int end_ = 0;  // the text's length
  quint64 turn_ = 0;  // tells the turns of an older read, whose call may still come
};

}  // namespace tagloom::preview
