// The report of an analysis run: how many matches, how long.
#pragma once

#include <chrono>
#include <string>

namespace tagloom::analysis {

// "<count> признаков обработано в течение: HH:MM:SS.mmm" (UTF-8): hours, minutes and
// seconds with at least two digits, milliseconds with at least three.
std::string parseTimeReport(int count, std::chrono::milliseconds elapsed);

}  // namespace tagloom::analysis
