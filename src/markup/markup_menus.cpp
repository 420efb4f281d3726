#include "markup/markup_menus.h"

namespace tagloom::markup {

// Filled from the markup catalogue as it is built.
std::span<const menus::Item> menuRows() { return {}; }

}  // namespace tagloom::markup
