#include "highlight/line_look.h"

#include <gtest/gtest.h>

#include <string>

using namespace tagloom::highlight;

namespace {

// One letter per character: the slot's digit, '_' over it when underlined ("1_" style is
// too wide, so an underlined slot 0 is '_' and an underlined slot n is the letter a+n).
std::string drawn(const std::vector<LookRun>& runs, std::size_t size) {
  std::string out(size, '.');
  for (const LookRun& r : runs)
    for (std::size_t i = r.start; i < r.start + r.length; ++i)
      out[i] = r.underline ? char('_' + (r.slot ? 'a' - '_' + r.slot : 0)) : char('0' + r.slot);
  return out;
}

}  // namespace

TEST(LineLook, LinksCutAndMergeTheColourRuns) {
  struct Case {
    const char* name;
    std::vector<LookRun> colours;
    std::vector<Link> links;
    std::string expected;
    std::size_t runs;
  } cases[] = {
      {"slot 0 without a link gets no run", {{0, 2, 0}, {2, 3, 1}}, {}, "..111", 1},
      {"a link inside one run", {{0, 8, 2}}, {{2, 3}}, "22ccc222", 3},
      {"a link over two runs and a gap", {{0, 2, 1}, {4, 2, 2}}, {{1, 6}}, "1b__cc_.", 5},
      {"a link after the last run", {{0, 1, 3}}, {{3, 2}}, "3..__", 2},
      {"neighbours alike merge", {{0, 2, 1}, {2, 2, 1}}, {}, "1111", 1},
  };
  for (const Case& c : cases) {
    std::vector<LookRun> runs = lineLook(c.colours, c.links);
    EXPECT_EQ(drawn(runs, c.expected.size()), c.expected) << c.name;
    EXPECT_EQ(runs.size(), c.runs) << c.name;
  }
}

TEST(LineLook, RolesOfOneSlotMakeOneRun) {
  // Markup and quoted in one colour: the tag is one run, the text after it another.
  std::vector<LookRun> runs = colourRuns(u"<a href=\"x\">t", State{}, {1, 2, 2});
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], (LookRun{0, 12, 2, false}));
  EXPECT_EQ(runs[1], (LookRun{12, 1, 1, false}));
  std::vector<LookRun> slots = slotRuns(std::vector<std::uint8_t>{0, 0, 3, 3, 1});
  EXPECT_EQ(drawn(lineLook(slots, {}), 5), "..331");
}

TEST(LineLook, StateAfterALineIsTheColouringsState) {
  for (std::u16string line : {u"", u"<a", u"<a \"b", u"\"<x>", u"{\"}\"}", u"a>b<c\"d\"e>"}) {
    for (int in = 0; in < 4; ++in) {
      std::vector<tagloom::highlight::Run> runs;
      EXPECT_EQ(stateAfter(line, State::fromInt(in)), colourLine(line, State::fromInt(in), runs))
          << std::string(line.begin(), line.end()) << " from " << in;
    }
  }
}
