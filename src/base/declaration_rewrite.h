// The charset a page declares for itself, made to name the encoding it is saved in: a page
// saved in UTF-8 under `<meta charset="koi8-r">` would be read by a browser as KOI8-R.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/encoding_table.h"

namespace tagloom::encoding {

// Replace `length` characters at `at` (the declared label) by `label`.
struct Redeclaration {
  std::size_t at = 0;
  std::size_t length = 0;
  std::u16string label;
  std::u16string oldLabel;
};

// The edit that makes the declaration in the page's first 1024 characters (<meta charset>,
// the charset in <meta http-equiv content>, <?xml encoding?>, as the encoding decision
// finds it) name `charset`; nothing when the page declares none or already names it.
std::optional<Redeclaration> redeclaration(std::u16string_view text, Charset charset);

}  // namespace tagloom::encoding
