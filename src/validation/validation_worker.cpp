#include "validation/validation_worker.h"

#include "base/errors.h"
#include "validation/validator.h"

namespace tagloom::validation {

ValidationWorker::ValidationWorker(QObject* parent) : QObject(parent) {
  thread_.setMaxThreadCount(1);
  thread_.setObjectName("validation");
}

ValidationWorker::~ValidationWorker() { thread_.waitForDone(); }

void ValidationWorker::check(std::u16string text, quint64 generation) {
  Job job{std::move(text), generation};
  if (busy_) {
    waiting_ = std::move(job);
    return;
  }
  start(std::move(job));
}

void ValidationWorker::start(Job job) {
  busy_ = true;
  thread_.start([this, job = std::move(job)] {
    std::shared_ptr<const Problems> problems;
    QString failure;
    try {
      problems = std::make_shared<const Problems>(validate(job.text));
    } catch (const Error& e) {
      failure = QString::fromUtf8(e.what());
    }
    if (!problems) problems = std::make_shared<const Problems>();
    // Back on the window's thread; the destructor waits for this job, so `this` lives.
    QMetaObject::invokeMethod(
        this,
        [this, generation = job.generation, problems, failure] {
          finished(generation, problems, failure);
        },
        Qt::QueuedConnection);
  });
}

void ValidationWorker::finished(quint64 generation, std::shared_ptr<const Problems> problems,
                                QString failure) {
  busy_ = false;
  if (waiting_) {
    Job next = std::move(*waiting_);
    waiting_.reset();
    start(std::move(next));
  }
  emit checked(generation, std::move(problems), failure);
}

}  // namespace tagloom::validation
