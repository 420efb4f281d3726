/*
 * Checks the colouring of markup by comparing separate forms of it. Role strings written by hand
 * are held against both colourText and a plain walk over the characters, so the walk is tested
 * itself before the random test leans on it. The random test then compares the whole text with the
 * walk, and each line, coloured with the state carried from the line before, with its part of the
 * whole text.
 */
#include "highlight/colouring.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace tagloom::highlight;

namespace {

// The colouring as a character-by-character walk with the quote-just-opened flag and the
// current colour, the literal form of the rules; the engine must agree with it.
std::vector<Role> walkCharacterByCharacter(std::u16string_view text) {
  bool inMarkup = false, inQuote = false, justOpened = false;
  Role current = Role::Plain;
  std::vector<Role> roles;
  for (char16_t c : text) {
    if (c == u'<' || c == u'{') inMarkup = true;
    if (inMarkup && c == u'"') {
      if (!inQuote) {
        inQuote = true;
        justOpened = true;
      } else {
        inQuote = false;
      }
    }
    // The colour is picked after an opener has set inMarkup and before a closer clears it, so both
    // < and > count as markup. An opening quote matches no branch and keeps the colour before it,
    // which is markup; a closing quote has already cleared inQuote and is markup too. In <a
    // t="1<2"> only 1<2 is quoted.
    if (!inMarkup)
      current = Role::Plain;
    else if (!inQuote)
      current = Role::Markup;
    else if (!justOpened)
      current = Role::Quoted;
    roles.push_back(current);
    justOpened = false;
    // The quote flag is left as it is. In <A HREF="{Здесь}"><B> the } ends the markup inside the
    // quote, so the next " and > are plain and <B> comes out as QQQ.
    if (c == u'>' || c == u'}') inMarkup = false;
  }
  return roles;
}

// One letter per character: P plain, M markup, Q quoted.
std::string letters(const std::vector<Role>& roles) {
  std::string s;
  for (Role r : roles) s += r == Role::Plain ? 'P' : r == Role::Markup ? 'M' : 'Q';
  return s;
}

std::string repeat(char c, int n) { return std::string(std::size_t(n), c); }

}  // namespace

TEST(Colouring, RulesByExample) {
  struct Case {
    const char* name;
    std::u16string text;
    std::string roles;
  } cases[] = {
      {"worked example", u"<A HREF=\"Адрес\">Текст ссылки</A>",
       repeat('M', 9) + repeat('Q', 5) + "MM" + repeat('P', 12) + "MMMM"},
      {"empty", u"", ""},
      {"no markup, quotes are plain", u"say \"hi\" > x", repeat('P', 12)},
      {"braces open and close markup", u"a{b}c", "PMMMP"},
      {"any closer ends any opener", u"<b}x{i>y", "MMMPMMMP"},
      {"single quote is no quote", u"<a b='x'>", repeat('M', 9)},
      {"opener inside a quote changes nothing", u"<a t=\"1<2\">", "MMMMMMQQQMM"},
      {"no closer: markup to the end", u"a <b c", "PPMMMM"},
      {"line breaks change nothing", u"<a\nhref=\"x\ny\">z\n", "MMMMMMMMMQQQMMPP"},
      {"closer inside a quote keeps the quote open", u"<A HREF=\"{Здесь}\"><B>т</B><i a=\"v\">",
       repeat('M', 9) + repeat('Q', 7) + "PP" + "QQQ" + "P" + "QQQQ" + "QQQQQ" + "MMMQ"},
      {"catalogue snippet with quoted values",
       u"<FONT SIZE=\"+0\"><FONT COLOR=\"PURPLE\">{Введите}",
       repeat('M', 12) + "QQ" + "MM" + repeat('M', 13) + repeat('Q', 6) + "MM" + repeat('M', 9)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(letters(colourText(c.text)), c.roles) << c.name;
    EXPECT_EQ(letters(walkCharacterByCharacter(c.text)), c.roles) << c.name << " (walk)";
  }
}

TEST(Colouring, LineByLineWithCarriedStateEqualsTheWholeText) {
  // The fixed seed gives the same texts on each run, so the round printed by a failure can be
  // reproduced.
  std::mt19937 random(20240611);
  const std::u16string alphabet = u"<>{}\"' ab\nЖ";
  for (int round = 0; round < 2000; ++round) {
    std::u16string text;
    int length = int(random() % 60);
    for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];

    std::vector<Role> whole = colourText(text);
    ASSERT_EQ(letters(whole), letters(walkCharacterByCharacter(text))) << round;

    // Each line on its own, the state carried through its line break.
    State state;
    std::size_t lineStart = 0;
    // A text that ends in a line break gets one more pass with an empty line, and an empty text
    // gets one pass; both must yield no runs.
    for (;;) {
      std::size_t end = text.find(u'\n', lineStart);
      std::size_t lineEnd = end == std::u16string::npos ? text.size() : end;
      std::vector<tagloom::highlight::Run> runs;
      State before = state;
      state = colourLine(std::u16string_view(text).substr(lineStart, lineEnd - lineStart), before,
                         runs);
      // Runs cover the line in order, without gaps, adjacent runs differing in role.
      std::size_t covered = 0;
      for (std::size_t r = 0; r < runs.size(); ++r) {
        ASSERT_EQ(runs[r].start, covered) << round;
        ASSERT_GT(runs[r].length, 0u) << round;
        if (r > 0) {
          ASSERT_NE(runs[r].role, runs[r - 1].role) << round;
        }
        for (std::size_t k = 0; k < runs[r].length; ++k)
          ASSERT_EQ(runs[r].role, whole[lineStart + runs[r].start + k]) << round;
        covered += runs[r].length;
      }
      ASSERT_EQ(covered, lineEnd - lineStart) << round;
      if (end == std::u16string::npos) break;
      // The line break is not part of what colourLine gets, so its role has to come from the state
      // after the line: in "<a\nb>" it is markup.
      ASSERT_EQ(roleIn(state), whole[end]) << "line break, round " << round;
      lineStart = end + 1;
    }
  }
}

TEST(Colouring, StateTravelsAsAnInt) {
  for (int v = 0; v < 4; ++v) EXPECT_EQ(State::fromInt(v).toInt(), v);
  EXPECT_EQ(State{}.toInt(), 0) << "the start of a text";
}
