/*
 * Formats a match count and a duration as one line of UTF-8 text; a negative duration counts as
 * zero.
 */
#include "analysis/report.h"

#include <algorithm>
#include <cstdio>

namespace tagloom::analysis {

std::string parseTimeReport(int count, std::chrono::milliseconds elapsed) {
  long long ms = std::max<long long>(elapsed.count(), 0);
  // Hours are not wrapped at 24: 90,061,001 ms gives 25:01:01.001.
  int hours = static_cast<int>(ms / 3'600'000);
  int minutes = static_cast<int>(ms / 60'000 % 60);
  int seconds = static_cast<int>(ms / 1000 % 60);
  int millis = static_cast<int>(ms % 1000);
  char text[160];
  std::snprintf(text, sizeof text, "%d признаков обработано в течение: %.2d:%.2d:%.2d.%.3d", count,
                hours, minutes, seconds, millis);
  return text;
}

}  // namespace tagloom::analysis
