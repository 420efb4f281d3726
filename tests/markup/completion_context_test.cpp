// What the completion list offers where: the context found before the caret (a table of
// pages, the caret at each one's end) and the rows offered for it.
#include "markup/completion_context.h"

#include <gtest/gtest.h>

#include "base/utf8.h"
#include "markup/completion_offers.h"

using namespace tagloom::markup;
using Kind = CompletionContext::Kind;

namespace {

// One page and what must be found at its end. Rows leave out the trailing fields they do not need;
// those become empty views and a zero quote, and for any kind but None they are still compared.
struct ContextCase {
  const char* what;
  std::u16string_view before;  // the page up to the caret
  Kind kind;
  // Only the part completion works on: in a value of several words it is the last word, so
  // "preload style" gives "style".
  std::u16string_view typed;      // the name typed so far
  std::u16string_view element;    // Attribute, Value
  std::u16string_view attribute;  // Value
  // The quote that opened the value; zero for a value without quotes and for the other kinds.
  char16_t quote = 0;
};

// Near neighbours among the rows mark the borders: a lone '<' gives nothing, while a lone '&'
// already gives an Entity with an empty name. An entity inside a value counts as an Entity, with
// element and attribute left empty, but a '<' inside a value stays part of the Value.
const ContextCase kContexts[] = {
    {"element after '<'", u"<p>Текст <inp", Kind::Element, u"inp"},
    {"element in capitals", u"<TAB", Kind::Element, u"TAB"},
    {"'<' alone", u"a <", Kind::None, u""},
    {"closing tag", u"<div></di", Kind::None, u""},
    {"text", u"<p>plain words", Kind::None, u""},
    {"after a finished tag", u"<input type=\"text\">", Kind::None, u""},
    {"attribute", u"<input ty", Kind::Attribute, u"ty", u"input"},
    {"attribute after a blank", u"<input ", Kind::Attribute, u"", u"input"},
    {"attribute after a value", u"<a href=\"x\" tar", Kind::Attribute, u"tar", u"a"},
    {"attribute after an unquoted value", u"<td width=10 bg", Kind::Attribute, u"bg", u"td"},
    {"attribute after a boolean one", u"<input checked na", Kind::Attribute, u"na", u"input"},
    {"unfinished tag over two lines", u"<table border=\"1\"\n    cellp", Kind::Attribute, u"cellp",
     u"table"},
    {"value in quotes", u"<input type=\"chec", Kind::Value, u"chec", u"input", u"type", u'"'},
    {"value in single quotes", u"<a target='_b", Kind::Value, u"_b", u"a", u"target", u'\''},
    {"value right after '='", u"<form method=po", Kind::Value, u"po", u"form", u"method"},
    {"value just opened", u"<input type=\"", Kind::Value, u"", u"input", u"type", u'"'},
    {"value after '=' and blanks", u"<form method = ", Kind::Value, u"", u"form", u"method"},
    {"second word of a value", u"<link rel=\"preload style", Kind::Value, u"style", u"link", u"rel",
     u'"'},
    {"value over two lines", u"<INPUT\n TYPE=\"ra", Kind::Value, u"ra", u"INPUT", u"TYPE", u'"'},
    {"'>' inside a value is no end", u"<a title=\"a>b\" hr", Kind::Attribute, u"hr", u"a"},
    {"entity in text", u"<p>a&nbs", Kind::Entity, u"nbs"},
    {"entity in a value", u"<a href=\"?a=1&am", Kind::Entity, u"am"},
    {"'&' alone", u"a &", Kind::Entity, u""},
    {"numeric reference", u"a &#16", Kind::None, u""},
    {"entity ended", u"a &amp; b", Kind::None, u""},
    {"script", u"<script>if (a <b", Kind::None, u""},
    {"script, an entity look-alike", u"<SCRIPT type=\"module\">x &&am", Kind::None, u""},
    {"style", u"<style>p { co", Kind::None, u""},
    {"after script", u"<script>x</script>\n<di", Kind::Element, u"di"},
    {"comment", u"<!-- <inp", Kind::None, u""},
    {"comment, an entity", u"<!-- &nbs", Kind::None, u""},
    {"after a comment", u"<!-- x --> <inp", Kind::Element, u"inp"},
    {"declaration", u"<!DOCTYPE ht", Kind::None, u""},
    {"tag in a value", u"<a title=\"<inp", Kind::Value, u"<inp", u"a", u"title", u'"'},
};

TEST(CompletionContext, FindsWhatIsTypedAtTheCaret) {
  for (const ContextCase& c : kContexts) {
    // Adds the row's description to any failure below, which would otherwise not tell which page
    // it came from.
    SCOPED_TRACE(c.what);
    const CompletionContext found = completionContext(c.before);
    EXPECT_EQ(found.kind, c.kind);
    // With nothing to complete, the other fields carry no promise and are not compared.
    if (found.kind == Kind::None) continue;
    // The context gives an offset into the page, not a copy of the name. For "<TAB" it is 1, which
    // leaves "TAB"; for a value just opened it equals the page's length, which leaves an empty
    // name.
    EXPECT_EQ(c.before.substr(found.begin), c.typed);
    // Element and attribute come back in the page's own letter case, as the row with INPUT and
    // TYPE shows.
    EXPECT_EQ(found.element, c.element);
    EXPECT_EQ(found.attribute, c.attribute);
    EXPECT_EQ(found.quote, c.quote);
  }
}

// Keeps the order of the offers, so the comparisons below check the ranking as well as the choice.
std::vector<std::u16string> names(const std::vector<CompletionOffer>& offers) {
  std::vector<std::u16string> all;
  for (const CompletionOffer& o : offers) all.push_back(o.name);
  return all;
}

// The offers at the end of `before`, the caret followed by `next`.
std::vector<CompletionOffer> offersAt(std::u16string_view before, char16_t next = 0) {
  const CompletionContext context = completionContext(before);
  // The typed part is cut out at the offset the context found, so these tests run both steps
  // together; a zero `next` stands for no character after the caret.
  return completionOffers(context, before.substr(context.begin), next);
}

// Matching ignores case, and the offer is in capitals only when the typed part is: "Ta" gives
// "table", "TAB" gives "TABLE".
TEST(CompletionOffers, ElementsStartingWithWhatIsTypedInItsCase) {
  EXPECT_EQ(names(offersAt(u"<inp")), std::vector<std::u16string>{u"input"});
  EXPECT_EQ(names(offersAt(u"<Ta")), std::vector<std::u16string>{u"table"});
  EXPECT_EQ(names(offersAt(u"<TAB")), std::vector<std::u16string>{u"TABLE"});
  EXPECT_EQ(names(offersAt(u"<fr")), (std::vector<std::u16string>{u"frame", u"frameset"}));
  EXPECT_EQ(names(offersAt(u"<di")), (std::vector<std::u16string>{u"div", u"dialog"}))
      << "the frequent ones first";
  EXPECT_EQ(names(offersAt(u"<in")), (std::vector<std::u16string>{u"input", u"ins"}));
  const auto frame = offersAt(u"<fra");
  // Stops the test here if the count is wrong, before the offers are read by index.
  ASSERT_EQ(frame.size(), 2u);
  EXPECT_TRUE(frame[0].obsolete);
  EXPECT_EQ(frame[0].description, "фрейм");
  EXPECT_FALSE(offersAt(u"<for")[0].obsolete) << "form";
  // The text to insert is the whole name, not just the letters still missing after "inp".
  EXPECT_EQ(offersAt(u"<inp")[0].insert, u"input");
  EXPECT_EQ(offersAt(u"<inp")[0].caretBack, 0u);
  EXPECT_TRUE(offersAt(u"<xyz").empty());
}

TEST(CompletionOffers, AttributesOfTheElementFirstThenGlobalOnesWithQuotes) {
  const auto ty = offersAt(u"<input ty");
  ASSERT_FALSE(ty.empty());
  EXPECT_EQ(ty[0].name, u"type");
  EXPECT_EQ(ty[0].insert, u"type=\"\"");
  // One step back from the end of type="" puts the caret between the quotes, ready for the value.
  EXPECT_EQ(ty[0].caretBack, 1u);
  EXPECT_TRUE(ty[0].valuesFollow) << "input's types are a fixed set";
  EXPECT_EQ(ty[0].description, "тип поля");

  // The element's own attribute comes before a global one of the same start.
  EXPECT_EQ(names(offersAt(u"<form ac")),
            (std::vector<std::u16string>{u"accept-charset", u"action", u"accesskey"}));
  // The first three are body's own and the rest are global, which is why "onpopstate" stands
  // before "onpaste".
  EXPECT_EQ(names(offersAt(u"<body onp")),
            (std::vector<std::u16string>{u"onpagehide", u"onpageshow", u"onpopstate", u"onpaste",
                                         u"onpause", u"onplay", u"onplaying", u"onprogress"}));
  EXPECT_EQ(
      names(offersAt(u"<p onp")),
      (std::vector<std::u16string>{u"onpaste", u"onpause", u"onplay", u"onplaying", u"onprogress"}))
      << "the window's events belong to body";

  // An author writing in capitals gets capitals; an obsolete attribute says so.
  const auto bg = offersAt(u"<TABLE BG");
  ASSERT_EQ(bg.size(), 1u);
  EXPECT_EQ(bg[0].insert, u"BGCOLOR=\"\"");
  EXPECT_TRUE(bg[0].obsolete);
  // The case follows the attribute being typed, not the element's name, which is in capitals here
  // too.
  EXPECT_EQ(names(offersAt(u"<TABLE bg")), std::vector<std::u16string>{u"bgcolor"});

  // A boolean attribute comes alone; a name before '=' gets no second one.
  EXPECT_EQ(offersAt(u"<input chec")[0].insert, u"checked");
  EXPECT_EQ(offersAt(u"<input ty", u'=')[0].insert, u"type");
  EXPECT_FALSE(offersAt(u"<a hre")[0].valuesFollow) << "an address is free text";
}

TEST(CompletionOffers, ValuesOfTheAttributeOnItsElement) {
  EXPECT_EQ(names(offersAt(u"<input type=\"chec")), std::vector<std::u16string>{u"checkbox"});
  // Nothing is typed yet, so the full list for this element comes back, in its own order rather
  // than by alphabet.
  EXPECT_EQ(names(offersAt(u"<button type=\"")),
            (std::vector<std::u16string>{u"submit", u"reset", u"button"}));
  EXPECT_EQ(names(offersAt(u"<a target=_")),
            (std::vector<std::u16string>{u"_blank", u"_self", u"_parent", u"_top"}));
  EXPECT_EQ(names(offersAt(u"<INPUT TYPE=\"RA")),
            (std::vector<std::u16string>{u"RADIO", u"RANGE"}));
  EXPECT_EQ(names(offersAt(u"<p dir=\"")), (std::vector<std::u16string>{u"ltr", u"rtl", u"auto"}));
  // Only "style" is matched; the finished word before it does not narrow the list.
  EXPECT_EQ(names(offersAt(u"<link rel=\"preload style")),
            std::vector<std::u16string>{u"stylesheet"});
  // An attribute with no fixed set of values gives an empty list, not an error.
  EXPECT_TRUE(offersAt(u"<a href=\"ht").empty());
}

TEST(CompletionOffers, ReferencesWithTheirCharacterAndSemicolon) {
  const auto nbsp = offersAt(u"&nbs");
  ASSERT_EQ(nbsp.size(), 1u);
  EXPECT_EQ(nbsp[0].insert, u"nbsp;");
  EXPECT_EQ(nbsp[0].description, "U+00A0") << "a blank is shown by its code";
  // A semicolon already behind the caret is not inserted a second time.
  EXPECT_EQ(offersAt(u"&nbs", u';')[0].insert, u"nbsp");
  EXPECT_EQ(offersAt(u"&cop")[0].description, "©   U+00A9");
  EXPECT_EQ(offersAt(u"&numer")[0].description, "№   U+2116");
  // Case tells references apart: the typed case first, the other after.
  EXPECT_EQ(names(offersAt(u"&Al")), (std::vector<std::u16string>{u"Alpha", u"alpha", u"alefsym"}));
  // "yac" fits the first two as typed; the last two match only when case is ignored, so they
  // follow.
  EXPECT_EQ(names(offersAt(u"&yac")),
            (std::vector<std::u16string>{u"yacute", u"yacy", u"Yacute", u"YAcy"}));
}

}  // namespace
