// After a while without input the editor's caret stops blinking and stays shown, as on
// desktop editors: a window nobody uses then wakes nobody, ten times a second or twice.
// A key, a click or the wheel in the editor starts the blinking again.
#pragma once

#include <QObject>
#include <QTimer>

class QAbstractScrollArea;

namespace tagloom {

class CaretRest : public QObject {
  Q_OBJECT
 public:
  explicit CaretRest(QAbstractScrollArea* editor, int restAfterMs = 10000);
  ~CaretRest() override;
  bool resting() const { return resting_; }
  // The quiet time before the next rest is running.
  bool waiting() const { return timer_.isActive(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rest();
  void wake();
  // The editor's caret takes the program's blink time again, as when it gets the focus.
  void retakeBlinkTime();

  QAbstractScrollArea* editor_;
  QTimer timer_;
  int flashTime_ = 0;  // the program's blink time while resting
  bool resting_ = false;
  bool retaking_ = false;
};

}  // namespace tagloom
