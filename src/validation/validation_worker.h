// Runs the validator off the window's thread, one page at a time. A page handed in while
// another is being checked waits for it; a later one replaces it, since only the newest
// text is worth a result.
#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <memory>
#include <optional>
#include <string>

#include "validation/problem.h"

namespace tagloom::validation {

class ValidationWorker : public QObject {
  Q_OBJECT
 public:
  explicit ValidationWorker(QObject* parent = nullptr);
  // Waits for a check under way: the checker must not outlive its caller's objects.
  ~ValidationWorker() override;

  // Checks `text`; `generation` comes back with its result, so the caller can tell a
  // result for a text that has changed since.
  void check(std::u16string text, quint64 generation);
  bool isBusy() const { return busy_; }

 signals:
  // On the window's thread: the problems of the text of `generation`, or the reason the
  // check failed (then `problems` is empty).
  void checked(quint64 generation, std::shared_ptr<const Problems> problems, QString failure);

 private:
  struct Job {
    std::u16string text;
    quint64 generation;
  };
  void start(Job job);
  void finished(quint64 generation, std::shared_ptr<const Problems> problems, QString failure);

  QThreadPool thread_;  // one thread, kept while checks come
  bool busy_ = false;
  std::optional<Job> waiting_;
};

}  // namespace tagloom::validation
