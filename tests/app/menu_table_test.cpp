/*
 * Checks the tables behind the menus and tool bars without building a window. Each menu is a flat
 * list of rows in which a Submenu row opens a level and an End row closes it, so both tests follow
 * the nesting with a depth counter.
 */
#include "app/menu_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using namespace tagloom::menus;

namespace {

// Control names go into one map shared by all tables, while shortcuts are prefixed with the bar's
// name, so the editor's and the browser's bar may use the same key.
template <class Rows>
void collect(const Rows& rows, std::map<std::string, int>& names, std::set<std::string>& keys,
             std::string_view bar) {
  int depth = 0;
  for (const auto& row : rows) {
    if (!row.control.empty()) names[std::string(row.control)]++;
    if (!row.shortcut.empty()) {
      EXPECT_TRUE(keys.insert(std::string(bar) + ":" + std::string(row.shortcut)).second)
          << "shortcut used twice: " << row.shortcut;
    }
    if (row.kind == Kind::Submenu) ++depth;
    if (row.kind == Kind::End) --depth;
    EXPECT_GE(depth, 0);
  }
  EXPECT_EQ(depth, 0) << bar << ": submenus not closed";
}

}  // namespace

TEST(MenuTable, ControlNamesAndShortcutsAreUniqueAndSubmenusBalanced) {
  std::map<std::string, int> names;
  std::set<std::string> keys;
  collect(editorMenuBar(), names, keys, "editor");
  collect(browserMenuBar(), names, keys, "browser");
  collect(editorPopupMenu(), names, keys, "popup");
  for (auto* buttons : {&editorToolBar, &browserToolBar, &componentPalette})
    for (const auto& b : (*buttons)())
      if (!b.control.empty()) names[std::string(b.control)]++;
  for (const auto& [name, count] : names) EXPECT_EQ(count, 1) << name;
}

TEST(MenuTable, EditorMenusStandInTheirOrder) {
  std::vector<std::string> top;
  int depth = 0;
  for (const auto& row : editorMenuBar()) {
    // The kind is tested first, so `depth++` runs for each Submenu row and for no other; only
    // those met at depth 0 are recorded.
    if (row.kind == Kind::Submenu && depth++ == 0) top.emplace_back(row.caption);
    if (row.kind == Kind::End) --depth;
    if (row.kind == Kind::Markup && depth == 0) top.emplace_back("<markup>");
  }
  EXPECT_EQ(top, (std::vector<std::string>{"Файл", "Правка", "Вид", "<markup>", "Помощь"}));
}
