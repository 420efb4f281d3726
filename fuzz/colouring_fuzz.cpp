// The colouring engine, link detection and the coloured export. Properties: the whole-text
// colouring equals a character-by-character walk of the state machine and the line-by-line
// colouring; the links of a line equal those of a plain search that recounts brackets for
// every ')' it drops, and the link around any character is the one found in its line; the
// export shows the text itself, one span per stretch of one fixed colour.
#include "base/utf8.h"
#include "fuzz_support.h"
#include "highlight/colouring.h"
#include "highlight/html_export.h"
#include "highlight/links.h"

namespace {

using namespace tagloom::highlight;

// The reference for the engine, one role per character. An opening bracket changes the state
// before its role is taken and a closing one after, so both are coloured as inside. A quote is
// Markup at either end of the quoted text. A '>' between quotes still leaves the markup, but
// inQuote stays set and is carried on: after <"a> the state is out of markup with the quote open.
std::vector<Role> plainColouring(std::u16string_view text) {
  std::vector<Role> roles;
  State s;
  for (char16_t c : text) {
    bool quote = false;
    if (!s.inMarkup && (c == u'<' || c == u'{')) s.inMarkup = true;
    if (s.inMarkup && c == u'"') {
      s.inQuote = !s.inQuote;
      quote = true;
    }
    roles.push_back(quote ? Role::Markup : roleIn(s));
    if (s.inMarkup && !quote && (c == u'>' || c == u'}')) s.inMarkup = false;
  }
  return roles;
}

// Feeds each line the state the one before left. The runs must cover the line without gaps or
// empty runs, and neighbours must differ in role.
void colouring(std::u16string_view text) {
  std::vector<Role> expected = plainColouring(text);
  FUZZ_CHECK(colourText(text) == expected);
  State s;
  std::vector<Run> runs;
  // The bound is inclusive so that an empty text, or the empty line after a final line end, is
  // coloured too: "a\n" gives the lines "a" and "".
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = std::min(text.find(u'\n', start), text.size());
    runs.clear();
    s = colourLine(text.substr(start, end - start), s, runs);
    std::size_t at = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
      FUZZ_CHECK(runs[r].start == at && runs[r].length > 0);
      FUZZ_CHECK(r == 0 || runs[r].role != runs[r - 1].role);
      for (std::size_t k = 0; k < runs[r].length; ++k)
        FUZZ_CHECK(expected[start + at + k] == runs[r].role);
      at += runs[r].length;
    }
    FUZZ_CHECK(at == end - start);
    // The line end belongs to no run. It changes no state, so its expected role is that of the
    // state the line left.
    if (end < text.size()) FUZZ_CHECK(expected[end] == roleIn(s));
    start = end + 1;
  }
}

bool endsLink(char16_t c) {
  return c <= 0x20 || c == 0x7F || c == 0xA0 ||
         std::u16string_view(u"<>\"'`{}|\\^").find(c) != std::u16string_view::npos;
}
bool wordChar(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
         c == u'.' || c == u'_' || c == u'-' || c == u'@' || (c >= 0x400 && c <= 0x4FF);
}
// Length of the link prefix at i, or 0. Only A to Z are folded, as the prefixes are in lower case;
// the size test keeps the comparison inside the line.
std::size_t prefixAt(std::u16string_view line, std::size_t i) {
  for (std::u16string_view p : {u"http://", u"https://", u"ftp://", u"www.", u"mailto:"}) {
    if (line.size() - i < p.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < p.size(); ++k) {
      char16_t c = line[i + k];
      same = same && (c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c) == p[k];
    }
    if (same) return p.size();
  }
  return 0;
}

std::vector<Link> plainLinks(std::u16string_view line) {
  std::vector<Link> links;
  for (std::size_t i = 0; i < line.size();) {
    std::size_t prefix = i == 0 || !wordChar(line[i - 1]) ? prefixAt(line, i) : 0;
    if (prefix == 0) {
      ++i;
      continue;
    }
    std::size_t end = i + prefix;
    while (end < line.size() && !endsLink(line[end])) ++end;
    std::size_t cut = end;
    for (;;) {
      if (cut == i + prefix) break;
      char16_t c = line[cut - 1];
      if (std::u16string_view(u".,;:!?").find(c) != std::u16string_view::npos) {
        --cut;
        continue;
      }
      int open = 0, close = 0;
      for (std::size_t k = i + prefix; k < cut; ++k)
        open += line[k] == u'(', close += line[k] == u')';
      if (c == u')' && close > open) {
        --cut;
        continue;
      }
      break;
    }
    if (cut > i + prefix) links.push_back({i, cut - i});
    // Goes on from the uncut end, so the dropped tail is not searched for another link.
    i = end;
  }
  return links;
}

void linksOfEachLine(std::u16string_view text) {
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = std::min(text.find(u'\n', start), text.size());
    std::u16string_view line = text.substr(start, end - start);
    std::vector<Link> links = findLinks(line);
    // The plain search recounts for every ')' it drops: too slow to follow a long line.
    if (line.size() <= 1024) FUZZ_CHECK(links == plainLinks(line));
    // Every character of a short line; a spread of them on a long one.
    std::size_t step = line.size() < 512 ? 1 : line.size() / 97;
    // Position line.size() is tried on short lines too, where no link may be found.
    for (std::size_t i = 0; i <= line.size(); i += step) {
      std::optional<Link> expected;
      for (const Link& l : links)
        if (i >= l.start && i < l.start + l.length) expected = l;
      FUZZ_CHECK(linkAround(line, i) == expected);
    }
    start = end + 1;
  }
}

// The text a browser would show for the export. Span tags are skipped first, so any other angle
// bracket fails the check. Each entity is undone once, left to right: "&amp;lt;" gives "&lt;", not
// "<". The loop's own step passes the last character of whatever was matched.
std::string unescaped(std::string_view html) {
  std::string out;
  for (std::size_t i = 0; i < html.size(); ++i) {
    if (html.substr(i, 6) == "<span ") {
      i = html.find('>', i);
      continue;
    }
    if (html.substr(i, 7) == "</span>") {
      i += 6;
      continue;
    }
    FUZZ_CHECK(html[i] != '<' && html[i] != '>');
    if (html.substr(i, 4) == "&lt;")
      out += '<', i += 3;
    else if (html.substr(i, 4) == "&gt;")
      out += '>', i += 3;
    else if (html.substr(i, 5) == "&amp;")
      out += '&', i += 4;
    else
      out += html[i];
  }
  return out;
}

void exported(std::u16string_view text, std::uint8_t choice) {
  // Colours that may be automatic or equal to one another, so spans have to merge.
  const ColourValue palette[] = {kAutomaticColour, kWindowTextColour, 255, 255 << 8, 255};
  // The choice is read as base-5 digits, lowest first: 7 picks entry 2 for the first colour, entry
  // 1 for the second and entry 0 for the third.
  Colours colours{palette[choice % 5], palette[(choice / 5) % 5], palette[(choice / 25) % 5]};
  std::string html = exportHtml(text, colours, "t");
  // The first "</pre>" is the real end only if the text's own '<' is escaped; otherwise the
  // comparison below fails.
  std::size_t open = html.find("<pre>\n"), close = html.find("</pre>");
  FUZZ_CHECK(open != std::string::npos && close != std::string::npos);
  std::string_view pre = std::string_view(html).substr(open + 6, close - open - 6);
  FUZZ_CHECK(unescaped(pre) == tagloom::utf8::fromUtf16(text));

  std::vector<Role> roles = plainColouring(text);
  auto colourOf = [&](Role r) {
    return r == Role::Plain ? colours.plain : r == Role::Markup ? colours.markup : colours.quoted;
  };
  std::size_t stretches = 0;
  for (std::size_t i = 0; i < roles.size(); ++i) {
    ColourValue c = colourOf(roles[i]);
    // Colours are compared, not roles: neighbouring roles of one colour share a span, and an
    // automatic colour gets none. Line ends have roles as well, so a stretch may run across lines.
    if (!isAutomatic(c) && (i == 0 || colourOf(roles[i - 1]) != c)) ++stretches;
  }
  std::size_t spans = 0;
  for (std::size_t at = pre.find("<span "); at != std::string_view::npos;
       at = pre.find("<span ", at + 1))
    ++spans;
  FUZZ_CHECK(spans == stretches);
}

}  // namespace

// The first byte picks the export's colours and the rest becomes the text, so the same text can be
// tried under different palettes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tagloom::fuzz::Input in(data, size);
  std::uint8_t choice = in.byte();
  std::u16string text = tagloom::fuzz::utf16(in.rest());
  colouring(text);
  linksOfEachLine(text);
  exported(text, choice);
  return 0;
}
