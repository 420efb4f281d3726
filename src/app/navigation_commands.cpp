#include "app/navigation_commands.h"

#include <QAction>
#include <QTextBlock>

#include "base/form_host.h"
#include "markup/caret_marks.h"
#include "markup/source_editor.h"

namespace tagloom {
namespace {

void putCaret(SourceEditor& Memo1, int position) {
  QTextCursor caret = Memo1.textCursor();
  caret.setPosition(position);
  Memo1.setTextCursor(caret);
  Memo1.setFocus(Qt::OtherFocusReason);
}

}  // namespace

void goToLine(CommandHost& host, SourceEditor& Memo1) {
  // The dialog is titled like the command, without the dots that say a dialog follows.
  QString title = host.action("gotoLine1")->text();
  while (title.endsWith('.')) title.chop(1);
  const QTextDocument& page = Memo1.wholePage();
  const std::optional<int> line = host.dialogs().chooseLineNumber(
      host.hostWindow(), title, Memo1.textCursor().blockNumber() + 1, page.blockCount());
  if (!line) return;
  const QTextBlock block = page.findBlockByNumber(std::clamp(*line, 1, page.blockCount()) - 1);
  putCaret(Memo1, block.position());
  Memo1.centerCursor();
}

void goToPairedTag(CommandHost& host, SourceEditor& Memo1) {
  const auto pair = tagPairAt(Memo1.wholePage(), Memo1.textCursor().position());
  if (!pair) {
    host.dialogs().beep();
    return;
  }
  putCaret(Memo1, int(pair->partnerName));
}

void installNavigationCommands(CommandHost& host, SourceEditor& Memo1) {
  host.bind("gotoLine1Click", [&host, &Memo1] { goToLine(host, Memo1); });
  host.bind("pairTag1Click", [&host, &Memo1] { goToPairedTag(host, Memo1); });
}

}  // namespace tagloom
