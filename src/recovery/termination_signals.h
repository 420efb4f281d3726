// SIGTERM and SIGHUP (the session ends, the system shuts down, kill) reach the program as
// a call on its event loop: the handler only writes a byte to a pipe, which is all a
// signal handler may safely do, and a socket notifier reads it and calls `onSignal`.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace tagloom::recovery {

class TerminationSignals : public QObject {
  Q_OBJECT
 public:
  explicit TerminationSignals(std::function<void()> onSignal, QObject* parent = nullptr);
  ~TerminationSignals() override;  // the signals' default actions come back

 private:
  std::function<void()> onSignal_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tagloom::recovery
