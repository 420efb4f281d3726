/*
 * Stops the blinking by setting the application-wide flash time to 0 when a single-shot timer runs
 * out, and restores the saved time on input, a focus change or destruction. Both rest and wake
 * send the editor a focus-in event so that it takes up the changed time.
 */
#include "markup/caret_rest.h"

#include <QApplication>
#include <QFocusEvent>
#include <QAbstractScrollArea>

namespace tagloom {

CaretRest::CaretRest(QAbstractScrollArea* editor, int restAfterMs) : QObject(editor), editor_(editor) {
  timer_.setSingleShot(true);
  timer_.setInterval(restAfterMs);
  connect(&timer_, &QTimer::timeout, this, &CaretRest::rest);
  editor->installEventFilter(this);
  editor->viewport()->installEventFilter(this);
  timer_.start();
}

CaretRest::~CaretRest() {
  if (resting_) QApplication::setCursorFlashTime(flashTime_);
}

bool CaretRest::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::FocusIn:
    case QEvent::FocusOut:  // other controls blink with the program's time
      // The focus-in sent by retakeBlinkTime passes through this filter too; without the flag it
      // would end the rest just begun.
      if (!retaking_) wake();
      break;
    default:
      break;
  }
  return false;
}

void CaretRest::rest() {
  // Without focus the rest is skipped, and the next FocusIn starts the timer again.
  if (resting_ || !editor_->hasFocus() || QApplication::cursorFlashTime() <= 0) return;
  flashTime_ = QApplication::cursorFlashTime();
  QApplication::setCursorFlashTime(0);
  resting_ = true;
  retakeBlinkTime();
}

void CaretRest::wake() {
  timer_.start();
  if (!resting_) return;
  resting_ = false;
  QApplication::setCursorFlashTime(flashTime_);
  if (editor_->hasFocus()) retakeBlinkTime();
}

void CaretRest::retakeBlinkTime() {
  retaking_ = true;
  QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
  QCoreApplication::sendEvent(editor_, &focus);
  retaking_ = false;
}

}  // namespace tagloom
