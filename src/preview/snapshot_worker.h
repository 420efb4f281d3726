// Turns the side preview's page text into the bytes it serves off the window's thread (a
// large page's encoding took the window tens of milliseconds at every pause), one text at a
// time. A text handed in while another is under way waits for it; a later one replaces the
// waiting one, and only the newest text asked for comes back.
#pragma once

#include <QObject>

#include "base/job_thread.h"
#include "preview/page_snapshot.h"

namespace tagloom::preview {

class SnapshotWorker : public QObject {
  Q_OBJECT
 public:
  explicit SnapshotWorker(QObject* parent = nullptr);

  // Makes the bytes of `page`, and compares them with `shown`, the page the view has.
  void take(PageText page, PageSnapshot shown);
  // No result comes for what was handed in so far.
  void forget();
  // A text is under way or waiting.
  bool isBusy() const { return thread_->isRunning() || thread_->hasWaiting(); }

 signals:
  // On the window's thread, for the newest text handed in: its bytes, and whether they
  // are those of `shown`.
  void taken(PageSnapshot page, bool same);

 private:
  JobThread* thread_;   // a child: waits for the text under way when it goes
  quint64 newest_ = 0;  // the number of the newest text asked for
};

}  // namespace tagloom::preview
