// The status bar's file panel: as wide as it was designed where there is room, the first to
// give room up when the window is narrower, its path then cut in the middle (the file name
// at the end stays). text() is always the whole path.
#pragma once

#include <QLabel>

namespace tagloom {

class PathPanel : public QLabel {
  Q_OBJECT
 public:
  explicit PathPanel(int designedWidth, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int designedWidth_;
};

}  // namespace tagloom
