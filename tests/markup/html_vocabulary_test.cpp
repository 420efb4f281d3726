// The HTML tables behind the completion list: every element and attribute is described in
// Russian, the rows name only elements the table knows, and the elements agree with what
// the markup catalogue inserts.
#include "markup/html_vocabulary.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "markup/catalogue.h"

using namespace tagloom::markup;

namespace {

// A description is Russian when it holds a Cyrillic letter (U+0400..U+04FF, UTF-8 lead
// bytes 0xD0 and 0xD1).
bool isRussian(std::string_view text) {
  for (unsigned char c : text)
    if (c == 0xD0 || c == 0xD1) return true;
  return false;
}

std::string lowered(std::u16string_view name) {
  std::string out;
  for (char16_t c : name) out += char(c >= u'A' && c <= u'Z' ? c | 0x20 : c);
  return out;
}

// The element names the catalogue's texts put into a page, in small letters.
std::set<std::string> catalogueElements() {
  std::set<std::string> found;
  for (const Snippet& row : catalogue())
    for (std::u16string_view text : row.texts)
      for (std::size_t at = text.find(u'<'); at != std::u16string_view::npos;
           at = text.find(u'<', at + 1)) {
        std::size_t n = at + 1;
        if (n < text.size() && text[n] == u'/') ++n;
        std::size_t end = n;
        while (end < text.size() && ((text[end] | 0x20) >= u'a' && (text[end] | 0x20) <= u'z'))
          ++end;
        if (end > n) found.insert(lowered(text.substr(n, end - n)));
      }
  return found;
}

TEST(HtmlVocabulary, EveryElementAndAttributeIsDescribedInRussianOnce) {
  std::set<std::string_view> descriptions;
  std::set<std::string_view> names;
  for (const html::Element& e : html::elements()) {
    EXPECT_TRUE(isRussian(e.description)) << e.name;
    EXPECT_TRUE(names.insert(e.name).second) << "twice: " << e.name;
    EXPECT_TRUE(descriptions.insert(e.description).second) << e.description;
  }
  EXPECT_GE(names.size(), 110u) << "the standard's elements";
  // A name may have a row for each meaning, but one meaning is described once.
  std::map<std::string_view, int> rowsOf;
  for (const html::Attribute& a : html::attributes()) {
    EXPECT_TRUE(isRussian(a.description)) << a.name;
    EXPECT_TRUE(descriptions.insert(a.description).second) << a.name << ": " << a.description;
    for (std::string_view e : html::words(a.elements))
      EXPECT_NE(html::findElement(std::u16string(e.begin(), e.end())), nullptr)
          << a.name << " names an unknown element " << e;
    EXPECT_TRUE(!a.event || a.name.substr(0, 2) == "on") << a.name;
    ++rowsOf[a.name];
  }
  EXPECT_GE(rowsOf.size(), 200u) << "own, global and event attributes";
}

TEST(HtmlVocabulary, ValuesBelongToAttributesTheirElementsHave) {
  for (const html::AttributeValues& v : html::attributeValues()) {
    SCOPED_TRACE(std::string(v.attribute));
    EXPECT_FALSE(v.values.empty());
    bool somewhere = false;
    for (const html::Attribute& a : html::attributes()) {
      if (a.name != v.attribute) continue;
      somewhere = true;
      EXPECT_EQ(a.kind, html::AttributeKind::Valued);
    }
    EXPECT_TRUE(somewhere) << "no attribute of that name";
    for (std::string_view e : html::words(v.elements)) {
      bool has = false;
      for (const html::Attribute* a : html::attributesOf(std::u16string(e.begin(), e.end())))
        has = has || a->name == v.attribute;
      EXPECT_TRUE(has) << e << " has no such attribute";
    }
  }
  // The attribute's own row for the element wins over the one for every element.
  EXPECT_EQ(html::valuesOf(u"BUTTON", u"Type"),
            (std::vector<std::string_view>{"submit", "reset", "button"}));
  EXPECT_EQ(html::valuesOf(u"img", u"align").front(), "top");
  EXPECT_EQ(html::valuesOf(u"p", u"align").front(), "left");
}

TEST(HtmlVocabulary, TheElementsAgreeWithTheCatalogue) {
  // Every element the catalogue inserts is known; an obsolete one is there because the
  // catalogue still inserts it.
  const std::set<std::string> inserted = catalogueElements();
  ASSERT_TRUE(inserted.count("frameset")) << "the catalogue was read";
  for (const std::string& name : inserted)
    EXPECT_NE(html::findElement(std::u16string(name.begin(), name.end())), nullptr) << name;
  std::set<std::string> obsolete;
  for (const html::Element& e : html::elements())
    if (e.obsolete) obsolete.insert(std::string(e.name));
  for (const std::string& name : obsolete) EXPECT_TRUE(inserted.count(name)) << name;
  EXPECT_EQ(obsolete, (std::set<std::string>{"font", "frame", "frameset", "noframes", "tt"}));
}

TEST(HtmlVocabulary, ReferencesAreUniqueAndIncludeTheCyrillicLetters) {
  std::map<std::string_view, char32_t> byName;
  for (const html::CharacterReference& r : html::characterReferences())
    EXPECT_TRUE(byName.emplace(r.name, r.character).second) << "twice: " << r.name;
  EXPECT_EQ(byName.at("nbsp"), U'\u00A0');
  EXPECT_EQ(byName.at("amp"), U'&');
  EXPECT_EQ(byName.at("yuml"), U'ÿ');
  EXPECT_EQ(byName.at("Omega"), U'Ω');
  EXPECT_EQ(byName.at("sigmaf"), U'ς');
  EXPECT_EQ(byName.at("IOcy"), U'Ё');
  EXPECT_EQ(byName.at("Ubrcy"), U'Ў');
  EXPECT_EQ(byName.at("YAcy"), U'Я');
  EXPECT_EQ(byName.at("iocy"), U'ё');
  EXPECT_EQ(byName.at("dzcy"), U'џ');
  EXPECT_EQ(byName.at("euro"), U'€');
  EXPECT_EQ(byName.at("rang"), U'\u27E9');
  EXPECT_EQ(byName.count("-"), 0u) << "a gap in a run is no name";
}

}  // namespace
