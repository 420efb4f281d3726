// A hash of a file's contents taken a word at a time, fed in pieces: a large file is hashed
// at memory speed and never held whole. Each step is a bijection of the running value, so
// a change of any one word always changes the result. Pieces must be fed so that words fall
// alike on every read (whole multiples of 8 bytes but the last).
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace tagloom {

class ContentsHash {
 public:
  void add(std::string_view piece) {
    std::size_t i = 0;
    for (; i + 8 <= piece.size(); i += 8) {
      std::uint64_t word;
      std::memcpy(&word, piece.data() + i, 8);
      mix(word);
    }
    for (; i < piece.size(); ++i) mix(static_cast<unsigned char>(piece[i]));
  }
  std::uint64_t value() const { return hash_; }

 private:
  void mix(std::uint64_t word) {
    hash_ = (hash_ ^ word) * 0x9E3779B97F4A7C15ull;
    hash_ ^= hash_ >> 29;
  }
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

}  // namespace tagloom
