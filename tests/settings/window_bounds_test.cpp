/*
 * Checks how fitWindowBounds brings a stored window position back onto the screens that exist now.
 * Each table row gives stored bounds, a list of screens and perhaps a least size, and both result
 * and expectation pass through show, so a failure prints readable rectangles.
 */
#include "settings/window_bounds.h"

#include <gtest/gtest.h>

#include <climits>

using namespace tagloom::settings;

namespace {

std::string show(const Bounds& b) {
  return std::to_string(b.left) + "," + std::to_string(b.top) + " " + std::to_string(b.width) +
         "x" + std::to_string(b.height);
}

// A desk of two monitors: a 1920 × 1080 primary with a panel of 40 pixels at the bottom,
// and a 1280 × 1024 one to its left.
const Bounds kPrimary{0, 0, 1920, 1040};
const Bounds kLeft{-1280, 0, 1280, 1024};

}  // namespace

TEST(WindowBounds, StoredBoundsAreKeptOnScreenWithASaneSize) {
  struct Case {
    const char* name;
    Bounds stored;
    std::vector<Bounds> screens;
    Bounds fitted;
    // Rows that leave this out still get at least 320 × 240. The last row raises the limit to 691
    // × 307, which puts its top at 1040 - 307 - 30 = 703.
    Size least = {};
  } cases[] = {
      {"the defaults", {262, 234, 756, 555}, {kPrimary}, {262, 234, 756, 555}},
      {"on the second monitor", {-1000, 100, 800, 600}, {kPrimary, kLeft}, {-1000, 100, 800, 600}},
      {"spanning both monitors", {-300, 10, 800, 600}, {kPrimary, kLeft}, {-300, 10, 800, 600}},
      {"half off the right edge, title bar in reach",
       {1700, 500, 800, 600},
       {kPrimary},
       {1700, 500, 800, 600}},
      // The monitor it was on is gone: onto the one that is left.
      {"a removed monitor", {-1000, 100, 800, 600}, {kPrimary}, {0, 100, 800, 600}},
      {"far left", {-5000, 234, 756, 555}, {kPrimary}, {0, 234, 756, 555}},
      {"far below", {262, 99999, 756, 555}, {kPrimary}, {262, 1040 - 555 - 30, 756, 555}},
      {"title bar above the screen", {262, -10, 756, 555}, {kPrimary}, {262, 0, 756, 555}},
      {"title bar under the panel", {262, 1030, 756, 555}, {kPrimary}, {262, 455, 756, 555}},
      {"only a sliver of the title bar", {1870, 300, 756, 555}, {kPrimary}, {1164, 300, 756, 555}},
      {"no size at all", {262, 234, 0, 0}, {kPrimary}, {262, 234, 320, 240}},
      {"negative size", {262, 234, -50, -9}, {kPrimary}, {262, 234, 320, 240}},
      {"larger than the screen", {0, 0, 5000, 4000}, {kPrimary}, {0, 0, 1920, 1010}},
      {"everything at the limit",
       {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
       {kPrimary},
       {0, 0, 1920, 1010}},
      {"everything at the other limit",
       {INT_MIN, INT_MIN, INT_MIN, INT_MIN},
       {kPrimary, kLeft},
       {0, 0, 320, 240}},
      {"off screen goes to the screen showing most of it",
       {-1400, 1000, 600, 400},
       {kPrimary, kLeft},
       {-1280, 594, 600, 400}},
      {"no screens: only the size", {-5000, 99999, 0, 0}, {}, {-5000, 99999, 320, 240}},
      // A window that cannot be made smaller than its contents is fitted at that size.
      {"below the window's own minimum",
       {262, 99999, 0, 0},
       {kPrimary},
       {262, 1040 - 307 - 30, 691, 307},
       {691, 307}},
  };
  // A window is moved only when too little of its title bar can be reached: left 1700 shows 220
  // pixels and stays, left 1870 shows 50 and becomes 1920 - 756 = 1164. A window pushed up from
  // below keeps 30 pixels free under it, so the top is 1040 - 555 - 30 = 455. The rows with
  // INT_MAX and INT_MIN guard the sums of position and size against overflow.
  for (const Case& c : cases)
    EXPECT_EQ(show(fitWindowBounds(c.stored, c.screens, c.least)), show(c.fitted)) << c.name;
}
