// The main window's bounds between Settings.ini and the screens there are now.
#pragma once

class QWidget;

namespace tagloom::settings {

struct Settings;

// Gives the window the stored bounds, fitted to the screens' available areas
// (window_bounds.h): left edge, width, top edge and height, in that order.
void placeWindow(QWidget& window, const Settings& stored);

// The bounds to store for the window: where it is and how large, or, while it is
// maximized, minimized or full screen, where it goes back to.
void storeWindowBounds(const QWidget& window, Settings& s);

}  // namespace tagloom::settings
