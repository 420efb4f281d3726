#include "settings/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "settings/settings_file.h"
#include "settings/window_bounds.h"

namespace tagloom::settings {

void placeWindow(QWidget& window, const Settings& stored) {
  std::vector<Bounds> screens;
  QList<QScreen*> all = QGuiApplication::screens();
  all.removeOne(QGuiApplication::primaryScreen());
  all.prepend(QGuiApplication::primaryScreen());
  for (QScreen* screen : all) {
    if (!screen) continue;
    const QRect area = screen->availableGeometry();
    screens.push_back({area.x(), area.y(), area.width(), area.height()});
  }
  // The layout's own minimum: the window would not take a smaller size anyway.
  const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
  const Bounds b = fitWindowBounds({stored.left, stored.top, stored.width, stored.height}, screens,
                                   {least.width(), least.height()});
  window.move(b.left, window.y());
  window.resize(b.width, window.height());
  window.move(window.x(), b.top);
  window.resize(window.width(), b.height);
}

void storeWindowBounds(const QWidget& window, Settings& s) {
  QRect inside = window.geometry();
  if (window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
    inside = window.normalGeometry();
  // Left and top are the frame's, as move() takes them; width and height the inside's.
  const QPoint frame = window.geometry().topLeft() - window.pos();
  s.left = inside.x() - frame.x();
  s.top = inside.y() - frame.y();
  s.width = inside.width();
  s.height = inside.height();
}

}  // namespace tagloom::settings
