// Turns the side preview's page text into the bytes it serves off the window's thread (a
// large page's encoding took the window tens of milliseconds at every pause), one text at a
// time. A text handed in while another is under way waits for it; a later one replaces the
// waiting one, and only the newest text asked for comes back.
#pragma once

#include <QObject>
#include <QThreadPool>
#include <optional>

#include "preview/page_snapshot.h"

namespace tagloom::preview {

class SnapshotWorker : public QObject {
  Q_OBJECT
 public:
  explicit SnapshotWorker(QObject* parent = nullptr);
  // Waits for the text under way: its result must not outlive this object.
  ~SnapshotWorker() override;

  // Makes the bytes of `page`, and compares them with `shown`, the page the view has.
  void take(PageText page, PageSnapshot shown);
  // No result comes for what was handed in so far.
  void forget();
  // A text is under way or waiting.
  bool isBusy() const { return busy_ || waiting_.has_value(); }

 signals:
  // On the window's thread, for the newest text handed in: its bytes, and whether they
  // are those of `shown`.
  void taken(PageSnapshot page, bool same);

 private:
  struct Job {
    PageText page;
    PageSnapshot shown;
    quint64 number;
  };
  void start(Job job);
  void finished(quint64 number, PageSnapshot page, bool same);

  QThreadPool thread_;  // one thread, kept while texts come
  bool busy_ = false;
  std::optional<Job> waiting_;
  quint64 newest_ = 0;  // the number of the newest text asked for
};

}  // namespace tagloom::preview
