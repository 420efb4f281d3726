// What the author is typing at the caret, for the completion list: an element's name after
// '<', an attribute's name inside a start tag, an attribute's value, a character
// reference after '&', or nothing the list can help with (plain text, a closing tag, a
// comment, a declaration, the content of script or style).
#pragma once

#include <cstddef>
#include <string_view>

namespace tagloom::markup {

struct CompletionContext {
  enum class Kind { None, Element, Attribute, Value, Entity } kind = Kind::None;
  // The name typed so far ends at the caret and starts here (an index into the text
  // given); for an entity, just past the '&'.
  std::size_t begin = 0;
  // Views into the text given: the tag's element (Attribute, Value) and the attribute
  // whose value is typed (Value).
  std::u16string_view element;
  std::u16string_view attribute;
  // The quote around the value, or 0 for a value written without quotes (Value).
  char16_t quote = 0;
};

// `before` is the page up to the caret, or a stretch of it ending there: the finder reads
// it from its start, so its length bounds what a keystroke costs.
// Within a quoted value of several blank-separated words, the word at the caret is the
// value typed.
CompletionContext completionContext(std::u16string_view before);

}  // namespace tagloom::markup
