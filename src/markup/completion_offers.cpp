/*
 * Turns a completion context and the text typed so far into rows for the list, by matching that
 * text as a prefix against the vocabulary. completionOffers picks one builder by the context's
 * kind. Each builder keeps the order in which its table or lookup gives the names, so the ranking
 * comes from the order of the passes and not from a sort. Elements, attributes and values take
 * their letter case from the typed text; references keep the table's spelling, since case tells
 * one reference from another.
 */
#include "markup/completion_offers.h"

#include <algorithm>
#include <cstdio>

#include "base/utf8.h"
#include "markup/html_vocabulary.h"

namespace tagloom::markup {
namespace {

using Kind = CompletionContext::Kind;

// In ASCII a capital and its small letter differ in bit 0x20 alone: 'A' is 0x41, 'a' is 0x61.
// Other characters pass unchanged.
char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c | 0x20) : c; }
char16_t upper(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c & ~0x20) : c; }

bool startsWith(std::string_view name, std::u16string_view typed, bool anyCase) {
  // Empty typed text passes this test and the loop, so it matches every name.
  if (typed.size() > name.size()) return false;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    // The step through unsigned char keeps a byte above 0x7F from being sign-extended where char
    // is signed.
    const char16_t n = char16_t(static_cast<unsigned char>(name[i]));
    if (anyCase ? lower(n) != lower(typed[i]) : n != typed[i]) return false;
  }
  return true;
}

// Capitals when the author typed capitals and no small letters.
bool typedInCapitals(std::u16string_view typed) {
  bool capital = false;
  for (char16_t c : typed) {
    // One small letter settles it. "H1" counts as capitals, while empty text or digits alone do
    // not and leave names as the table spells them.
    if (c >= u'a' && c <= u'z') return false;
    capital = capital || (c >= u'A' && c <= u'Z');
  }
  return capital;
}

std::u16string inCase(std::string_view name, bool capitals) {
  std::u16string out;
  for (char c : name) {
    const char16_t u = char16_t(static_cast<unsigned char>(c));
    out += capitals ? upper(u) : u;
  }
  return out;
}

// A character that shows as nothing (a blank, a break, a joiner, a direction mark) is
// described by its code alone.
bool showsAsNothing(char32_t c) {
  return c <= 0x20 || c == 0xA0 || c == 0xAD || (c >= 0x2000 && c <= 0x200F);
}

std::string referenceDescription(char32_t c) {
  std::string text;
  if (!showsAsNothing(c)) {
    utf8::append(text, c);
    text += "   ";
  }
  // "U+", at most eight hex digits and the ending zero take 11 bytes. 0xA9 is padded to "U+00A9".
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
  return text + code;
}

std::vector<CompletionOffer> elementOffers(std::u16string_view typed) {
  const bool capitals = typedInCapitals(typed);
  std::vector<CompletionOffer> offers;
  // Two passes over one table: typed "s" lists script, select, span, strong and style before s,
  // samp and search.
  for (bool frequent : {true, false})
    for (const html::Element& e : html::elements()) {
      if (html::isFrequent(e) != frequent || !startsWith(e.name, typed, true)) continue;
      std::u16string name = inCase(e.name, capitals);
      offers.push_back({name, std::string(e.description), e.obsolete, name});
    }
  return offers;
}

std::vector<CompletionOffer> attributeOffers(const CompletionContext& context,
                                             std::u16string_view typed, char16_t next) {
  const bool capitals = typedInCapitals(typed);
  std::vector<CompletionOffer> offers;
  for (const html::Attribute* a : html::attributesOf(context.element)) {
    if (!startsWith(a->name, typed, true)) continue;
    CompletionOffer offer{inCase(a->name, capitals), std::string(a->description), a->obsolete};
    offer.insert = offer.name;
    // A '=' already after the caret belongs to the name being retyped, so a second one must not go
    // in.
    if (a->kind == html::AttributeKind::Valued && next != u'=') {
      offer.insert += u"=\"\"";
      offer.caretBack = 1;
      offer.valuesFollow = !html::valuesOf(context.element, offer.name).empty();
    }
    offers.push_back(std::move(offer));
  }
  return offers;
}

std::vector<CompletionOffer> valueOffers(const CompletionContext& context,
                                         std::u16string_view typed) {
  const bool capitals = typedInCapitals(typed);
  std::vector<CompletionOffer> offers;
  for (std::string_view v : html::valuesOf(context.element, context.attribute)) {
    if (!startsWith(v, typed, true)) continue;
    std::u16string name = inCase(v, capitals);
    offers.push_back({name, {}, false, name});
  }
  return offers;
}

std::vector<CompletionOffer> referenceOffers(std::u16string_view typed, char16_t next) {
  std::vector<CompletionOffer> offers;
  for (bool sameCase : {true, false}) {
    for (const html::CharacterReference& r : html::characterReferences()) {
      // The second pass leaves out what the first has listed. With "ea" typed, a name such as
      // "Eacute" fails the first pass and is added by the second.
      if (!startsWith(r.name, typed, !sameCase) || (!sameCase && startsWith(r.name, typed, false)))
        continue;
      std::u16string name = inCase(r.name, false);
      // Built before `name` is moved into the offer below.
      std::u16string insert = next == u';' ? name : name + u';';
      offers.push_back(
          {std::move(name), referenceDescription(r.character), false, std::move(insert)});
    }
  }
  return offers;
}

}  // namespace

std::vector<CompletionOffer> completionOffers(const CompletionContext& context,
                                              std::u16string_view typed, char16_t next) {
  switch (context.kind) {
    case Kind::Element:
      return elementOffers(typed);
    case Kind::Attribute:
      return attributeOffers(context, typed, next);
    case Kind::Value:
      return valueOffers(context, typed);
    case Kind::Entity:
      return referenceOffers(typed, next);
    case Kind::None:
      break;
  }
  return {};
}

}  // namespace tagloom::markup
