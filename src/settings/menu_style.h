// A menu colour scheme as a style sheet for the menu bars and menus.
#pragma once

#include <QString>
#include <span>

#include "settings/menu_schemes.h"

class QWidget;

namespace tagloom {

QString menuStyleSheet(const settings::MenuScheme& scheme);
// Gives the scheme to the menus that carry it (JvMainMenu1, JvMainMenu2, JvPopupMenu1).
void applyMenuScheme(std::span<QWidget* const> menus, const settings::MenuScheme& scheme);

}  // namespace tagloom
