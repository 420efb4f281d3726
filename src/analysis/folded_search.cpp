#include "analysis/folded_search.h"

#include <array>

#include "app/cp1251.h"

namespace tagloom::analysis {

std::string foldCase(std::string_view bytes) {
  static const auto lower = [] {
    std::array<char, 256> table{};
    for (int b = 0; b < 256; ++b)
      table[b] = static_cast<char>(cp1251::foldCase(static_cast<unsigned char>(b)));
    return table;
  }();
  std::string folded(bytes.size(), '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i)
    folded[i] = lower[static_cast<unsigned char>(bytes[i])];
  return folded;
}

}  // namespace tagloom::analysis
