// The browser page's commands on the document it shows: save the page, find on it, the
// engine's settings, the page's properties and its source. Each does nothing while the
// browser shows no HTML document.
#pragma once

#include <QObject>
#include <QPointer>
#include <string>

#include "base/platform.h"
#include "preview/preview.h"
#include "preview/find_bar.h"
#include "preview/internet_options_dialog.h"
#include "preview/page_properties.h"

namespace tagloom {
class CommandHost;
class DocumentHost;
}

namespace tagloom::preview {

class BrowserPage;

class PageCommands : public QObject {
  Q_OBJECT
 public:
  PageCommands(CommandHost& host, const DocumentHost& document, BrowserWidgets widgets,
               BrowserPage& browser);

  void savePageAs();  // the complete page, or one web-archive file (*.mhtml)
  void findOnPage();  // opens the find bar
  void showInternetOptions();
  void showPageProperties();
  void viewSource();  // the page's source to Temp/Source.txt, opened by the system

  // Where the page's source is written for the system's text editor.
  QString sourceFilePath() const;
  void handOverSource(const std::string& bytes);

  FindBar* findBar() const { return findBar_; }
  InternetOptionsDialog* internetOptions() const { return options_; }
  PagePropertiesDialog* pageProperties() const { return properties_; }

 private:
  void watchPageSaves();

  CommandHost& host_;
  const DocumentHost& document_;
  BrowserWidgets w_;
  BrowserPage& browser_;
  FileDialogState saveDialog_;
  QPointer<FindBar> findBar_;
  QPointer<InternetOptionsDialog> options_;
  QPointer<PagePropertiesDialog> properties_;
  bool watchingSaves_ = false;
};

}  // namespace tagloom::preview
