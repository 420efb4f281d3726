// Runs the validator off the window's thread, one page at a time. A page handed in while
// another is being checked waits for it; a later one replaces it, since only the newest
// text is worth a result.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <string>

#include "base/job_thread.h"
#include "validation/problem.h"

namespace tagloom::validation {

class ValidationWorker : public QObject {
  Q_OBJECT
 public:
  explicit ValidationWorker(QObject* parent = nullptr);

  // Checks `text`; `generation` comes back with its result, so the caller can tell a
  // result for a text that has changed since.
  void check(std::u16string text, quint64 generation);
  bool isBusy() const { return thread_->isRunning(); }

 signals:
  // On the window's thread: the problems of the text of `generation`, or the reason the
  // check failed (then `problems` is empty).
  void checked(quint64 generation, std::shared_ptr<const Problems> problems, QString failure);

 private:
  JobThread* thread_;  // a child: waits for a check under way when it goes
};

}  // namespace tagloom::validation
