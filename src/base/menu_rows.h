// The rows of command tables: menus, tool bars and the palette as data. The shell walks
// them to make its actions, menus and buttons; nothing here knows Qt.
#pragma once

#include <span>
#include <string_view>

namespace tagloom::menus {

enum class Kind {
  Command,    // a plain item
  Check,      // flips its own check mark when chosen, then runs its handler
  Radio,      // one of a group (`group`); chosen → ticked, the others unticked
  Separator,  // a separator line (in a tool bar: a gap)
  Submenu,    // opens a submenu; the rows up to the matching End are its items
  End,        // closes the innermost Submenu
  Alias,      // the item `source` shown again: its caption, shortcut-less, same handler
  Markup,     // the place where the markup catalogue's menus stand
};

struct Item {
  Kind kind = Kind::Command;
  std::string_view control;   // designer name, e.g. "new1"; empty for separators
  std::string_view caption;   // UTF-8
  std::string_view shortcut;  // portable key text, e.g. "Ctrl+Alt+Z", more than one parted by
                              // "; " (the first is shown); empty for none
  std::string_view handler;   // handler name, e.g. "new1Click"
  bool enabled = true;        // designed enabled state
  bool checked = false;       // designed check mark
  std::string_view group;     // radio group name
  std::string_view source;    // Alias: the control shown again
};

enum class ButtonKind {
  Button,
  DropDown,  // face runs the handler, the arrow opens the submenu `menu`
  Separator,
  NarrowSeparator,  // 4 pixels
  AddressBox,       // the browser's address box
};

struct Button {
  ButtonKind kind = ButtonKind::Button;
  std::string_view control;  // e.g. "ToolButton1"
  std::string_view tooltip;  // UTF-8; empty: the caption of menu item `source`
  std::string_view handler;
  std::string_view icon;     // name of the picture in the program's icon set
  std::string_view menu;     // DropDown: control name of the submenu its arrow opens
  std::string_view source;   // control whose caption serves as tooltip
  std::string_view caption;  // DropDown: the caption of the button
};

}  // namespace tagloom::menus
