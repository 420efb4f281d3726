#include "preview/preview.h"

#include <QAction>
#include <QComboBox>
#include <QTabWidget>
#include <functional>
#include <utility>

#include "app/main_window.h"
#include "app/source_editor.h"
#include "preview/browser_page.h"
#include "preview/page_commands.h"
#include "preview/page_runner.h"

namespace tagloom::preview {

void install(TForm1& form) {
  auto* browser = new BrowserPage(form);
  auto* commands = new PageCommands(form, *browser);

  const std::pair<const char*, std::function<void()>> handlers[] = {
      {"Run1Click", [&form] { runPage(form); }},
      {"check1Click", [&form, browser] { checkPage(form, *browser); }},
      {"N75Click", [&form, browser] { browser->navigateToText(form.IEAddress1->currentText()); }},
      {"N67Click", [browser] { browser->back(); }},
      {"N66Click", [browser] { browser->forward(); }},
      {"N68Click", [browser] { browser->stop(); }},
      {"N69Click", [browser] { browser->reload(); }},
      {"N84Click",
       [&form, browser] {
         // The editor's open dialog, with its filters and its last path.
         QStringList chosen = form.dialogs().chooseFiles(&form, form.OpenDialog1);
         if (!chosen.isEmpty()) browser->navigateToFile(chosen.first());
       }},
      {"N83Click", [commands] { commands->savePageAs(); }},
      {"OfflineMode1Click",
       [&form, browser] { browser->setOffline(form.action("OfflineMode1")->isChecked()); }},
      {"N78Click", [commands] { commands->findOnPage(); }},
      {"N79Click", [commands] { commands->showInternetOptions(); }},
      {"N80Click", [commands] { commands->showPageProperties(); }},
      {"HTML1Click", [commands] { commands->viewSource(); }},
      {"N73Click",
       [&form] {
         form.PageControl1->setCurrentWidget(form.TabSheet1);
         form.Memo1->setFocus(Qt::OtherFocusReason);
       }},
  };
  for (const auto& [name, fn] : handlers) form.bind(name, fn);
}

}  // namespace tagloom::preview
