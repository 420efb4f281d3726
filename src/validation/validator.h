// Checks the markup of a page with the HTML checker library: its problems in the
// editor's places and in Russian, in the page's order. Plain C++: it runs on any thread,
// one page per call, and keeps nothing between calls.
#pragma once

#include <string_view>

#include "validation/problem.h"

namespace tagloom::validation {

// `text` is the page as the editor shows it ('\n' between lines), whatever encoding it
// was read in. Throws tagloom::Error when the checker cannot run at all.
Problems validate(std::u16string_view text);

}  // namespace tagloom::validation
