// The menus made from the catalogue, and how they fit with the window's own rows: the tool
// bar, the palette and the popup run handlers that these menus define.
#include "markup/markup_menus.h"

#include "app/menu_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace tagloom;
using menus::Kind;

namespace {

// The items of every menu, by the menu's control; "-" is a separator.
std::map<std::string, std::vector<std::string>> children(std::span<const menus::Item> rows) {
  // A key appears with its first child, so a submenu without items would be missing from the
  // result.
  std::map<std::string, std::vector<std::string>> items;
  // The stack of menus being filled, innermost last. The empty name at the bottom stands for the
  // menu bar itself, so top-level menus are listed under "".
  std::vector<std::string> open{""};
  for (const auto& row : rows) {
    switch (row.kind) {
      case Kind::Submenu:
        // The submenu is listed under its parent before it is opened. In the other order it would
        // become its own child.
        items[open.back()].emplace_back(row.control);
        open.emplace_back(row.control);
        break;
      case Kind::End:
        open.pop_back();
        EXPECT_FALSE(open.empty()) << "End without Submenu";
        // An End too many has removed even the bottom entry. Reading on would call back() on an
        // empty vector, so the walk stops with what it has.
        if (open.empty()) return items;
        break;
      case Kind::Separator:
        items[open.back()].emplace_back("-");
        break;
      default:
        items[open.back()].emplace_back(row.control);
    }
  }
  // The bottom entry alone may be left, since it has no End row of its own.
  EXPECT_EQ(open.size(), 1u) << "submenus not closed";
  return items;
}

}  // namespace

TEST(MarkupMenus, ItemsStandInTheirMenusInOrder) {
  using L = std::vector<std::string>;
  // The order within each list is the order on screen and counts in the comparison; the order of
  // the menus here does not.
  std::map<std::string, L> expected = {
      {"", {"Format1", "insert1", "other1"}},
      {"Format1",
       {"Font1", "-", "bold1", "italic1", "underline1", "N49", "Fix1", "-", "aright1", "acenter1",
        "ajust1"}},
      {"insert1",
       {"N8", "N9", "N10", "-", "N27", "N44", "N50", "N39", "N32", "Obriv1", "Abzac1", "block1",
        "-", "N61", "N63", "fileinset1"}},
      {"N8", {"N12", "N13", "N14", "N15", "N16"}},
      {"N12", {"N18", "N19", "N17"}},
      {"N9", {"Link1", "N21", "N22"}},
      {"N10", {"N23", "N24"}},
      {"N27", {"cbutton", "cedit", "ccombo", "cmemo", "ccheck", "cradio", "N31"}},
      {"N44", {"Table1", "N45", "N47", "N48"}},
      {"N50", {"N51", "N52", "N54", "N53"}},
      {"N39", {"vbleft1", "vbcenter1", "vbright1"}},
      {"other1", {"N55", "N57", "Style1", "JavaScript1"}},
      {"JavaScript1", {"N58", "N59", "N60", "For1", "While1"}},
  };
  // Whole maps are compared, so an extra menu fails the test as well as a missing item.
  EXPECT_EQ(children(markup::menuRows()), expected);

  std::map<std::string, std::string> titles;
  for (const auto& row : markup::menuRows())
    if (row.kind == Kind::Submenu) titles[std::string(row.control)] = row.caption;
  // operator[] gives an empty title for a submenu that is not there, so a missing one fails the
  // comparison without a crash.
  EXPECT_EQ(titles["Format1"], "Стиль");
  EXPECT_EQ(titles["insert1"], "Вставка");
  EXPECT_EQ(titles["other1"], "Дополнительно");
  EXPECT_EQ(titles["N9"], "Ссылка");
  EXPECT_EQ(titles["N10"], "Рисунок");
  EXPECT_EQ(titles["N44"], "Таблица");
}

TEST(MarkupMenus, NamesAndShortcutsAreUniqueInTheWholeEditorPage) {
  std::map<std::string, int> names;
  std::map<std::string, std::string> shortcutOwner;
  auto collect = [&](std::span<const menus::Item> rows) {
    for (const auto& row : rows) {
      // Separators and End rows may have no control, so empty names are left out; otherwise they
      // would count as duplicates.
      if (!row.control.empty()) names[std::string(row.control)]++;
      if (row.shortcut.empty()) continue;
      // emplace does not replace an entry. For a repeated shortcut `at` points to the first owner,
      // and the message can name both.
      auto [at, fresh] = shortcutOwner.emplace(row.shortcut, row.control);
      EXPECT_TRUE(fresh) << row.shortcut << " on " << row.control << " and " << at->second;
    }
  };
  collect(menus::editorMenuBar());
  collect(markup::menuRows());
  // The popup is collected too, because its items are looked up by name through the same
  // form->action as the menu items.
  collect(menus::editorPopupMenu());
  // The tables are functions, so the loop goes over their addresses and calls each one.
  for (auto* buttons : {&menus::editorToolBar, &menus::componentPalette})
    for (const auto& b : (*buttons)())
      if (!b.control.empty()) names[std::string(b.control)]++;
  for (const auto& [name, count] : names) EXPECT_EQ(count, 1) << name;
}

TEST(MarkupMenus, ButtonsAndPopupItemsRunHandlersTheMenusDefine) {
  // Seeded by hand because the popup's rows are checked against this set and do not add to it.
  std::set<std::string> handlers{"PcolorClick"};  // the popup's own command
  std::set<std::string> controls;
  for (auto rows : {menus::editorMenuBar(), markup::menuRows()})
    for (const auto& row : rows) {
      if (!row.handler.empty()) handlers.emplace(row.handler);
      // Submenus are collected along with commands, because a button's `menu` names a submenu
      // while `source` names another control.
      if (!row.control.empty()) controls.emplace(row.control);
    }
  for (auto* buttons : {&menus::editorToolBar, &menus::componentPalette})
    for (const auto& b : (*buttons)()) {
      // Empty fields are allowed: a button need not have a handler, a menu or a source, but what
      // it names must exist.
      if (!b.handler.empty()) {
        EXPECT_TRUE(handlers.count(std::string(b.handler))) << b.control;
      }
      if (!b.menu.empty()) {
        EXPECT_TRUE(controls.count(std::string(b.menu))) << b.control;
      }
      if (!b.source.empty()) {
        EXPECT_TRUE(controls.count(std::string(b.source))) << b.control;
      }
    }
  // Popup rows are held to the same rule, so an item here cannot name a handler that only the
  // popup knows, apart from the one seeded above.
  for (const auto& row : menus::editorPopupMenu()) {
    if (!row.handler.empty()) {
      EXPECT_TRUE(handlers.count(std::string(row.handler))) << row.control;
    }
    if (!row.source.empty()) {
      EXPECT_TRUE(controls.count(std::string(row.source))) << row.control;
    }
  }
}
