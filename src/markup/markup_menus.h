// The menus "Стиль", "Вставка" and "Дополнительно" as menu rows, made from the markup
// catalogue; the main window splices them in before "Помощь".
#pragma once

#include <span>

#include "base/menu_rows.h"

namespace tagloom::markup {

std::span<const menus::Item> menuRows();

}  // namespace tagloom::markup
