// The scanner against its plain transcription, on pages built to make tags overlap, nest
// and stay open.
#include "scan_reference.h"

#include <gtest/gtest.h>

#include <random>

#include "page_bytes.h"

using namespace tagloom::analysis;
using tagloom::testing::cp;

namespace {

using tagloom::testing::Pair;
using tagloom::testing::referenceScan;
using tagloom::testing::scan;

// Pages made of pieces that open, close and quote tags in every order.
std::string randomPage(std::mt19937& random) {
  // The space and the quote are each listed twice, so they are drawn twice as often as any other
  // piece. Several pieces are halves, such as a=" or "<td", which leave a quote or a tag open
  // until some later piece happens to close it. Both letter cases and all three kinds of line
  // break are in the mix.
  static const std::vector<std::string> pieces = {"<td",
                                                  "<TD>",
                                                  "</td>",
                                                  "</TD>",
                                                  ">",
                                                  "<",
                                                  " ",
                                                  " ",
                                                  "\"",
                                                  "\"",
                                                  "=",
                                                  "x",
                                                  "a=\"",
                                                  "\r\n",
                                                  "\n",
                                                  "\r",
                                                  "<tr",
                                                  "<TR>",
                                                  "</tr>",
                                                  "<th",
                                                  "\t",
                                                  cp(u"Ж"),
                                                  cp(u"ж"),
                                                  "a>",
                                                  "href=http://",
                                                  "href=\"http://",
                                                  "\">",
                                                  "<TD  ",
                                                  " \"\" "};
  // The distribution includes both of its ends, so the upper one is the last index, not the size.
  std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
  // Zero is a possible length, so the empty page is tried too.
  std::uniform_int_distribution<int> length(0, 60);
  std::string page;
  for (int i = length(random); i > 0; --i) page += pieces[piece(random)];
  return page;
}

}  // namespace

TEST(ScanReference, TheScannerAgreesWithThePlainAlgorithmOnRandomPages) {
  // Two pairs of one set may share a name, as the URL pairs do, and their starts may overlap: in
  // the fifth set "<td" is also the beginning of "<td>". The second set opens on the very
  // character that closes ordinary tags.
  const std::vector<std::vector<Pair>> keySets = {
      {{"TD", "<TD>", "</TD>", 0}, {"TH", "<TH>", "</TH>", 0}, {"TR", "<TR>", "</TR>", 0}},
      {{"T", ">", "<", 0}},
      {{"TAG", "<", ">", 0}},
      {{"URL", "href=http://", ">", 0}, {"URL", "href=\"http://", "\">", 0}},
      {{"A", "<td>", "x", 1}, {"B", "<TD>", "", 2}, {"C", "<td", "\n", 3}, {"D", "a>", "<", 0}},
      {{cp(u"Ж"), cp(u"ж>"), cp(u"Ж"), 0}, {"E", "<tr>", ">", 5}},
  };
  // The seed is fixed, so a failing round comes up again when the test is repeated.
  std::mt19937 random(20240601);
  int compared = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string page = randomPage(random);
    for (const auto& keys : keySets) {
      auto expected = referenceScan(keys, page);
      auto actual = scan(keys, page);
      // Stops at the first difference, and prints the page because it exists nowhere but in this
      // run.
      ASSERT_EQ(actual, expected) << "page: " << page;
      compared += static_cast<int>(expected.size());
    }
  }
  // Two empty lists are equal as well, so 18000 comparisons (3000 pages by 6 key sets) could pass
  // without testing anything. This asks for enough real matches among them.
  EXPECT_GT(compared, 10000) << "the pages should give plenty of matches";
}

TEST(ScanReference, TagsThatShareTheirClosingBracketShareTheSplitting) {
  // Start tags that are never closed all run to the same ">": each sees the attribute
  // strings that follow it, including the unclosed tags after it.
  std::string page;
  // The three forms take turns: a quoted value with a space in it, a bare quoted string, and an
  // unquoted value followed by a line break. None of them contains a ">".
  for (int i = 0; i < 50; ++i)
    page += i % 3 == 0 ? "<td a=\"1 2\" " : i % 3 == 1 ? "<TD \"q\"" : "<td b=x\r\n";
  page += ">";
  std::vector<Pair> keys = {{"TD", "<TD>", "</TD>", 0}};
  auto expected = referenceScan(keys, page);
  ASSERT_EQ(expected.size(), 50u);
  // The first tag has only a="1 2" of its own. More than 60 strings can only come from the tags
  // after it, so the sharing is really exercised.
  EXPECT_GT(expected.front().attributes.size(), 60u);
  EXPECT_EQ(scan(keys, page), expected);
}
