// What HTML offers an author while typing: its elements, the attributes each takes, the
// values of the attributes that have a fixed set, and the named character references.
// The tables are data written from the HTML standard; every element and attribute carries
// a short description in Russian. Names are ASCII, in the standard's case (small letters
// for elements and attributes; references are case-sensitive); descriptions are UTF-8.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace tagloom::markup::html {

struct Element {
  std::string_view name;
  std::string_view description;
  bool obsolete = false;  // no longer in the standard; kept for what the catalogue inserts
};

enum class AttributeKind {
  Valued,   // takes a value: name="…"
  Boolean,  // present or absent: the name alone
};

struct Attribute {
  std::string_view name;
  // The elements it belongs to, separated by blanks; empty for a global attribute.
  std::string_view elements;
  std::string_view description;
  AttributeKind kind = AttributeKind::Valued;
  bool obsolete = false;
  bool event = false;  // an event handler: its value is script
};

struct AttributeValues {
  std::string_view attribute;
  // The elements whose attribute of that name takes these values, separated by blanks;
  // empty for every element that has the attribute.
  std::string_view elements;
  std::string_view values;  // separated by blanks
};

struct CharacterReference {
  std::string_view name;  // without '&' and ';'
  char32_t character = 0;
};

std::span<const Element> elements();
std::span<const Attribute> attributes();
std::span<const AttributeValues> attributeValues();
std::span<const CharacterReference> characterReferences();

// The elements authors write most, which the list offers before the rest of the same start
// ("div" before "dialog").
bool isFrequent(const Element& element);

// Names compare in any ASCII case, as HTML reads element and attribute names.
const Element* findElement(std::u16string_view name);

// The attributes `element` takes: its own first, then the global ones, then the event
// handlers, each name once (a name's first row wins). An unknown element gets the global
// attributes and the event handlers.
std::vector<const Attribute*> attributesOf(std::u16string_view element);

// The values of `attribute` on `element`, in the table's order; empty when the attribute
// takes free text.
std::vector<std::string_view> valuesOf(std::u16string_view element, std::u16string_view attribute);

// The blank-separated words of `list`, in order.
std::vector<std::string_view> words(std::string_view list);

}  // namespace tagloom::markup::html
