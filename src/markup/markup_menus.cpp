/*
 * Copies the menu fields of each catalogue row into a menu item, once, on the first call, and then
 * hands out that same list in catalogue order.
 */
#include "markup/markup_menus.h"

#include <vector>

#include "markup/catalogue.h"

namespace tagloom::markup {

std::span<const menus::Item> menuRows() {
  static const std::vector<menus::Item> items = [] {
    std::vector<menus::Item> made;
    for (const Snippet& s : catalogue()) {
      menus::Item item;
      item.kind = s.kind;
      item.control = s.control;
      item.caption = s.caption;
      item.shortcut = s.shortcut;
      item.handler = s.handler;
      made.push_back(item);
    }
    return made;
  }();
  return items;
}

}  // namespace tagloom::markup
