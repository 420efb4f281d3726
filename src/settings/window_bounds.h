// Where the main window may be put from the bounds Settings.ini stores: bounds from a
// monitor since removed or from a hand edit must not leave it out of reach.
#pragma once

#include <vector>

namespace tagloom::settings {

// A rectangle in pixels of the virtual desktop; right and bottom are exclusive.
struct Bounds {
  int left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const Bounds&, const Bounds&) = default;
};

// The strip at the top of a window that must stay on a screen so it can be grabbed and
// moved: the title bar's height, and how much of its width at the least.
constexpr int kTitleBarHeight = 30;
constexpr int kTitleBarGrip = 100;
// The smallest window worth restoring; a stored 0 × 0 would leave nothing to grab.
constexpr int kMinimumWidth = 320;
constexpr int kMinimumHeight = 240;

// The least size a window's own contents allow.
struct Size {
  int width = 0, height = 0;
};

// The bounds to give the window for `stored` (left and top of its frame, width and height
// of its inside, as the settings hold them), given the screens' available areas with the
// primary screen first and the least size the window takes. The size is kept between the
// minimum (kMinimum*, or the window's own when larger) and the screen's area. The
// position is kept while the title-bar strip is on one screen, at least kTitleBarGrip
// pixels of it (the whole width of a narrower window); otherwise the window is moved
// wholly onto the screen that shows most of it, or onto the primary screen when none does.
// No screens: only the size is corrected.
Bounds fitWindowBounds(Bounds stored, const std::vector<Bounds>& screens, Size least = {});

}  // namespace tagloom::settings
