// The commands that move the caret through the page: "Перейти к строке..." and
// "Перейти к парному тегу".
#pragma once

namespace tagloom {

class CommandHost;
class Page;

// Asks for a line (1 to the page's last, the caret's offered) and puts the caret at its
// start, in the middle of the screen.
void goToLine(CommandHost& host, Page& page);
// Puts the caret at the start of the partner's name of the tag whose name holds it, so the
// command run again returns; a beep when there is no partner.
void goToPairedTag(CommandHost& host, Page& page);

void installNavigationCommands(CommandHost& host, Page& page);

}  // namespace tagloom
