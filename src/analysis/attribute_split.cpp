#include "analysis/attribute_split.h"

namespace tagloom::analysis {
namespace {

constexpr std::size_t npos = std::string_view::npos;

bool isSeparator(char c) { return c == ' ' || c == '\r' || c == '\n'; }

struct Step {
  std::size_t at, length;  // the token, possibly empty
  std::size_t next;        // where the next token may begin
};

// One token of text[at, end): separators skipped, then a quoted token (quotes dropped; the
// character after the closing quote begins the next token) or an unquoted one (ended by a
// separator, which it consumes, or by the closing quote of a section, which it keeps,
// consuming one more character whatever it is). An unclosed quote runs to the end.
Step step(std::string_view text, std::size_t at, std::size_t end) {
  while (at < end && isSeparator(text[at])) ++at;
  if (at == end) return {end, 0, end};
  if (text[at] == '"') {
    std::size_t close = text.substr(0, end).find('"', at + 1);
    if (close == npos) return {at + 1, end - at - 1, end};
    return {at + 1, close - at - 1, close + 1};
  }
  for (std::size_t i = at; i < end; ++i) {
    if (isSeparator(text[i])) return {at, i - at, i + 1};
    if (text[i] == '"') {
      std::size_t close = text.substr(0, end).find('"', i + 1);
      if (close == npos) return {at, end - at, end};
      return {at, close + 1 - at, std::min(close + 2, end)};
    }
  }
  return {at, end - at, end};
}

}  // namespace

std::vector<std::string> splitAttributes(std::string_view text) {
  std::vector<std::string> list;
  if (text.empty() || text.front() == '>') return list;
  std::size_t blank = text.find(' ');
  if (blank == npos) return list;
  for (std::size_t at = blank + 1; at < text.size();) {
    Step s = step(text, at, text.size());
    if (s.length > 0) list.emplace_back(text.substr(s.at, s.length));
    at = s.next;
  }
  return list;
}

// ---------------------------------------------------------------- AttributeList

AttributeList::iterator::iterator(AttributeScanner* scanner, std::size_t from)
    : scanner_(scanner), at_(npos) {
  if (!scanner_) return;
  AttributeScanner::Link l = scanner_->link(from);
  if (l.length == 0) return;
  at_ = l.at;
  length_ = l.length;
  next_ = l.next;
}

std::string_view AttributeList::iterator::operator*() const {
  return scanner_->page_.substr(at_, length_);
}

AttributeList::iterator& AttributeList::iterator::operator++() {
  *this = iterator(scanner_, next_);
  return *this;
}

std::vector<std::string> AttributeList::strings() const {
  std::vector<std::string> list;
  for (std::string_view s : *this) list.emplace_back(s);
  return list;
}

// ---------------------------------------------------------------- AttributeScanner

AttributeList AttributeScanner::attributesOf(std::size_t from, std::size_t to) {
  if (to > page_.size()) to = page_.size();
  if (from >= to || page_[from] == '>') return {};
  std::size_t blank = blanks_.find(from);
  if (blank == npos || blank >= to) return {};
  std::size_t start = blank + 1;
  // Tags are asked for in order of position, so those that share a tag end come one after
  // another; the memory of the previous tag end is no longer needed.
  if (to != tagEnd_ || start < base_) {
    tagEnd_ = to;
    base_ = start;
    memo_.assign(to - start + 1, -1);
    links_.clear();
  }
  return AttributeList(this, start);
}

AttributeScanner::Link AttributeScanner::link(std::size_t at) {
  const std::size_t end = tagEnd_;
  if (at >= end) return {end, 0, end};
  if (memo_[at - base_] >= 0) return links_[memo_[at - base_]];
  // Walk over empty tokens to the next string; every place passed on the way leads to the
  // same string, so all of them remember it.
  visited_.clear();
  Link found{end, 0, end};
  for (std::size_t p = at; p < end;) {
    if (memo_[p - base_] >= 0) {
      found = links_[memo_[p - base_]];
      break;
    }
    visited_.push_back(p);
    Step s = step(page_, p, end);
    if (s.length > 0) {
      found = {s.at, s.length, s.next};
      break;
    }
    p = s.next;
  }
  links_.push_back(found);
  auto index = static_cast<std::int32_t>(links_.size() - 1);
  for (std::size_t p : visited_) memo_[p - base_] = index;
  return found;
}

}  // namespace tagloom::analysis
