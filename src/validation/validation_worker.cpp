/*
 * Runs validate() as a job on a JobThread and turns its outcome, problems or an Error's text, into
 * one checked() signal.
 */
#include "validation/validation_worker.h"

#include "base/errors.h"
#include "validation/validator.h"

namespace tagloom::validation {

ValidationWorker::ValidationWorker(QObject* parent)
    : QObject(parent), thread_(new JobThread("validation", this)) {}

void ValidationWorker::check(std::u16string text, quint64 generation) {
  thread_->run([this, text = std::move(text), generation]() -> JobThread::Finish {
    std::shared_ptr<const Problems> problems;
    QString failure;
    try {
      problems = std::make_shared<const Problems>(validate(text));
    } catch (const Error& e) {
      failure = QString::fromUtf8(e.what());
    }
    // After a failure the pointer is still null; an empty list takes its place, so receivers can
    // read it without a test.
    if (!problems) problems = std::make_shared<const Problems>();
    return [this, generation, problems, failure] { emit checked(generation, problems, failure); };
  });
}

}  // namespace tagloom::validation
