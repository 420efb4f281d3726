/*
 * Checks how links are found in a line of text. The first test fixes what findLinks returns, by
 * hand-written examples; the last one then takes findLinks over the whole line as the reference
 * for linkAround and linksAround, which are asked about a single position or a stretch. Positions
 * are offsets in UTF-16 units from the start of the line.
 */
#include "highlight/links.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>

using namespace tagloom::highlight;

namespace {

// The texts of the links found in a line.
std::vector<std::u16string> linkTexts(std::u16string_view line) {
  std::vector<std::u16string> texts;
  for (const Link& l : findLinks(line)) texts.emplace_back(line.substr(l.start, l.length));
  return texts;
}

using Texts = std::vector<std::u16string>;

}  // namespace

TEST(Links, FoundByPrefixAndCutWhereAnAddressEnds) {
  struct Case {
    const char* name;
    std::u16string line;
    Texts links;
  } cases[] = {
      {"the five prefixes",
       u"http://a.ru https://b.ru/x ftp://c.ru www.d.ru mailto:e@f.ru",
       {u"http://a.ru", u"https://b.ru/x", u"ftp://c.ru", u"www.d.ru", u"mailto:e@f.ru"}},
      {"any letter case", u"HTTP://A.RU WwW.b.ru", {u"HTTP://A.RU", u"WwW.b.ru"}},
      {"in a quoted attribute",
       u"<A HREF=\"http://x.ru/p?a=1&b=2\">x</A>",
       {u"http://x.ru/p?a=1&b=2"}},
      {"ends at markup", u"<p>www.x.ru</p>", {u"www.x.ru"}},
      {"sentence punctuation is no part",
       u"See http://x.ru/a. Or (www.y.ru), ok?",
       {u"http://x.ru/a", u"www.y.ru"}},
      {"balanced parentheses stay", u"http://x.ru/wiki/A_(b)", {u"http://x.ru/wiki/A_(b)"}},
      {"only the unbalanced closers go",
       u"(http://x.ru/A_(b))). www.y.ru/((c)))!",
       {u"http://x.ru/A_(b)", u"www.y.ru/((c))"}},
      {"punctuation between closers", u"http://x.ru/(a).);)", {u"http://x.ru/(a)"}},
      {"many closers after a link", u"http://x" + std::u16string(100000, u')'), {u"http://x"}},
      {"many closers, one opened", u"http://x(" + std::u16string(100000, u')'), {u"http://x()"}},
      {"Cyrillic path", u"http://пример.рф/страница", {u"http://пример.рф/страница"}},
      {"a prefix alone is no link", u"http:// www. mailto:", {}},
      {"inside a word is no link", u"xhttp://a.ru awww.b.ru e.www.c.ru", {}},
      {"other schemes are no links", u"file:///etc/passwd javascript:alert(1) news:x", {}},
      {"no links", u"<html>", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(linkTexts(c.line), c.links) << c.name;
}

TEST(Links, OnlyAWholeLinkMayBeOpened) {
  struct Case {
    std::u16string text;
    bool openable;
  } cases[] = {
      {u"http://a.ru", true},
      {u"mailto:a@b.ru", true},
      {u"www.a.ru", true},
      {u"http://a.ru x", false},
      {u"file:///etc", false},
      {u"javascript:x", false},
      {u"", false},
      {u"www.", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(isOpenableLink(c.text), c.openable) << std::string(c.text.begin(), c.text.end());
}

TEST(Links, TheLinkAroundACharacterIsTheOneFoundInItsLine) {
  const std::u16string lines[] = {
      u"See http://x.ru/a. Or (www.y.ru), ok? mailto:a@b.ru",
      u"<a href=\"http://x.ru/(a))\">www.z.ru</a>xhttp://no.ru http://",
      u"http://a.ru\u00A0www.b.ru\twww.c.ru",
      u"",
  };
  for (const std::u16string& line : lines) {
    std::vector<Link> links = findLinks(line);
    // The position just past the last character is asked for too; no link covers it, and in the
    // empty line it is the only one.
    for (std::size_t i = 0; i <= line.size(); ++i) {
      std::optional<Link> expected;
      for (const Link& l : links)
        if (i >= l.start && i < l.start + l.length) expected = l;
      EXPECT_EQ(linkAround(line, i), expected) << "at " << i;
      // The links reaching into a stretch from i on are those of the line that do.
      for (std::size_t to = i; to <= line.size(); to += 7) {
        std::vector<Link> reaching;
        // An empty stretch, to equal to i, counts as the one character at i. With i and to both 4
        // in the first line, the link starting at 4 is expected because 4 < 5.
        for (const Link& l : links)
          if (l.start < std::max(to, i + 1) && l.start + l.length > i) reaching.push_back(l);
        const std::vector<Link> around = linksAround(line, i, to);
        for (const Link& l : reaching)
          EXPECT_NE(std::find(around.begin(), around.end(), l), around.end())
              << "from " << i << " to " << to;
        // linksAround may return links outside the stretch, but each must be a link of the full
        // line with the same start and length, not a piece cut off at the stretch's edge.
        for (const Link& l : around)
          EXPECT_NE(std::find(links.begin(), links.end(), l), links.end())
              << "from " << i << " to " << to;
      }
    }
  }
}
