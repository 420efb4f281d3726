#include "markup/tag_pairs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace tagloom::markup;

namespace {

std::string narrow(std::u16string_view s) { return std::string(s.begin(), s.end()); }

// A case written as text with '|' for the caret and '{' '}' around each tag expected to be
// marked; the markers are taken out of the text.
struct Marked {
  std::u16string text;
  std::size_t caret = 0;
  std::vector<TextRange> marks;
};

Marked parse(std::u16string_view written) {
  Marked m;
  for (char16_t c : written) {
    if (c == u'|') {
      m.caret = m.text.size();
    } else if (c == u'{') {
      m.marks.push_back({m.text.size(), 0});
    } else if (c == u'}') {
      m.marks.back().end = m.text.size();
    } else {
      m.text += c;
    }
  }
  return m;
}

}  // namespace

TEST(TagPairs, TheTagAtTheCaretAndItsPartner) {
  const std::u16string_view cases[] = {
      u"{<d|iv>}text{</div>}",
      u"{<|div class=\"a\">}text{</div>}",      // caret before the name's first letter
      u"{<div|>}{</div>}",                      // caret after its last
      u"{<DIV>}x{</d|iv>}",                     // any case
      u"{<div>}<div></div>{</div|>}",           // nesting of the same name counted
      u"<div>{<di|v>}<p></p>{</div>}</div>",
      u"{<u|l>}<li>one<li>two{</ul>}",          // unclosed items of other names between
      u"{<p|>}<!-- </p> -->text{</p>}",         // a closing tag in a comment is no partner
      u"{<b|>}<br><img src=x><br/>{</b>}",      // void elements and self-closed tags
      u"{<a| title=\"x > y\" href='a>b'>}link{</a>}",  // '>' in quoted values
      u"{<scr|ipt>}if (a<b && c</d) x='</p>';{</script>}",
      u"{<p|>}it's{</p>}",                      // an apostrophe in text is no quote
      u"<table>{<tr>}<td>{</t|r>}</table>",
      u"line one\n{<di|v\n  id=\"x\">}\n{</div>}\n",
  };
  for (std::u16string_view written : cases) {
    const Marked m = parse(written);
    std::optional<TagPair> found = findTagPair(m.text, m.caret);
    ASSERT_TRUE(found) << narrow(written);
    std::vector<TextRange> got = {found->tag, found->partner};
    std::sort(got.begin(), got.end(), [](auto a, auto b) { return a.begin < b.begin; });
    EXPECT_EQ(got, m.marks) << narrow(written);
    EXPECT_TRUE(found->tag.begin <= m.caret && m.caret <= found->tag.end) << narrow(written);
    EXPECT_EQ(found->partnerName, found->partner.begin + (m.text[found->partner.begin + 1] == u'/' ? 2 : 1))
        << narrow(written);
  }
}

TEST(TagPairs, NoPartnerWhereThereIsNone) {
  const std::u16string_view cases[] = {
      u"<di|v><div></div>",            // unclosed: the inner div takes the only closing tag
      u"<div></div></di|v>",           // one closing tag too many
      u"<b|r>text</br>",               // void
      u"<im|g src=x>",
      u"<spa|n/>text</span>",          // closed by "/>"
      u"<!-- <d|iv> --></div>",        // inside a comment
      u"<div cl|ass=\"a\"></div>",     // caret in an attribute, not in the name
      u"<div>te|xt</div>",             // caret in text
      u"<d|iv class=\"a",              // the tag never ends
      u"<script>var s = '<d|iv>';</script></div>",
      u"",
      u"|",
  };
  for (std::u16string_view written : cases) {
    const Marked m = parse(written);
    EXPECT_FALSE(findTagPair(m.text, m.caret)) << narrow(written);
  }
}

TEST(TagPairs, ClosingTagForAnOpeningTagJustEnded) {
  struct Case {
    std::u16string_view before;
    std::u16string_view closing;
  } cases[] = {
      {u"<p>text<div>", u"</div>"},
      {u"<TD class=\"x>y\">", u"</TD>"},
      {u"<br>", u""},
      {u"<img src=\"a.png\">", u""},
      {u"<div/>", u""},
      {u"</div>", u""},
      {u"<!-- <div>", u""},
      {u"<!-- x -->", u""},
      {u"a > b", u""},
      {u"<div title=\"a>", u""},  // the '>' is inside a value: the tag goes on
      {u"<script>if (a <b>", u""},
      {u"<script>", u"</script>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(narrow(closingTagFor(c.before)), narrow(c.closing)) << narrow(c.before);
}

TEST(TagPairs, InnermostOpenElement) {
  struct Case {
    std::u16string_view before;
    std::u16string_view name;
  } cases[] = {
      {u"<html><body><p>text<", u"p"},
      {u"<html><body><p>text</p>", u"body"},
      {u"<ul><li>one<li>two</ul><", u""},   // the closing ul closes the items inside
      {u"<div><br><img src=x><hr/>", u"div"},
      {u"<div></span>", u"div"},            // a stray closing tag changes nothing
      {u"<div><!-- <span> -->", u"div"},
      {u"<div><!-- <span>", u""},           // inside a comment
      {u"<div><span class=\"a", u""},       // inside a tag
      {u"<script>if (a<b) <", u"script"},
      {u"text", u""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(narrow(innermostOpenElement(c.before)), narrow(c.name)) << narrow(c.before);
}
