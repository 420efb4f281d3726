// The attribute strings of a start tag's text ("<INPUT TYPE="button" VALUE=x", without
// the closing ">"): everything up to the first blank is the tag name; then blanks, CRs and
// LFs separate tokens, a double quote opens a section that runs to the next double quote,
// a token that begins with a quote loses both quotes, and a name="value" token keeps them
// and swallows the one character after its closing quote. Tabs are ordinary characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/folded_search.h"

namespace tagloom::analysis {

std::vector<std::string> splitAttributes(std::string_view attributeText);

class AttributeScanner;

// The attribute strings of one tag of a page, found while they are read: a handler that
// reads none of them costs nothing. Valid while the scan that handed it out goes on.
class AttributeList {
 public:
  class iterator {
   public:
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    std::string_view operator*() const;
    iterator& operator++();
    iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const iterator& other) const { return at_ == other.at_; }

   private:
    friend class AttributeList;
    iterator(AttributeScanner* scanner, std::size_t from);
    AttributeScanner* scanner_ = nullptr;
    std::size_t at_ = 0;  // offset of the current string in the page; end: npos
    std::size_t length_ = 0;
    std::size_t next_ = 0;  // where the splitting goes on after it
  };

  AttributeList() = default;
  iterator begin() const { return iterator(scanner_, from_); }
  iterator end() const { return iterator(nullptr, 0); }
  bool empty() const { return begin() == end(); }
  std::vector<std::string> strings() const;

 private:
  friend class AttributeScanner;
  AttributeList(AttributeScanner* scanner, std::size_t from) : scanner_(scanner), from_(from) {}
  AttributeScanner* scanner_ = nullptr;  // none: the list is empty
  std::size_t from_ = 0;
};

// Splits the tags of one page. Tags that share their closing ">" (a page of start tags
// that are never closed) share the tail of their splitting: every step of it is
// remembered for the current tag end, so the whole page is split in linear time, however
// the tags overlap, when the tags are asked for in order of position.
class AttributeScanner {
 public:
  explicit AttributeScanner(std::string_view page) : page_(page), blanks_(page, " ") {}

  // The attribute strings of the tag text page[from, to): `to` is the offset of the tag's
  // closing ">". Empty when the text is empty, begins with ">" or holds no blank.
  AttributeList attributesOf(std::size_t from, std::size_t to);

 private:
  friend class AttributeList::iterator;
  // The first non-empty string from offset `at`, where a token may begin, and where the
  // splitting goes on after it; length 0 when none is left before the tag end.
  struct Link {
    std::size_t at = 0, length = 0, next = 0;
  };
  Link link(std::size_t at);

  std::string_view page_;
  ForwardFinder blanks_;
  std::size_t tagEnd_ = std::string_view::npos;  // the tag end the memory is for
  std::size_t base_ = 0;                         // offset of memo_[0]
  std::vector<std::int32_t> memo_;               // index into links_, or -1
  std::vector<Link> links_;
  std::vector<std::size_t> visited_;
};

}  // namespace tagloom::analysis
