// How one line looks: runs of one colour slot and one underline each, as few as can be.
// Slot 0 is the editor's own colour; slots 1..3 are the colours the caller maps them to.
// Fewer runs mean fewer pieces for the text layout to shape and draw.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "highlight/colouring.h"
#include "highlight/links.h"

namespace tagloom::highlight {

// A half-open range [start, start + length) of the line.
struct LookRun {
  std::size_t start = 0;
  std::size_t length = 0;
  std::uint8_t slot = 0;
  bool underline = false;
  friend bool operator==(const LookRun&, const LookRun&) = default;
};

// The runs of a line from its colour runs (each a slot over a range; ranges in order,
// not overlapping) with its links underlined over them. Neighbours that look alike are
// merged; characters of slot 0 without underline get no run.
std::vector<LookRun> lineLook(std::span<const LookRun> colours, std::span<const Link> links);

// The colour runs of a line coloured from state `in`, each role in the slot given for it.
std::vector<LookRun> colourRuns(std::u16string_view line, State in,
                                const std::array<std::uint8_t, 3>& slotOfRole);

// The colour runs of a line from a slot per character.
std::vector<LookRun> slotRuns(std::span<const std::uint8_t> slots);

}  // namespace tagloom::highlight
