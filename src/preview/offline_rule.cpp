/*
 * Finds the scheme in a fixed list by exact match: "file" is found, while "FILE" or "file:" counts
 * as needing the network.
 */
#include "preview/offline_rule.h"

#include <algorithm>
#include <array>

namespace tagloom::preview {

bool loadsOffline(std::string_view scheme) {
  static constexpr std::array<std::string_view, 5> kLocalSchemes = {"file", "about", "data", "blob",
                                                                    kPreviewScheme};
  return std::find(kLocalSchemes.begin(), kLocalSchemes.end(), scheme) != kLocalSchemes.end();
}

}  // namespace tagloom::preview
