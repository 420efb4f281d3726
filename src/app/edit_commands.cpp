#include "app/edit_commands.h"

#include <QAction>

#include "app/about_box.h"
#include "app/find_replace.h"
#include "base/form_host.h"
#include "markup/source_editor.h"

namespace tagloom {
namespace {

// Commands that hand one operation to the editor. A read-only editor refuses the user's
// edits (undo and redo included, as its own keys do); "Очистить" still clears it.
struct EditorCommand {
  const char* handler;
  void (*run)(SourceEditor& editor);
};

constexpr EditorCommand kEditorCommands[] = {
    {"undo1Click",
     [](SourceEditor& e) {
       if (!e.isReadOnly()) e.undo();
     }},
    {"redo1Click",
     [](SourceEditor& e) {
       if (!e.isReadOnly()) e.redo();
     }},
    {"cut1Click", [](SourceEditor& e) { e.cut(); }},
    {"copy1Click", [](SourceEditor& e) { e.copy(); }},
    {"paste1Click", [](SourceEditor& e) { e.paste(); }},
    {"delete1Click",
     [](SourceEditor& e) {
       if (e.isReadOnly()) return;
       QTextCursor selection = e.textCursor();
       selection.removeSelectedText();
       e.setTextCursor(selection);
     }},
    {"clear1Click",
     [](SourceEditor& e) {
       e.page().clearText();
       e.setFocus(Qt::OtherFocusReason);
     }},
    {"selectAll1Click", [](SourceEditor& e) { e.selectAll(); }},
};

}  // namespace

FindReplace& installEditCommands(CommandHost& host, SourceEditor& editor, TAbout& about) {
  for (const auto& command : kEditorCommands)
    host.bind(command.handler, [&editor, run = command.run] { run(editor); });

  QWidget* window = host.hostWindow();
  auto* findReplace = new FindReplace(editor.page(), host.dialogs(), window);
  host.bind("find1Click", [findReplace] { findReplace->find1Click(); });
  host.bind("findnext1Click", [findReplace] { findReplace->findnext1Click(); });
  host.bind("replace1Click", [findReplace] { findReplace->replace1Click(); });

  // Exactly as the close box: the close query (the save prompt) decides.
  host.bind("exit1Click", [window] { window->close(); });
  about.setShell(host.shell());
  // The box is titled like the command that shows it.
  about.setWindowTitle(host.action("about1")->text());
  host.bind("about1Click", [&about] { about.exec(); });
  return *findReplace;
}

}  // namespace tagloom
