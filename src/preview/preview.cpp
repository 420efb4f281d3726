/*
 * Builds the browser page, its commands and the side preview, and binds the main window's handlers
 * to them. The handlers are gathered in one table and bound in one loop.
 */
#include "preview/preview.h"

#include <QAction>
#include <QComboBox>
#include <QTabWidget>
#include <functional>
#include <utility>

#include "base/form_host.h"
#include "markup/source_editor.h"
#include "preview/browser_page.h"
#include "preview/page_commands.h"
#include "preview/page_runner.h"
#include "preview/side_preview.h"

namespace tagloom::preview {

SidePreview& install(CommandHost& host, DocumentHost& document, BrowserWidgets w,
                     const QString& settingsFolder) {
  // The browser page comes first because the commands and the side preview both take a reference
  // to it.
  auto* browser = new BrowserPage(host, w);
  auto* commands = new PageCommands(host, document, w, *browser);

  // The handlers run after this function has returned, so they copy the widget pointers but refer
  // to the host and document, which must outlive the bindings. The offline handler needs its
  // action to be known to the host.
  const std::pair<const char*, std::function<void()>> handlers[] = {
      {"Run1Click", [&host, &document] { runPage(host, document); }},
      {"check1Click", [&host, &document, w, browser] { checkPage(host, document, w, *browser); }},
      {"N75Click", [w, browser] { browser->navigateToText(w.IEAddress1->currentText()); }},
      {"N67Click", [browser] { browser->back(); }},
      {"N66Click", [browser] { browser->forward(); }},
      {"N68Click", [browser] { browser->stop(); }},
      {"N69Click", [browser] { browser->reload(); }},
      {"N84Click",
       [&host, &document, browser] {
         // The editor's open dialog, with its filters and its last path.
         QStringList chosen = host.dialogs().chooseFiles(host.hostWindow(), document.openDialog());
         // Cancelling the dialog gives an empty list and leaves the browser as it was.
         if (!chosen.isEmpty()) browser->navigateToFile(chosen.first());
       }},
      {"N83Click", [commands] { commands->savePageAs(); }},
      {"OfflineMode1Click",
       [&host, browser] { browser->setOffline(host.action("OfflineMode1")->isChecked()); }},
      {"N78Click", [commands] { commands->findOnPage(); }},
      {"N79Click", [commands] { commands->showInternetOptions(); }},
      {"N80Click", [commands] { commands->showPageProperties(); }},
      {"HTML1Click", [commands] { commands->viewSource(); }},
      {"N73Click",
       [w] {
         // The tab is switched first, so the editor is on screen when it gets the focus.
         w.PageControl1->setCurrentWidget(w.TabSheet1);
         w.Memo1->setFocus(Qt::OtherFocusReason);
       }},
  };
  for (const auto& [name, fn] : handlers) host.bind(name, fn);
  return *new SidePreview(document, w, *browser, settingsFolder);
}

}  // namespace tagloom::preview
