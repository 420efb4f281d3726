/*
 * Finds a target position for each command, the chosen line's start or the partner tag's name, and
 * moves the caret there through one shared helper.
 */
#include "app/navigation_commands.h"

#include <QAction>
#include <QTextBlock>

#include "base/form_host.h"
#include "markup/caret_marks.h"
#include "markup/page.h"

namespace tagloom {
namespace {

void putCaret(Page& page, int position, Reveal how) {
  QTextCursor caret = page.caret();
  caret.setPosition(position);
  page.placeCaret(caret, how);
}

}  // namespace

void goToLine(CommandHost& host, Page& page) {
  // The dialog is titled like the command, without the dots that say a dialog follows.
  QString title = host.action("gotoLine1")->text();
  while (title.endsWith('.')) title.chop(1);
  const QTextDocument& text = page.whole();
  const std::optional<int> line = host.dialogs().chooseLineNumber(
      host.hostWindow(), title, page.caret().blockNumber() + 1, text.blockCount());
  if (!line) return;
  const QTextBlock block = text.findBlockByNumber(std::clamp(*line, 1, text.blockCount()) - 1);
  putCaret(page, block.position(), Reveal::CentredFocused);
}

void goToPairedTag(CommandHost& host, Page& page) {
  const auto pair = tagPairAt(page.whole(), page.caret().position());
  if (!pair) {
    host.dialogs().beep();
    return;
  }
  putCaret(page, int(pair->partnerName), Reveal::ShownFocused);
}

void installNavigationCommands(CommandHost& host, Page& page) {
  // The lambdas hold references, so host and page must outlive the bindings.
  host.bind("gotoLine1Click", [&host, &page] { goToLine(host, page); });
  host.bind("pairTag1Click", [&host, &page] { goToPairedTag(host, page); });
}

}  // namespace tagloom
