// Case-blind searching over a page's bytes, folded once under the Windows-1251 code page,
// and a forward finder that answers a run of "first occurrence at or after" questions in
// time linear in the text when the questions come with non-decreasing starting points.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tagloom::analysis {

// Lower-case form of bytes under the code page (Latin and Cyrillic letters).
std::string foldCase(std::string_view bytes);
// True when no byte of the pattern has another case, so that it matches the text where it
// matches the folded text.
bool isCaseless(std::string_view pattern);

class ForwardFinder {
 public:
  static constexpr std::size_t npos = std::string_view::npos;

  // Searches `pattern` in `text`; both are compared as given, so fold them alike first.
  ForwardFinder(std::string_view text, std::string pattern)
      : text_(text), pattern_(std::move(pattern)) {}

  // 0-based offset of the first occurrence that begins at or after `from`, or npos; an
  // empty pattern is never found. The answer found for an earlier `from` is still the
  // first one for any later `from` up to it, so with non-decreasing questions each
  // stretch of the text is searched once. A question further back searches afresh.
  std::size_t find(std::size_t from) {
    if (pattern_.empty()) return npos;
    if (!known_ || from < from_ || (found_ != npos && found_ < from)) {
      found_ = text_.find(pattern_, from);
      from_ = from;
      known_ = true;
    }
    return found_;
  }

 private:
  std::string_view text_;
  std::string pattern_;
  std::size_t from_ = 0;
  std::size_t found_ = npos;
  bool known_ = false;
};

}  // namespace tagloom::analysis
