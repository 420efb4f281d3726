// The tags of a page around the caret: a tag's partner, the closing tag an opening tag
// wants, the innermost element still open. Each works on a stretch of the page that the
// caller cuts around the caret, so its cost is bounded on any page; a partner outside the
// stretch is not found. Positions are UTF-16 indices into the stretch, ranges half-open.
//
// Tags are read as a browser reads them, simply: "<" and a letter opens a tag, "</" and a
// letter closes one, the tag ends at the first ">" outside quotes; comments, "<!...>" and
// "<?...>" hold no tags, nor does the content of script and style. Names match in any
// ASCII case. Partners pair up by nesting of their own name only.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tagloom::markup {

struct TextRange {
  std::size_t begin = 0, end = 0;
  friend bool operator==(const TextRange&, const TextRange&) = default;
};

struct TagPair {
  TextRange tag;      // the tag whose name holds the caret, from '<' to past '>'
  TextRange partner;  // its matching closing or opening tag
  std::size_t partnerName = 0;  // where the partner's name starts
  friend bool operator==(const TagPair&, const TagPair&) = default;
};

// The tag whose name holds `caret` (anywhere from the name's first character to just past
// its last) and its partner. None when the caret is in no tag name, the tag lies in a
// comment, is a void element or closed by "/>", or has no partner in the text.
std::optional<TagPair> findTagPair(std::u16string_view text, std::size_t caret);

// br, img, input, meta, link, hr and the other elements that never have a closing tag.
bool isVoidElement(std::u16string_view name);

// `before` is the text up to the caret, ending with a '>' just typed. When that '>' ended
// an opening tag whose element takes a closing tag (not void, not closed by "/>"), its
// closing tag "</name>"; otherwise empty.
std::u16string closingTagFor(std::u16string_view before);

// The name of the innermost element open at the end of `before` (a closing tag closes the
// nearest open element of its name and every one opened inside it); empty when none is
// open or the text ends inside a comment or a tag.
std::u16string innermostOpenElement(std::u16string_view before);

// Where the end of `before` lies: in plain text, in a comment or a "<!...>"/"<?...>"
// declaration, in the content of script or style, or in a tag still open (as far as its
// name, or past it among the attributes).
struct TextEnd {
  enum class Place { Text, Comment, Declaration, RawText, Tag } place = Place::Text;
  // For Place::Tag: the tag's '<' and its name.
  std::size_t tagBegin = 0;
  TextRange name;
  bool closing = false;  // "</name"
  friend bool operator==(const TextEnd&, const TextEnd&) = default;
};
TextEnd whereTextEnds(std::u16string_view before);

}  // namespace tagloom::markup
