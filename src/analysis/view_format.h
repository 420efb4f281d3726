// The views of a run as one plain text, in UTF-8: what `tagloom --analyze` prints and what
// the reference files hold. A memo view is its text. The table page is its tree, one node
// a line ("- " at the top level, "  - " for a cell of a row, line breaks inside a node
// continuing under it), then, after an empty line, its listing. Every line ends with
// "\n"; an empty view gives nothing at all.
#pragma once

#include <string>
#include <string_view>

#include "analysis/page_analysis.h"

namespace tagloom::analysis {

std::string viewText(const PageAnalysis& analysis, Run run);

// A run's results (Windows-1251 bytes, with character marks when `marked`) to UTF-8.
std::string utf8FromPage(std::string_view bytes, bool marked = false);

}  // namespace tagloom::analysis
