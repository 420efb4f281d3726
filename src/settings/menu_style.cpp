#include "settings/menu_style.h"

#include <QColor>
#include <QMenu>
#include <QMenuBar>

#include <QWidget>

namespace tagloom {

QString menuStyleSheet(const settings::MenuScheme& scheme) {
  using settings::MenuColours;
  auto c = [&](std::optional<settings::ColourValue> MenuColours::*role) {
    settings::ColourValue v = settings::schemeColour(scheme, role);
    return QColor(highlight::redOf(v), highlight::greenOf(v), highlight::blueOf(v)).name();
  };
  return QStringLiteral(
             "QMenu { background-color: #ffffff; border: 1px solid %5; }\n"
             "QMenu::item { padding: 3px 24px 3px 6px; border: 1px solid transparent;"
             " border-left: 24px solid %1; color: #000000; }\n"
             "QMenu::item:selected { background-color: %2; border: 1px solid %3;"
             " border-left: 24px solid %1; }\n"
             "QMenu::item:disabled { color: #808080; }\n"
             "QMenu::separator { height: 1px; background: %4; margin: 2px 2px 2px 26px; }\n"
             "QMenu::indicator:checked { background-color: %6; border: 1px solid %3; }\n"
             "QMenu::indicator:checked:selected { background-color: %7; }\n"
             // A rule for the indicator replaces the style's own mark: draw it again.
             "QMenu::indicator:non-exclusive:checked { image: url(:/menu/tick.svg); }\n"
             "QMenu::indicator:exclusive:checked { image: url(:/menu/dot.svg); }\n"
             "QMenuBar::item:selected { background-color: %2; border: 1px solid %3; }\n")
      .arg(c(&MenuColours::imageBackground), c(&MenuColours::selectionFill),
           c(&MenuColours::selectionPen), c(&MenuColours::separator), c(&MenuColours::shadow),
           c(&MenuColours::checkedBack), c(&MenuColours::checkedBackSelected));
}

void applyMenuScheme(std::span<QWidget* const> menus, const settings::MenuScheme& scheme) {
  QString sheet = menuStyleSheet(scheme);
  for (QWidget* menu : menus) menu->setStyleSheet(sheet);
}

}  // namespace tagloom
