// Today's date as the date command inserts it.
#pragma once

#include <string>

namespace tagloom::markup {

struct CalendarDate {
  int day = 1;    // 1..31
  int month = 1;  // 1..12
  int year = 1970;
};

// Today by the local clock (not universal time).
CalendarDate localToday();

// Day, month and full year without leading zeros, joined by dots, then one blank:
// 5 March 2008 gives "5.3.2008 ".
std::u16string dateText(const CalendarDate& date);

}  // namespace tagloom::markup
