// The case-blind search over the page as it is against the scanner's byte-by-byte one.
#include "analysis/folded_search.h"

#include <gtest/gtest.h>

#include <random>

#include "analysis/html_parser.h"
#include "page_bytes.h"

using namespace tagloom::analysis;
using tagloom::testing::cp;

TEST(CaselessPattern, FindsWhatTheByteByByteSearchFindsFromEveryStart) {
  // Patterns with a byte of one case only to skip to (a frequent one, a rare one, or
  // only that), and patterns of letters alone, Cyrillic and "Ё"/"ё" too.
  const std::vector<std::string> patterns = {
      "<td", "</TD>", "href=http://", "\">",      ">",      "\n",   "td",
      "Tr",  "x",     cp(u"ЁЖ"),      cp(u"жё>"), cp(u"Я"), "\x98", std::string("<\0d", 3)};
  // Every byte value appears, letters and the pattern bytes more often.
  std::string alphabet = "tTdDrRxX<>/\"=:hH\n\r" + cp(u"ЁёЖжЯя");
  for (int b = 0; b < 256; ++b) alphabet += static_cast<char>(b);
  std::mt19937 random(19);
  std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1), piece(0, 4);
  std::uniform_int_distribution<int> length(0, 40);
  int found = 0;
  for (int round = 0; round < 400; ++round) {
    std::string text;
    for (int i = length(random); i > 0; --i)
      text += piece(random) == 0 ? patterns[letter(random) % patterns.size()]
                                 : std::string(1, alphabet[letter(random)]);
    for (const std::string& p : patterns) {
      const CaselessPattern pattern(p);
      for (std::size_t from = 0; from <= text.size() + 1; ++from) {
        const std::int32_t plain =
            TJvHTMLParser::FindNoCase(p, text, static_cast<std::int32_t>(from) + 1);
        const std::size_t expected = plain == 0 ? CaselessPattern::npos : std::size_t(plain - 1);
        ASSERT_EQ(pattern.findIn(text, from), expected)
            << "pattern " << ::testing::PrintToString(p) << " from " << from << " in "
            << ::testing::PrintToString(text);
        found += expected != CaselessPattern::npos;
      }
    }
  }
  EXPECT_GT(found, 10000) << "the texts should hold plenty of occurrences";
  EXPECT_EQ(CaselessPattern("").findIn("abc", 0), CaselessPattern::npos);
}
