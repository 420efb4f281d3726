// The menus, tool bars and palette of the main window as data.
#pragma once

#include <span>

#include "base/menu_rows.h"

namespace tagloom::menus {

// The editor page's menu bar, the browser page's menu bar and the editor's popup menu,
// each a flat list of rows with Submenu/End nesting.
std::span<const Item> editorMenuBar();    // JvMainMenu1
std::span<const Item> browserMenuBar();   // JvMainMenu2
std::span<const Item> editorPopupMenu();  // JvPopupMenu1

std::span<const Button> editorToolBar();     // ToolBar1
std::span<const Button> browserToolBar();    // JvToolBar1
std::span<const Button> componentPalette();  // JvPanel1

}  // namespace tagloom::menus
