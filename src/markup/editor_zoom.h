// The zoom of the editor's text: Ctrl+wheel and the View commands make the editor's font a
// pixel larger or smaller per step; reset goes back to the size it had before zooming.
// Only the size changes, so a font chosen meanwhile keeps its family. Never stored.
#pragma once

#include <QObject>

namespace tagloom {

class SourceEditor;

class EditorZoom : public QObject {
  Q_OBJECT
 public:
  explicit EditorZoom(SourceEditor& editor);

  void zoomIn() { zoomBy(1); }
  void zoomOut() { zoomBy(-1); }
  void reset() { zoomBy(-steps_); }
  // Steps away from the chosen size; positive is larger.
  int steps() const { return steps_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void zoomBy(int steps);

  SourceEditor& editor_;
  int steps_ = 0;
  int wheel_ = 0;  // wheel angle not yet turned into steps, in eighths of a degree
};

}  // namespace tagloom
