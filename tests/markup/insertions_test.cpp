// Colour values, the date text and the edits of the clock and dialog commands.
#include "markup/insertions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>

#include "markup/text_buffer.h"

using namespace tagloom::markup;

TEST(ColorToHtml, GivesRedGreenBlueAsLowercaseHexPairs) {
  struct Case {
    ColorValue color;
    std::u16string html;
  } cases[] = {
      {255, u"#ff0000"},         // pure red: the low byte
      {0x00ff00, u"#00ff00"},    // pure green
      {16711680, u"#0000ff"},    // pure blue: the third byte
      {0, u"#000000"},           // black
      {0x563412, u"#123456"},    // red 18, green 52, blue 86
      {0xffffff, u"#ffffff"},    // white
      {32768, u"#008000"},       // green at half intensity
      {0x0a0b0c, u"#0c0b0a"},    // single-digit bytes keep their leading zero
      {0x20000000, u"#000000"},  // the top byte is no colour
  };
  for (const auto& c : cases) EXPECT_EQ(ColorToHtml(c.color), c.html) << c.color;
}

TEST(DateText, DayMonthYearWithoutLeadingZerosAndOneBlank) {
  EXPECT_EQ(dateText({5, 3, 2008}), u"5.3.2008 ");
  EXPECT_EQ(dateText({12, 11, 2010}), u"12.11.2010 ");
  EXPECT_EQ(dateText({1, 1, 2009}), u"1.1.2009 ");
  EXPECT_EQ(dateText({31, 12, 1999}), u"31.12.1999 ");
}

TEST(DateText, LocalTodayReadsTheLocalCalendar) {
  // The same date as the C library formats it from local time.
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char formatted[32];
  std::strftime(formatted, sizeof formatted, "%d %m %Y", &local);
  CalendarDate today = localToday();
  char mine[32];
  std::snprintf(mine, sizeof mine, "%02d %02d %04d", today.day, today.month, today.year);
  EXPECT_STREQ(mine, formatted);
}

TEST(Insertions, EachReplacesTheSelectionInOneEdit) {
  struct Case {
    const char* name;
    void (*run)(Editor&);
    std::u16string selected;
    std::u16string result;
  } cases[] = {
      {"date",
       [](Editor& e) {
         InsertDate(e, {5, 3, 2008});
       },
       u"old", u"5.3.2008 "},
      {"colour value", [](Editor& e) { InsertColorValue(e, 0x563412); }, u"old", u"#123456"},
      {"coloured text", [](Editor& e) { InsertColoredText(e, 255); }, u"мир 😀",
       u"<FONT COLOR=#ff0000>мир 😀</FONT>"},
      {"coloured text, nothing selected", [](Editor& e) { InsertColoredText(e, 0); }, u"",
       u"<FONT COLOR=#000000></FONT>"},
      {"file path", [](Editor& e) { InsertFilePath(e, u"/home/u/страница 1.htm"); }, u"",
       u"/home/u/страница 1.htm"},
  };
  for (const auto& c : cases) {
    TextBuffer buffer(u"[" + c.selected + u"]");
    buffer.select(1, c.selected.size());
    c.run(buffer);
    EXPECT_EQ(buffer.text(), u"[" + c.result + u"]") << c.name;
    EXPECT_EQ(buffer.selStart(), 1 + c.result.size()) << c.name;
    EXPECT_EQ(buffer.edits(), 1) << c.name;
  }
}
