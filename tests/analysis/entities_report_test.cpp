/*
 * Checks two independent text functions with tables of cases: DecodeEntities on single-byte page
 * text, and parseTimeReport, which formats a count and a duration.
 */
#include <gtest/gtest.h>

#include "analysis/entities.h"
#include "analysis/report.h"
#include "page_bytes.h"

using namespace tagloom::analysis;
using tagloom::testing::cp;

// The order of replacement shows in the results: "&amp;lt;" becomes "&lt;" and stays, as lt is
// done before amp, while "&amp;nbsp;" becomes "&nbsp;" and then a blank, as nbsp is done after it.
TEST(DecodeEntities, ReplacesSixEntitiesInOrderWithoutRescanning) {
  struct Case {
    const char* name;
    std::string text, expected;
  } cases[] = {
      {"each entity", "&gt;&lt;&amp;&nbsp;&quot;&copy;", "><& \"\xA9"},
      {"capitals", "&GT;&Lt;&AMP;&NBSP;&QuOt;&COPY;", "><& \"\xA9"},
      {"lt and gt made by amp stay", "&amp;lt; &amp;gt;", "&lt; &gt;"},
      {"nbsp, quot and copy made by amp decode", "&amp;nbsp;|&amp;quot;|&amp;copy;", " |\"|\xA9"},
      {"no rescan of a replacement", "&amp;amp;", "&amp;"},
      {"others and unfinished ones stay", "&laquo; &amp &gt &", "&laquo; &amp &gt &"},
      {"text around kept", cp(u"а&lt;б&gt;в"), cp(u"а<б>в")},
      {"empty", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeEntities(c.text), c.expected) << c.name;
}

TEST(ReportParseTime, CountAndTimeWithLeadingZeros) {
  using std::chrono::milliseconds;
  // The third case is 3723004 ms: 3723 whole seconds make 01:02:03, and the remaining 4 ms are
  // padded to 004.
  struct Case {
    int count;
    milliseconds elapsed;
    const char* expected;
  } cases[] = {
      {12, milliseconds(47), "12 признаков обработано в течение: 00:00:00.047"},
      {0, milliseconds(0), "0 признаков обработано в течение: 00:00:00.000"},
      {123456, milliseconds(((1 * 60 + 2) * 60 + 3) * 1000 + 4),
       "123456 признаков обработано в течение: 01:02:03.004"},
      {1, milliseconds(59'999), "1 признаков обработано в течение: 00:00:59.999"},
  };
  for (const auto& c : cases) EXPECT_EQ(parseTimeReport(c.count, c.elapsed), c.expected);
}
