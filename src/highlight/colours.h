// Colour values as the settings store them: a 32-bit integer with red in the low byte,
// green in the next and blue in the third.
#pragma once

#include <cstdint>

namespace tagloom::highlight {

using ColourValue = std::int32_t;

// "Автоматически": the editor's own text colour instead of a fixed one.
constexpr ColourValue kAutomaticColour = 536870912;
// The system window-text colour, which also stands for the editor's own colour.
constexpr ColourValue kWindowTextColour = static_cast<ColourValue>(0x80000008u);

inline bool isAutomatic(ColourValue v) { return v == kAutomaticColour || v == kWindowTextColour; }
inline int redOf(ColourValue v) { return v & 0xFF; }
inline int greenOf(ColourValue v) { return (v >> 8) & 0xFF; }
inline int blueOf(ColourValue v) { return (v >> 16) & 0xFF; }
inline ColourValue colourValue(int red, int green, int blue) {
  return ColourValue(red | (green << 8) | (blue << 16));
}

// The three highlight colours, by role.
struct Colours {
  ColourValue plain;   // text outside markup
  ColourValue markup;  // markup
  ColourValue quoted;  // quoted values inside markup
  friend bool operator==(const Colours&, const Colours&) = default;
};

// Blue, red and green at half intensity.
constexpr Colours kDefaultColours{16711680, 255, 32768};

}  // namespace tagloom::highlight
