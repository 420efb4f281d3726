// The markup colouring state machine. Three roles: plain text outside markup, markup
// (everything from '<' or '{' up to and including the next '>' or '}') and the quoted
// values inside markup. The state is two flags; a line break is an ordinary character
// that never changes it, so a text can be coloured line by line with the state carried
// from each line to the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tagloom::highlight {

enum class Role : std::uint8_t { Plain, Markup, Quoted };

struct State {
  bool inMarkup = false;
  bool inQuote = false;  // stays open across the end of markup, see colourLine

  // 0..3, for carrying the state in an int (e.g. a text block's user state).
  int toInt() const { return (inMarkup ? 1 : 0) | (inQuote ? 2 : 0); }
  static State fromInt(int v) { return {(v & 1) != 0, (v & 2) != 0}; }
  friend bool operator==(State, State) = default;
};

// A half-open range [start, start + length) of characters of one role.
struct Run {
  std::size_t start = 0;
  std::size_t length = 0;
  Role role = Role::Plain;
  friend bool operator==(const Run&, const Run&) = default;
};

// The role a character that changes nothing (such as a line break) gets in state s.
inline Role roleIn(State s) {
  if (!s.inMarkup) return Role::Plain;
  return s.inQuote ? Role::Quoted : Role::Markup;
}

// Colours one line starting in state `in`: appends its runs to `runs` (adjacent runs of
// one role merged; an empty line adds none) and returns the state after the line.
// Per character c: '<' or '{' enters markup; in markup a '"' toggles the quote (the
// quote that opens and the quote that closes are both markup); the character takes the
// role of the state so reached; then '>' or '}' leaves markup. Leaving markup keeps an
// open quote open, so a closer inside a quoted value is itself quoted and the next markup
// is quoted until a '"' inside markup closes it.
State colourLine(std::u16string_view line, State in, std::vector<Run>& runs);

// The state after a line, as colourLine returns it, without the runs.
State stateAfter(std::u16string_view line, State in);

// The whole-text form: one role per character, a line break being one character.
std::vector<Role> colourText(std::u16string_view text);

}  // namespace tagloom::highlight
