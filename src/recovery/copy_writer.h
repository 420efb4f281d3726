// One thread that writes the recovery copy away from the user-interface thread. It runs
// one job at a time; a job handed in while another runs waits, and a newer one replaces
// it (only the latest text is worth writing). A job must not throw.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace tagloom::recovery {

class CopyWriter {
 public:
  using Job = std::function<void()>;
  CopyWriter() = default;
  ~CopyWriter();  // lets the running job finish, drops the waiting one
  CopyWriter(const CopyWriter&) = delete;
  CopyWriter& operator=(const CopyWriter&) = delete;

  void post(Job job);
  // Returns once every job handed in has run.
  void finish();
  bool busy() const;

 private:
  void run();

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Job> waiting_;
  bool running_ = false, stopping_ = false;
  std::thread thread_;
};

}  // namespace tagloom::recovery
