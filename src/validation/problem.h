// A problem the validator found in a page: how grave it is, where it is, what it says.
#pragma once

#include <string>
#include <vector>

namespace tagloom::validation {

enum class Level { Error, Warning, Note };

struct Problem {
  Level level = Level::Error;
  // The editor's place: lines from 1, columns from 1 counted in characters (a tab and a
  // character outside the basic plane are one column each), as the caret field counts.
  int line = 1;
  int column = 1;
  std::string key;      // the checker's message key, e.g. "MISSING_ATTRIBUTE"
  std::string message;  // the Russian text, UTF-8
  friend bool operator==(const Problem&, const Problem&) = default;
};

// The problems of one text, in the page's order (by line, then column).
using Problems = std::vector<Problem>;

}  // namespace tagloom::validation
