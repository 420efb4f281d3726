/*
 * Encodes and compares on a JobThread, then hands back a finishing step that emits the result only
 * if its number is still the newest.
 */
#include "preview/snapshot_worker.h"

namespace tagloom::preview {

SnapshotWorker::SnapshotWorker(QObject* parent)
    : QObject(parent), thread_(new JobThread("preview snapshot", this)) {}

void SnapshotWorker::take(PageText page, PageSnapshot shown) {
  thread_->run([this, page = std::move(page), shown = std::move(shown),
                number = ++newest_]() mutable -> JobThread::Finish {
    PageSnapshot bytes = snapshotOf(std::move(page));
    const bool same = bytes == shown;
    // The texts are let go of here, not on the window's thread.
    shown = {};
    return [this, number, bytes = std::move(bytes), same]() mutable {
      if (number == newest_) emit taken(std::move(bytes), same);
    };
  });
}

// The raised number no longer matches the one a running job carries, so its finishing step emits
// nothing.
void SnapshotWorker::forget() {
  thread_->dropWaiting();
  ++newest_;
}

}  // namespace tagloom::preview
