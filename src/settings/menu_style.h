// A menu colour scheme as a style sheet for the menu bars and menus.
#pragma once

#include <QString>

#include "settings/menu_schemes.h"

namespace tagloom {

class TForm1;

QString menuStyleSheet(const settings::MenuScheme& scheme);
// Gives the scheme to JvMainMenu1, JvMainMenu2 and JvPopupMenu1, in this order.
void applyMenuScheme(TForm1& form, const settings::MenuScheme& scheme);

}  // namespace tagloom
