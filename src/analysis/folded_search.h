// Case-blind searching over a page's bytes under the Windows-1251 code page, and a forward
// finder that answers a run of "first occurrence at or after" questions in time linear in
// the text when the questions come with non-decreasing starting points.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tagloom::analysis {

// Lower-case form of bytes under the code page (Latin and Cyrillic letters).
std::string foldCase(std::string_view bytes);
// True when no byte of the pattern has another case, so that it matches the text where it
// matches the folded text.
bool isCaseless(std::string_view pattern);

// A pattern found in the text as it is, ignoring letter case: the text is never copied or
// folded. The search skips (memchr) from one occurrence of a byte of the pattern that has
// no other case to the next and compares the rest through the fold table, so that a
// pattern holding such a byte is found at memory speed on an ordinary page.
class CaselessPattern {
 public:
  static constexpr std::size_t npos = std::string_view::npos;

  explicit CaselessPattern(std::string_view pattern);
  bool empty() const { return folded_.empty(); }
  // The number of occurrences in text where telling it costs no more than reading the
  // text once: for a pattern of one byte without another case; nothing otherwise.
  std::optional<std::size_t> quickCount(std::string_view text) const;
  // 0-based offset of the first occurrence in text that begins at or after `from`, or
  // npos; an empty pattern is never found.
  std::size_t findIn(std::string_view text, std::size_t from) const;

 private:
  bool matchesAt(const char* at) const;

  std::string folded_;
  std::size_t anchor_ = npos;  // the byte skipped to: one without another case, or none
};

class ForwardFinder {
 public:
  static constexpr std::size_t npos = std::string_view::npos;

  // Searches `pattern` in `text`, ignoring letter case.
  ForwardFinder(std::string_view text, std::string_view pattern) : text_(text), pattern_(pattern) {}

  // 0-based offset of the first occurrence that begins at or after `from`, or npos; an
  // empty pattern is never found. The answer found for an earlier `from` is still the
  // first one for any later `from` up to it, so with non-decreasing questions each
  // stretch of the text is searched once. A question further back searches afresh.
  std::size_t find(std::size_t from) {
    if (pattern_.empty()) return npos;
    if (!known_ || from < from_ || (found_ != npos && found_ < from)) {
      found_ = pattern_.findIn(text_, from);
      from_ = from;
      known_ = true;
    }
    return found_;
  }

 private:
  std::string_view text_;
  CaselessPattern pattern_;
  std::size_t from_ = 0;
  std::size_t found_ = npos;
  bool known_ = false;
};

}  // namespace tagloom::analysis
