/*
 * Reads the local calendar date and joins its numbers into the text that the date command inserts.
 */
#include "markup/date_text.h"

#include <ctime>

namespace tagloom::markup {

namespace {

std::u16string decimal(int n) {
  std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

CalendarDate localToday() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts months from 0 and years from 1900: March 2008 arrives as 2 and 108.
  return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

std::u16string dateText(const CalendarDate& date) {
  return decimal(date.day) + u"." + decimal(date.month) + u"." + decimal(date.year) + u" ";
}

}  // namespace tagloom::markup
