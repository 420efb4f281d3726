/*
 * Works out the runs of colour slot and underline that give one line its look. colourRuns and
 * slotRuns cover the line without gaps, one from the markup state machine, the other from a slot
 * per character. lineLook lays links over such runs, cutting them where a link begins or ends.
 */
#include "highlight/line_look.h"

#include <algorithm>

namespace tagloom::highlight {
namespace {

// Slot 0 without an underline adds no run, so the result may have gaps. Touching runs that look
// the same are merged.
void append(std::vector<LookRun>& out, std::size_t start, std::size_t end, std::uint8_t slot,
            bool underline) {
  if (end <= start || (slot == 0 && !underline)) return;
  if (!out.empty()) {
    LookRun& last = out.back();
    if (last.start + last.length == start && last.slot == slot && last.underline == underline) {
      last.length += end - start;
      return;
    }
  }
  out.push_back({start, end - start, slot, underline});
}

}  // namespace

// Both spans must be sorted and free of overlaps, as the walk only moves forward. A run [0, 10) in
// slot 2 with a link over [4, 6) gives [0, 4), an underlined [4, 6) and [6, 10).
std::vector<LookRun> lineLook(std::span<const LookRun> colours, std::span<const Link> links) {
  std::vector<LookRun> out;
  out.reserve(colours.size() + 2 * links.size());
  // Kept between calls of emit, so a link that crosses several colour runs is underlined in each
  // of them.
  std::size_t link = 0;
  // Walks the line once: each colour run, cut where links begin and end; the gaps between
  // colour runs are slot 0.
  auto emit = [&](std::size_t start, std::size_t end, std::uint8_t slot) {
    while (start < end) {
      while (link < links.size() && links[link].start + links[link].length <= start) ++link;
      if (link == links.size() || links[link].start >= end) {
        append(out, start, end, slot, false);
        return;
      }
      const Link& l = links[link];
      if (l.start > start) {
        append(out, start, l.start, slot, false);
        start = l.start;
      }
      const std::size_t stop = std::min(end, l.start + l.length);
      append(out, start, stop, slot, true);
      start = stop;
    }
  };
  std::size_t at = 0;
  for (const LookRun& c : colours) {
    emit(at, c.start, 0);
    emit(c.start, c.start + c.length, c.slot);
    at = c.start + c.length;
  }
  // Links may reach past the last colour run. When the last link ends before that point, the range
  // is empty and nothing is added.
  if (!links.empty()) emit(at, links.back().start + links.back().length, 0);
  return out;
}

std::vector<LookRun> colourRuns(std::u16string_view line, State in,
                                const std::array<std::uint8_t, 3>& slotOfRole) {
  std::vector<Run> runs;
  colourLine(line, in, runs);
  std::vector<LookRun> out;
  out.reserve(runs.size());
  for (const Run& r : runs) {
    // Two roles may share a slot, and colourLine merges by role only, so neighbours are merged
    // again by slot.
    const std::uint8_t slot = slotOfRole[std::size_t(r.role)];
    if (!out.empty() && out.back().slot == slot && out.back().start + out.back().length == r.start)
      out.back().length += r.length;
    else
      out.push_back({r.start, r.length, slot, false});
  }
  return out;
}

std::vector<LookRun> slotRuns(std::span<const std::uint8_t> slots) {
  std::vector<LookRun> out;
  for (std::size_t i = 0; i < slots.size();) {
    std::size_t j = i + 1;
    while (j < slots.size() && slots[j] == slots[i]) ++j;
    // Slot 0 gets a run here too; lineLook drops it where no link lies over it.
    out.push_back({i, j - i, slots[i], false});
    i = j;
  }
  return out;
}

}  // namespace tagloom::highlight
