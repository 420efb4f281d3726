#include "markup/tag_pairs.h"

#include <array>
#include <vector>

namespace tagloom::markup {
namespace {

constexpr std::size_t npos = std::u16string_view::npos;

struct Tag {
  std::size_t begin = 0, end = 0;          // '<' .. past '>' (the text's end when unclosed)
  std::size_t nameBegin = 0, nameEnd = 0;  // the name
  bool closing = false;                    // "</name"
  bool selfClosing = false;                // "<name ... />"
  bool complete = false;                   // its '>' is in the text
};

// Where a walk over the text ended: in plain text, or inside something left open.
enum class Tail { Text, Comment, Declaration, Tag, RawText };

bool isLetter(char16_t c) { return (c | 0x20) >= u'a' && (c | 0x20) <= u'z'; }

bool isNameChar(char16_t c) {
  return isLetter(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' || c == u':' ||
         c == u'.';
}

char16_t folded(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c | 0x20) : c; }

bool sameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (folded(a[i]) != folded(b[i])) return false;
  return true;
}

std::u16string_view nameOf(std::u16string_view text, const Tag& t) {
  return text.substr(t.nameBegin, t.nameEnd - t.nameBegin);
}

// The elements whose content is text up to their own closing tag.
bool holdsRawText(std::u16string_view name) {
  return sameName(name, u"script") || sameName(name, u"style");
}

// The first "</name" at or after `from`, in any case; npos when none.
std::size_t findClosing(std::u16string_view text, std::u16string_view name, std::size_t from) {
  for (std::size_t i = text.find(u"</", from); i != npos; i = text.find(u"</", i + 2))
    if (sameName(text.substr(i + 2, name.size()), name)) return i;
  return npos;
}

// The end of a tag whose name ends at `from`: the first '>' that is not inside a quoted
// attribute value (a quote opens a value only right after '='); npos when none.
std::size_t tagEnd(std::u16string_view text, std::size_t from) {
  char16_t quote = 0;
  char16_t previous = 0;  // the last character other than a blank
  for (std::size_t i = from; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if ((c == u'"' || c == u'\'') && previous == u'=') {
      quote = c;
    } else if (c == u'>') {
      return i;
    }
    if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') previous = c;
  }
  return npos;
}

// Calls visit(tag) for every tag starting at or after `from`, in order, until visit
// returns false. The content of comments, declarations and script or style is skipped.
template <class Visit>
Tail forEachTag(std::u16string_view text, std::size_t from, Visit visit) {
  std::size_t i = from;
  for (;;) {
    i = text.find(u'<', i);
    if (i == npos) return Tail::Text;
    if (text.substr(i, 4) == u"<!--") {
      const std::size_t close = text.find(u"-->", i + 4);
      if (close == npos) return Tail::Comment;
      i = close + 3;
      continue;
    }
    std::size_t n = i + 1;
    const bool closing = n < text.size() && text[n] == u'/';
    if (closing) ++n;
    if (n >= text.size() || !isLetter(text[n])) {
      if (!closing && n < text.size() && (text[n] == u'!' || text[n] == u'?')) {
        const std::size_t close = text.find(u'>', n);
        if (close == npos) return Tail::Declaration;
        i = close + 1;
      } else {
        i = n;
      }
      continue;
    }
    Tag tag;
    tag.begin = i;
    tag.closing = closing;
    tag.nameBegin = n;
    while (n < text.size() && isNameChar(text[n])) ++n;
    tag.nameEnd = n;
    const std::size_t close = tagEnd(text, n);
    tag.complete = close != npos;
    tag.end = tag.complete ? close + 1 : text.size();
    tag.selfClosing = tag.complete && !closing && close > tag.nameEnd && text[close - 1] == u'/';
    if (!visit(tag)) return Tail::Text;
    if (!tag.complete) return Tail::Tag;
    i = tag.end;
    if (!closing && !tag.selfClosing && holdsRawText(nameOf(text, tag))) {
      i = findClosing(text, nameOf(text, tag), i);
      if (i == npos) return Tail::RawText;
    }
  }
}

// An opening tag that a closing tag of its name will end.
bool opensElement(std::u16string_view text, const Tag& t) {
  return t.complete && !t.closing && !t.selfClosing && !isVoidElement(nameOf(text, t));
}

}  // namespace

bool isVoidElement(std::u16string_view name) {
  static constexpr std::array<std::u16string_view, 18> kVoid = {
      u"area", u"base", u"basefont", u"br",    u"col",   u"embed",  u"frame", u"hr",
      u"img",  u"input", u"isindex", u"keygen", u"link", u"meta",   u"param", u"source",
      u"track", u"wbr"};
  for (std::u16string_view v : kVoid)
    if (sameName(name, v)) return true;
  return false;
}

std::optional<TagPair> findTagPair(std::u16string_view text, std::size_t caret) {
  std::optional<Tag> at;
  forEachTag(text, 0, [&](const Tag& t) {
    if (t.begin >= caret) return false;
    if (caret >= t.nameBegin && caret <= t.nameEnd) at = t;
    return !at;
  });
  if (!at || !at->complete || at->selfClosing) return std::nullopt;
  const std::u16string_view name = nameOf(text, *at);
  if (isVoidElement(name)) return std::nullopt;

  std::optional<Tag> partner;
  if (!at->closing) {
    // Forward from the tag itself, so that the content of script and style is skipped.
    int depth = 0;
    forEachTag(text, at->begin, [&](const Tag& t) {
      if (t.begin == at->begin || !t.complete || !sameName(nameOf(text, t), name)) return true;
      if (t.closing && depth-- == 0) partner = t;
      if (opensElement(text, t)) ++depth;
      return !partner;
    });
  } else {
    // The opening tags of the name still unclosed where the closing tag stands.
    std::vector<Tag> open;
    forEachTag(text, 0, [&](const Tag& t) {
      if (t.begin == at->begin) return false;
      if (!t.complete || !sameName(nameOf(text, t), name)) return true;
      if (t.closing && !open.empty()) open.pop_back();
      if (opensElement(text, t)) open.push_back(t);
      return true;
    });
    if (!open.empty()) partner = open.back();
  }
  if (!partner) return std::nullopt;
  return TagPair{{at->begin, at->end}, {partner->begin, partner->end}, partner->nameBegin};
}

std::u16string closingTagFor(std::u16string_view before) {
  std::optional<Tag> last;
  forEachTag(before, 0, [&](const Tag& t) {
    last = t;
    return true;
  });
  if (!last || last->end != before.size() || !opensElement(before, *last)) return {};
  return u"</" + std::u16string(nameOf(before, *last)) + u">";
}

std::u16string innermostOpenElement(std::u16string_view before) {
  std::vector<std::u16string_view> open;
  const Tail tail = forEachTag(before, 0, [&](const Tag& t) {
    const std::u16string_view name = nameOf(before, t);
    if (t.complete && t.closing) {
      for (std::size_t k = open.size(); k-- > 0;)
        if (sameName(open[k], name)) {
          open.resize(k);
          break;
        }
    }
    if (opensElement(before, t)) open.push_back(name);
    return true;
  });
  if (tail == Tail::Comment || tail == Tail::Declaration || tail == Tail::Tag || open.empty())
    return {};
  return std::u16string(open.back());
}

TextEnd whereTextEnds(std::u16string_view before) {
  std::optional<Tag> last;
  const Tail tail = forEachTag(before, 0, [&](const Tag& t) {
    last = t;
    return true;
  });
  using Place = TextEnd::Place;
  switch (tail) {
    case Tail::Comment:
      return {Place::Comment};
    case Tail::Declaration:
      return {Place::Declaration};
    case Tail::RawText:
      return {Place::RawText};
    case Tail::Tag:
      return {Place::Tag, last->begin, {last->nameBegin, last->nameEnd}, last->closing};
    case Tail::Text:
      break;
  }
  return {Place::Text};
}

}  // namespace tagloom::markup
