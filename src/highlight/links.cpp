#include "highlight/links.h"

#include <algorithm>
#include <array>

namespace tagloom::highlight {
namespace {

constexpr std::array<std::u16string_view, 5> kPrefixes = {u"http://", u"https://", u"ftp://",
                                                          u"www.", u"mailto:"};

char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

bool isWordChar(char16_t c) {
  if (c >= u'a' && c <= u'z') return true;
  if (c >= u'A' && c <= u'Z') return true;
  if (c >= u'0' && c <= u'9') return true;
  if (c == u'.' || c == u'_' || c == u'-' || c == u'@') return true;
  return c >= 0x400 && c <= 0x4FF;  // Cyrillic letters
}

bool endsLink(char16_t c) {
  if (c <= 0x20 || c == 0x7F || c == 0xA0) return true;
  switch (c) {
    case u'<':
    case u'>':
    case u'"':
    case u'\'':
    case u'`':
    case u'{':
    case u'}':
    case u'|':
    case u'\\':
    case u'^':
      return true;
    default:
      return false;
  }
}

// The length of the prefix standing at position i, or 0.
std::size_t prefixAt(std::u16string_view s, std::size_t i) {
  for (std::u16string_view p : kPrefixes) {
    if (s.size() - i < p.size()) continue;
    std::size_t k = 0;
    while (k < p.size() && lower(s[i + k]) == p[k]) ++k;
    if (k == p.size()) return p.size();
  }
  return 0;
}

// Drops trailing punctuation that more likely ends the sentence than the address. The
// balance of brackets is counted once and kept up to date as characters are dropped, so
// a link followed by any number of ')' costs one pass.
std::size_t trimmedEnd(std::u16string_view s, std::size_t start, std::size_t end) {
  std::ptrdiff_t balance = 0;
  for (std::size_t k = start; k < end; ++k) balance += s[k] == u'(' ? 1 : s[k] == u')' ? -1 : 0;
  while (end > start) {
    char16_t c = s[end - 1];
    if (c == u'.' || c == u',' || c == u';' || c == u':' || c == u'!' || c == u'?') {
      --end;
    } else if (c == u')' && balance < 0) {
      --end;
      ++balance;
    } else {
      break;
    }
  }
  return end;
}

}  // namespace

std::vector<Link> findLinks(std::u16string_view line) {
  std::vector<Link> links;
  std::size_t i = 0;
  while (i < line.size()) {
    // Only a prefix's first letter can start a link; skip fast to the next candidate.
    char16_t c = lower(line[i]);
    std::size_t prefix = 0;
    if ((c == u'h' || c == u'f' || c == u'w' || c == u'm') && (i == 0 || !isWordChar(line[i - 1])))
      prefix = prefixAt(line, i);
    if (prefix == 0) {
      ++i;
      continue;
    }
    std::size_t end = i + prefix;
    while (end < line.size() && !endsLink(line[end])) ++end;
    std::size_t trimmed = trimmedEnd(line, i + prefix, end);
    if (trimmed > i + prefix) links.push_back({i, trimmed - i});
    i = end;
  }
  return links;
}

std::vector<Link> linksAround(std::u16string_view line, std::size_t from, std::size_t to) {
  // A link never holds a link end and always starts after one (or at the line's start),
  // where no word character stands before it; so the stretch between the link ends around
  // [from, to) scans as the line does.
  to = std::min(to, line.size());
  from = std::min(from, to);
  while (from > 0 && !endsLink(line[from - 1])) --from;
  while (to < line.size() && !endsLink(line[to])) ++to;
  std::vector<Link> links = findLinks(line.substr(from, to - from));
  for (Link& l : links) l.start += from;
  return links;
}

std::optional<Link> linkAround(std::u16string_view line, std::size_t index) {
  if (index >= line.size() || endsLink(line[index])) return std::nullopt;
  for (const Link& l : linksAround(line, index, index + 1))
    if (index >= l.start && index < l.start + l.length) return l;
  return std::nullopt;
}

bool isOpenableLink(std::u16string_view text) {
  std::vector<Link> links = findLinks(text);
  return links.size() == 1 && links[0].start == 0 && links[0].length == text.size();
}

std::u16string linkAddress(std::u16string_view link) {
  std::u16string address(link);
  std::u16string_view www = kPrefixes[3];
  bool isWww = link.size() >= www.size();
  for (std::size_t i = 0; isWww && i < www.size(); ++i) isWww = lower(link[i]) == www[i];
  if (isWww) address.insert(0, u"http://");
  return address;
}

}  // namespace tagloom::highlight
