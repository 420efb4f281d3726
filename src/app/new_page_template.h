// The nine lines with which New fills the editor, in order.
#pragma once

#include <span>
#include <string_view>

namespace tagloom {

std::span<const std::u16string_view> newPageTemplate();

}  // namespace tagloom
