// A thread of its own for work that must not hold the window, one job at a time: a job
// handed in while another runs waits for it, and a later one replaces the waiting one, since
// only the newest input is worth a result. A job runs on the thread and returns what is to
// run back on the owner's thread with its result.
#pragma once

#include <QObject>
#include <QThreadPool>
#include <functional>
#include <optional>

namespace tagloom {

class JobThread : public QObject {
 public:
  using Finish = std::function<void()>;
  using Job = std::function<Finish()>;

  JobThread(const QString& name, QObject* parent);
  // Waits for the job under way: it must not outlive its caller's objects.
  ~JobThread() override;

  void run(Job job);
  // The job waiting, if any, never runs.
  void dropWaiting() { waiting_.reset(); }
  bool isRunning() const { return running_; }
  bool hasWaiting() const { return waiting_.has_value(); }

 private:
  void start(Job job);

  QThreadPool thread_;  // one thread, kept while jobs come
  bool running_ = false;
  std::optional<Job> waiting_;
};

}  // namespace tagloom
