#include "preview/snapshot_worker.h"

namespace tagloom::preview {

SnapshotWorker::SnapshotWorker(QObject* parent) : QObject(parent) {
  thread_.setMaxThreadCount(1);
  thread_.setObjectName("preview snapshot");
}

SnapshotWorker::~SnapshotWorker() { thread_.waitForDone(); }

void SnapshotWorker::take(PageText page, PageSnapshot shown) {
  Job job{std::move(page), std::move(shown), ++newest_};
  if (busy_) {
    waiting_ = std::move(job);
    return;
  }
  start(std::move(job));
}

void SnapshotWorker::forget() {
  waiting_.reset();
  ++newest_;
}

void SnapshotWorker::start(Job job) {
  busy_ = true;
  thread_.start([this, job = std::move(job)]() mutable {
    PageSnapshot page = snapshotOf(std::move(job.page));
    const bool same = page == job.shown;
    // The texts are let go of here, not on the window's thread.
    job.shown = {};
    // Back on the window's thread; the destructor waits for this job, so `this` lives.
    QMetaObject::invokeMethod(
        this,
        [this, number = job.number, page = std::move(page), same]() mutable {
          finished(number, std::move(page), same);
        },
        Qt::QueuedConnection);
  });
}

void SnapshotWorker::finished(quint64 number, PageSnapshot page, bool same) {
  busy_ = false;
  if (waiting_) {
    Job next = std::move(*waiting_);
    waiting_.reset();
    start(std::move(next));
  }
  if (number == newest_) emit taken(std::move(page), same);
}

}  // namespace tagloom::preview
