/*
 * Shortens the path only while painting, so the label's text stays whole, and reports sizes that
 * let a layout squeeze the panel.
 */
#include "app/path_panel.h"

#include <QPainter>

namespace tagloom {
namespace {

// Room for a few characters around the cut, so that a narrow panel still says something.
constexpr int kNarrowestCharacters = 8;

}  // namespace

PathPanel::PathPanel(int designedWidth, QWidget* parent)
    : QLabel(parent), designedWidth_(designedWidth) {
  // The maximum stops growth past the designed width, while Preferred still allows shrinking.
  setMaximumWidth(designedWidth);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize PathPanel::sizeHint() const { return {designedWidth_, QLabel::sizeHint().height()}; }

QSize PathPanel::minimumSizeHint() const {
  // QLabel's indent is -1 when unset, hence the floor of 0. With characters 7 pixels wide the text
  // part is 8 * 7 = 56.
  const int frame = 2 * frameWidth() + 2 * margin() + qMax(indent(), 0);
  return {frame + kNarrowestCharacters * fontMetrics().averageCharWidth(),
          QLabel::minimumSizeHint().height()};
}

void PathPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter);
  QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  if (indent() > 0) room.setLeft(room.left() + indent());
  painter.setPen(palette().color(foregroundRole()));
  painter.drawText(room, int(alignment()) | Qt::TextSingleLine,
                   fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width()));
}

}  // namespace tagloom
