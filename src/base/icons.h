// The program's small set of pictures for tool buttons, palette buttons and tabs.
#pragma once

#include <QIcon>
#include <string_view>

namespace tagloom {

// The picture of that name; an empty icon for an unknown name.
QIcon icon(std::string_view name);

}  // namespace tagloom
