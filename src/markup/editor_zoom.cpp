#include "markup/editor_zoom.h"

#include <QWheelEvent>
#include <algorithm>

#include "markup/source_editor.h"

namespace tagloom {
namespace {

constexpr int kSmallest = 6, kLargest = 72;  // pixel sizes zoom stays within
constexpr int kWheelStep = 120;              // one notch of a common wheel

}  // namespace

EditorZoom::EditorZoom(SourceEditor& editor) : QObject(&editor), editor_(editor) {
  // The viewport receives the wheel before the editor scrolls with it.
  editor.viewport()->installEventFilter(this);
}

void EditorZoom::zoomBy(int steps) {
  QFont font = editor_.font();
  const bool pixels = font.pixelSize() > 0;
  const int size = pixels ? font.pixelSize() : font.pointSize();
  const int zoomed = std::clamp(size + steps, kSmallest, kLargest);
  steps_ += zoomed - size;
  if (pixels)
    font.setPixelSize(zoomed);
  else
    font.setPointSize(zoomed);
  editor_.setFont(font);
}

bool EditorZoom::eventFilter(QObject* watched, QEvent* event) {
  if (watched != editor_.viewport() || event->type() != QEvent::Wheel) return false;
  const auto* wheel = static_cast<QWheelEvent*>(event);
  if (!(wheel->modifiers() & Qt::ControlModifier)) return false;
  wheel_ += wheel->angleDelta().y();
  const int steps = wheel_ / kWheelStep;
  wheel_ -= steps * kWheelStep;
  if (steps != 0) zoomBy(steps);
  return true;
}

}  // namespace tagloom
