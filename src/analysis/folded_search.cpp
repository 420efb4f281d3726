#include "analysis/folded_search.h"

#include <array>

#include "base/cp1251.h"

namespace tagloom::analysis {

namespace {

const std::array<char, 256>& lowerTable() {
  static const auto lower = [] {
    std::array<char, 256> table{};
    for (int b = 0; b < 256; ++b)
      table[b] = static_cast<char>(cp1251::foldCase(static_cast<unsigned char>(b)));
    return table;
  }();
  return lower;
}

}  // namespace

bool isCaseless(std::string_view pattern) {
  static const auto alone = [] {
    const auto& lower = lowerTable();
    std::array<int, 256> sharing{};
    for (int b = 0; b < 256; ++b) ++sharing[static_cast<unsigned char>(lower[b])];
    std::array<bool, 256> table{};
    for (int b = 0; b < 256; ++b)
      table[b] = static_cast<unsigned char>(lower[b]) == b && sharing[b] == 1;
    return table;
  }();
  for (char c : pattern)
    if (!alone[static_cast<unsigned char>(c)]) return false;
  return true;
}

std::string foldCase(std::string_view bytes) {
  const auto& lower = lowerTable();
  std::string folded(bytes.size(), '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i)
    folded[i] = lower[static_cast<unsigned char>(bytes[i])];
  return folded;
}

}  // namespace tagloom::analysis
