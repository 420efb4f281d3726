// The six colour schemes of the menus, as data: the colours each scheme's painter sets.
// A colour the painter leaves unset keeps the painter's own default (kPainterDefaults).
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "highlight/colours.h"

namespace tagloom::settings {

using highlight::ColourValue;

struct MenuColours {
  std::optional<ColourValue> imageBackground;      // the image column of a menu
  std::optional<ColourValue> selectionFill;        // inside the selection frame
  std::optional<ColourValue> selectionPen;         // the selection frame's outline
  std::optional<ColourValue> separator;            // separator lines
  std::optional<ColourValue> shadow;               // the menu's shadow
  std::optional<ColourValue> checkedBack;          // behind the image of a ticked item
  std::optional<ColourValue> checkedBackSelected;  // the same while selected
};

struct MenuScheme {
  std::string_view radioButton;  // the options dialog's button that chooses it
  std::string_view caption;
  std::string_view painter;
  MenuColours colours;
};

// In the order of the radio buttons.
std::span<const MenuScheme> menuSchemes();
// The scheme every start shows.
const MenuScheme& greenScheme();
// The colours of the painter before a scheme sets any.
const MenuColours& painterDefaults();
// A scheme's colour, or the painter's default where the scheme sets none.
ColourValue schemeColour(const MenuScheme& scheme, std::optional<ColourValue> MenuColours::*role);

}  // namespace tagloom::settings
