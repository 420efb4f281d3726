#include "highlight/colouring.h"

namespace tagloom::highlight {
namespace {

// Marks the characters a state may stop at; everything else keeps the current run.
struct Stops {
  bool opener[128] = {};    // outside markup: '<' and '{'
  bool inMarkup[128] = {};  // inside markup: '"', '>' and '}'
  constexpr Stops() {
    opener['<'] = opener['{'] = true;
    inMarkup['"'] = inMarkup['>'] = inMarkup['}'] = true;
  }
};
constexpr Stops kStops;

// The first position at or after i whose character is in the table, or the line's end.
std::size_t findStop(std::u16string_view s, std::size_t i, const bool (&table)[128]) {
  const char16_t* p = s.data();
  std::size_t n = s.size();
  while (i < n && !(p[i] < 128 && table[p[i]])) ++i;
  return i;
}

void addRun(std::vector<Run>& runs, std::size_t start, std::size_t end, Role role) {
  if (end <= start) return;
  if (!runs.empty() && runs.back().role == role &&
      runs.back().start + runs.back().length == start) {
    runs.back().length += end - start;
    return;
  }
  runs.push_back({start, end - start, role});
}

// The state machine over one line; `run(start, end, role)` hears each stretch of one
// role, in order (possibly empty, possibly a neighbour of the same role).
template <typename RunSink>
State walkLine(std::u16string_view line, State s, RunSink&& run) {
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n) {
    if (!s.inMarkup) {
      std::size_t stop = findStop(line, i, kStops.opener);
      run(i, stop, Role::Plain);
      if (stop == n) break;
      s.inMarkup = true;  // the opener is markup (quoted while a quote is open)
      i = stop;
    }
    // In markup: the run up to the next quote or closer has the role of the state.
    Role role = roleIn(s);
    std::size_t stop = findStop(line, i, kStops.inMarkup);
    if (stop == n) {
      run(i, n, role);
      break;
    }
    char16_t c = line[stop];
    if (c == u'"') {
      // Both the opening and the closing quote are markup.
      run(i, stop, role);
      run(stop, stop + 1, Role::Markup);
      s.inQuote = !s.inQuote;
    } else {
      // '>' or '}': coloured in the current role, then markup is left.
      run(i, stop + 1, role);
      s.inMarkup = false;
    }
    i = stop + 1;
  }
  return s;
}

}  // namespace

State colourLine(std::u16string_view line, State s, std::vector<Run>& runs) {
  return walkLine(line, s, [&runs](std::size_t start, std::size_t end, Role role) {
    addRun(runs, start, end, role);
  });
}

State stateAfter(std::u16string_view line, State s) {
  return walkLine(line, s, [](std::size_t, std::size_t, Role) {});
}

std::vector<Role> colourText(std::u16string_view text) {
  std::vector<Role> roles(text.size());
  std::vector<Run> runs;
  State s;
  std::size_t lineStart = 0;
  for (;;) {
    std::size_t end = text.find(u'\n', lineStart);
    std::size_t lineEnd = end == std::u16string_view::npos ? text.size() : end;
    runs.clear();
    s = colourLine(text.substr(lineStart, lineEnd - lineStart), s, runs);
    for (const Run& r : runs)
      for (std::size_t k = 0; k < r.length; ++k) roles[lineStart + r.start + k] = r.role;
    if (end == std::u16string_view::npos) break;
    roles[end] = roleIn(s);
    lineStart = end + 1;
  }
  return roles;
}

}  // namespace tagloom::highlight
