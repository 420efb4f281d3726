/*
 * Passes jobs between the owner's thread and a one-thread pool, with a queued call bringing each
 * result back. The running_ flag and the waiting job have no lock, so run must be called on the
 * owner's thread.
 */
#include "base/job_thread.h"

namespace tagloom {

JobThread::JobThread(const QString& name, QObject* parent) : QObject(parent) {
  thread_.setMaxThreadCount(1);
  thread_.setObjectName(name);
}

JobThread::~JobThread() { thread_.waitForDone(); }

void JobThread::run(Job job) {
  if (running_) {
    waiting_ = std::move(job);
    return;
  }
  start(std::move(job));
}

void JobThread::start(Job job) {
  running_ = true;
  thread_.start([this, job = std::move(job)] {
    Finish finish = job();
    // Back on the owner's thread; the destructor waits for this job, so `this` lives.
    QMetaObject::invokeMethod(
        this,
        [this, finish = std::move(finish)] {
          running_ = false;
          // Started before finish runs, so a job that finish hands in waits behind this one.
          if (waiting_) {
            Job next = std::move(*waiting_);
            waiting_.reset();
            start(std::move(next));
          }
          finish();
        },
        Qt::QueuedConnection);
  });
}

}  // namespace tagloom
