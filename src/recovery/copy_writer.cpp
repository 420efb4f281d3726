/*
 * Passes jobs to the thread through a single slot, waiting_, guarded by mutex_. One condition
 * variable serves both the thread waiting for work and finish waiting for idleness, hence
 * notify_all throughout.
 */
#include "recovery/copy_writer.h"

namespace tagloom::recovery {

CopyWriter::~CopyWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    waiting_.reset();
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void CopyWriter::post(Job job) {
  {
    std::lock_guard lock(mutex_);
    waiting_ = std::move(job);
    // Started with the first job, so a program that never writes a copy has no thread.
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  changed_.notify_all();
}

void CopyWriter::finish() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !running_ && !waiting_.has_value(); });
}

bool CopyWriter::busy() const {
  std::lock_guard lock(mutex_);
  return running_ || waiting_.has_value();
}

void CopyWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || waiting_.has_value(); });
    // Tested before the slot is read, because the destructor empties it.
    if (stopping_) return;
    Job job = std::move(*waiting_);
    waiting_.reset();
    running_ = true;
    // Unlocked while the job runs, so post and busy need not wait for it; running_ keeps finish
    // waiting.
    lock.unlock();
    job();
    lock.lock();
    running_ = false;
    changed_.notify_all();
  }
}

}  // namespace tagloom::recovery
