// The markup commands on the main window: binds the handler of every catalogue row, the
// date, colour and file commands and the popup's coloured text to code acting on the page.
#pragma once

#include <functional>

#include "markup/date_text.h"

namespace tagloom {
class CommandHost;
class Page;
}

namespace tagloom::markup {

// `today` gives the date for "Дата"; the local clock unless a test says otherwise.
void installCommands(CommandHost& host, Page& page,
                     std::function<CalendarDate()> today = localToday);

}  // namespace tagloom::markup
