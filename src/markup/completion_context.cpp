#include "markup/completion_context.h"

#include "markup/tag_pairs.h"

namespace tagloom::markup {
namespace {

using Kind = CompletionContext::Kind;

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

bool isAsciiAlnum(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// What ends an attribute's name.
bool endsName(char16_t c) {
  return isBlank(c) || c == u'=' || c == u'>' || c == u'/' || c == u'"' || c == u'\'';
}

// A reference being typed: '&' and ASCII letters or digits up to the end of `text`; the
// position after the '&', or npos. References are short, so the look back is too.
std::size_t referenceStart(std::u16string_view text, std::size_t from) {
  constexpr std::size_t kLongestName = 32;
  for (std::size_t i = text.size(); i > from && text.size() - i <= kLongestName; --i) {
    const char16_t c = text[i - 1];
    if (c == u'&') return i;
    if (!isAsciiAlnum(c)) break;
  }
  return std::u16string_view::npos;
}

// The inside of a start tag from `from` (just past its name) to the end of `text`, read
// as tag_pairs reads it: a quote opens a value only right after '='.
CompletionContext insideTag(std::u16string_view text, std::size_t from,
                            std::u16string_view element) {
  CompletionContext none;
  std::size_t i = from;
  for (;;) {
    while (i < text.size() && (isBlank(text[i]) || text[i] == u'/')) ++i;
    const std::size_t nameBegin = i;
    while (i < text.size() && !endsName(text[i])) ++i;
    if (i == text.size()) {
      // The name at the end is typed only when a blank (or a value before it) parts it
      // from what went before.
      if (nameBegin == from && from != 0 && !isBlank(text[from - 1])) return none;
      return {Kind::Attribute, nameBegin, element};
    }
    if (i == nameBegin) {  // a stray quote or '=' where a name should be
      ++i;
      continue;
    }
    const std::u16string_view attribute = text.substr(nameBegin, i - nameBegin);
    std::size_t j = i;
    while (j < text.size() && isBlank(text[j])) ++j;
    if (j == text.size() || text[j] != u'=') {
      i = j;
      continue;
    }
    ++j;
    while (j < text.size() && isBlank(text[j])) ++j;
    if (j == text.size()) return {Kind::Value, j, element, attribute};
    const char16_t quote = text[j];
    if (quote == u'"' || quote == u'\'') {
      const std::size_t close = text.find(quote, j + 1);
      if (close == std::u16string_view::npos) {
        if (const std::size_t ref = referenceStart(text, j + 1); ref != std::u16string_view::npos)
          return {Kind::Entity, ref};
        std::size_t word = text.size();
        while (word > j + 1 && !isBlank(text[word - 1])) --word;
        return {Kind::Value, word, element, attribute, quote};
      }
      i = close + 1;
      continue;
    }
    std::size_t end = j;
    while (end < text.size() && !isBlank(text[end]) && text[end] != u'>') ++end;
    if (end == text.size()) return {Kind::Value, j, element, attribute};
    i = end;
  }
}

}  // namespace

CompletionContext completionContext(std::u16string_view before) {
  const TextEnd end = whereTextEnds(before);
  using Place = TextEnd::Place;
  switch (end.place) {
    case Place::Text:
      if (const std::size_t ref = referenceStart(before, 0); ref != std::u16string_view::npos)
        return {Kind::Entity, ref};
      return {};
    case Place::Tag: {
      if (end.closing) return {};
      const std::u16string_view element =
          before.substr(end.name.begin, end.name.end - end.name.begin);
      if (end.name.end == before.size()) return {Kind::Element, end.name.begin};
      return insideTag(before, end.name.end, element);
    }
    default:
      return {};
  }
}

}  // namespace tagloom::markup
