#include "settings/menu_schemes.h"

namespace tagloom::settings {
namespace {

const MenuScheme kSchemes[] = {
    {"RadioButton1", "Серая", "JvXPMenuItemGray", {{}, 13811126, 6956042, {}, {}, {}, {}}},
    {"RadioButton2",
     "Зеленая",
     "JvXPMenuItemGreen",
     {65408, 6538752, 255, 0, 6538752, 65280, 11337617}},
    {"RadioButton3",
     "Красная",
     "JvXPMenuItemRed",
     {3947775, 8421631, {}, 8421504, 8421631, 16777215, 12040191}},
    {"RadioButton4",
     "Синяя",
     "JvXPMenuItemBlue",
     {16776960, 16744448, 8404992, 16711680, 16744448, 16777215, 12615680}},
    {"RadioButton5",
     "Оранжевая",
     "JvXPMenuItemOrange",
     {33023, 3644415, 128, 8388863, {}, 65535, 255}},
    {"RadioButton6",
     "Фиолетовая",
     "JvXPMenuItemFiolet",
     {16744576, 16711808, 8388672, 0, {}, 16718933, 16777215}},
};

// A light office look: grey image column, pale blue selection with a dark blue frame.
const MenuColours kPainterDefaults{
    highlight::colourValue(236, 233, 216), highlight::colourValue(193, 210, 238),
    highlight::colourValue(49, 106, 197),  highlight::colourValue(160, 160, 160),
    highlight::colourValue(128, 128, 128), highlight::colourValue(225, 230, 232),
    highlight::colourValue(152, 181, 226)};

}  // namespace

std::span<const MenuScheme> menuSchemes() { return kSchemes; }
const MenuScheme& greenScheme() { return kSchemes[1]; }
const MenuColours& painterDefaults() { return kPainterDefaults; }

ColourValue schemeColour(const MenuScheme& scheme, std::optional<ColourValue> MenuColours::*role) {
  return (scheme.colours.*role).value_or(*(kPainterDefaults.*role));
}

}  // namespace tagloom::settings
