/*
 * Searches bytes regardless of letter case by folding the pattern once and text bytes through one
 * shared 256-entry table. The constructor picks an anchor, a pattern byte without another case;
 * findIn lets memchr jump between its occurrences and has matchesAt compare the whole pattern
 * around each. Without an anchor, findIn tries each start in turn.
 */
#include "analysis/folded_search.h"

#include <algorithm>
#include <array>
#include <cstring>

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

// Bytes without another case that markup is full of, the most frequent first: the search
// skips to a rarer byte of the pattern where it has one (":" in "href=http://").
constexpr std::string_view kFrequent = " \n\r<>\"=/;&";

// How rarely the search expects to meet a byte: higher is rarer.
std::size_t rarity(char c) {
  std::size_t at = kFrequent.find(c);
  return at == std::string_view::npos ? kFrequent.size() : at;
}

}  // namespace

bool isCaseless(std::string_view pattern) {
  static const auto alone = [] {
    const auto& lower = lowerTable();
    std::array<int, 256> sharing{};
    // Counts the bytes that fold to each value: "A" and "a" both land on "a", so neither passes as
    // caseless below.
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

CaselessPattern::CaselessPattern(std::string_view pattern) : folded_(foldCase(pattern)) {
  // For "</a>" the ranks are 3 for "<", 7 for "/" and 4 for ">", so anchor_ becomes 1; on a tie
  // the earlier byte stays.
  for (std::size_t i = 0; i < folded_.size(); ++i)
    if (isCaseless(folded_.substr(i, 1)) &&
        (anchor_ == npos || rarity(folded_[i]) > rarity(folded_[anchor_])))
      anchor_ = i;
}

// Reads folded_.size() bytes with no bounds check, so findIn passes no start beyond lastStart.
bool CaselessPattern::matchesAt(const char* at) const {
  const auto& lower = lowerTable();
  for (std::size_t i = 0; i < folded_.size(); ++i)
    if (lower[static_cast<unsigned char>(at[i])] != folded_[i]) return false;
  return true;
}

std::size_t CaselessPattern::findIn(std::string_view text, std::size_t from) const {
  const std::size_t m = folded_.size();
  // Comparing from with the size first keeps the unsigned subtraction from wrapping; afterwards m
  // fits, so lastStart cannot wrap either.
  if (m == 0 || from > text.size() || text.size() - from < m) return npos;
  const char* t = text.data();
  const std::size_t lastStart = text.size() - m;
  if (anchor_ == npos) {
    for (std::size_t at = from; at <= lastStart; ++at)
      if (matchesAt(t + at)) return at;
    return npos;
  }
  // The anchor byte matches only itself, so every occurrence has it at anchor_.
  const char anchor = folded_[anchor_];
  const char* p = t + from + anchor_;
  // The anchor's place in the last possible occurrence, inclusive: 10 text bytes, a pattern of 4
  // and anchor_ 1 give offset 7.
  const char* const last = t + lastStart + anchor_;
  while (p <= last) {
    p = static_cast<const char*>(std::memchr(p, anchor, static_cast<std::size_t>(last - p) + 1));
    if (!p) return npos;
    const char* start = p - anchor_;
    if (matchesAt(start)) return static_cast<std::size_t>(start - t);
    ++p;
  }
  return npos;
}

std::optional<std::size_t> CaselessPattern::quickCount(std::string_view text) const {
  if (folded_.size() != 1 || anchor_ != 0) return std::nullopt;
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), folded_[0]));
}

std::string foldCase(std::string_view bytes) {
  const auto& lower = lowerTable();
  std::string folded(bytes.size(), '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i)
    folded[i] = lower[static_cast<unsigned char>(bytes[i])];
  return folded;
}

}  // namespace tagloom::analysis
