/*
 * Corrects stored window bounds in a fixed order: raise the size to the minimum, choose a screen,
 * cut the size to that screen, then move the window only if no screen held enough of its title
 * bar. The search thus works with the uncut size, and the move, whose limits depend on the final
 * size, comes last.
 */
#include "settings/window_bounds.h"

#include <algorithm>
#include <cstdint>

namespace tagloom::settings {
namespace {

// Stored values may be anything a hand put there: sums are made in 64 bits.
using Wide = std::int64_t;

// Ends are exclusive, so ranges that merely touch share 0; the outer max turns the negative result
// of separate ranges into 0.
Wide overlap(Wide a0, Wide a1, Wide b0, Wide b1) {
  return std::max<Wide>(0, std::min(a1, b1) - std::max(a0, b0));
}

Wide sharedArea(const Bounds& s, Wide left, Wide top, Wide width, Wide height) {
  return overlap(left, left + width, s.left, Wide(s.left) + s.width) *
         overlap(top, top + height, s.top, Wide(s.top) + s.height);
}

}  // namespace

Bounds fitWindowBounds(Bounds stored, const std::vector<Bounds>& screens, Size least) {
  Bounds b = stored;
  b.width = std::max({b.width, kMinimumWidth, least.width});
  b.height = std::max({b.height, kMinimumHeight, least.height});
  if (screens.empty()) return b;

  // The screen that holds the title-bar strip, when one does.
  const Bounds* holder = nullptr;
  for (const Bounds& s : screens) {
    const bool stripInside =
        b.top >= s.top && Wide(b.top) + kTitleBarHeight <= Wide(s.top) + s.height;
    const Wide shown = overlap(b.left, Wide(b.left) + b.width, s.left, Wide(s.left) + s.width);
    if (stripInside && shown >= std::min(b.width, kTitleBarGrip)) {
      holder = &s;
      break;
    }
  }
  const Bounds* screen = holder;
  if (!screen) {
    screen = &screens.front();
    Wide most = 0;
    for (const Bounds& s : screens) {
      Wide area = sharedArea(s, b.left, b.top, b.width, Wide(b.height) + kTitleBarHeight);
      // Strictly greater: on a tie the earlier screen stays.
      if (area > most) most = area, screen = &s;
    }
  }
  // No bigger than the screen, the title bar included.
  b.width = std::min(b.width, screen->width);
  b.height = std::max(1, std::min(b.height, screen->height - kTitleBarHeight));
  if (!holder) {
    // For a 1000 × 700 window on a 1920 × 1080 screen at 0, 0 the limits are 920 and 350.
    const Wide right = Wide(screen->left) + screen->width - b.width;
    const Wide bottom = Wide(screen->top) + screen->height - b.height - kTitleBarHeight;
    b.left = int(std::clamp<Wide>(b.left, screen->left, std::max<Wide>(screen->left, right)));
    // On a screen under 31 pixels high `bottom` lies above the screen's top; std::clamp needs
    // ordered limits, hence the inner max.
    b.top = int(std::clamp<Wide>(b.top, screen->top, std::max<Wide>(screen->top, bottom)));
  }
  return b;
}

}  // namespace tagloom::settings
