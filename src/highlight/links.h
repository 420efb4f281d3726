// Links in the source text: http://, https://, ftp://, www. and mailto: addresses, found
// line by line. Nothing else is ever a link, so nothing else is ever opened.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tagloom::highlight {

// A link: the half-open range [start, start + length) of the line it was found in.
struct Link {
  std::size_t start = 0;
  std::size_t length = 0;
  friend bool operator==(const Link&, const Link&) = default;
};

// The links of one line, left to right. A link starts with one of the prefixes (any
// letter case) where no letter, digit or one of "._-@" stands before it, runs up to the
// next blank, control character or character that ends an address in markup
// (< > " ' ` { } | \ ^), and loses its trailing punctuation (. , ; : ! ? and an
// unbalanced ')'). A prefix with nothing after it is no link.
std::vector<Link> findLinks(std::u16string_view line);

// The links of the line reaching into [from, to), with the whole of each: what findLinks
// gives there, found by looking only from the link end before `from` to the one after
// `to`, so a part of a long line costs no more than that.
std::vector<Link> linksAround(std::u16string_view line, std::size_t from, std::size_t to);

// The link of the line that holds the character at `index`, if any: what findLinks
// would give, found by looking only at the stretch between the blanks or other link
// ends around that character, so the lookup under the mouse costs no more than that.
std::optional<Link> linkAround(std::u16string_view line, std::size_t index);

// True when the text starts with one of the link prefixes (any letter case) and has
// something after it: the only texts a link click may hand to the system.
bool isOpenableLink(std::u16string_view text);

// The address to hand to the system for an openable link: a "www." link is a web
// address, so it gets "http://" in front; every other link is its own address.
std::u16string linkAddress(std::u16string_view link);

}  // namespace tagloom::highlight
