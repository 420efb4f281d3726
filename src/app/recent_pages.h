// File > "Последние файлы": the pages last opened or saved, newest first, each opened as
// Open opens a page (after the save prompt); a page that is gone is taken off the list
// with a message. The list is written to Settings.ini whenever it changes.
#pragma once

#include <QString>

#include "settings/recent_files.h"

namespace tagloom {

class CommandHost;
class DocumentHost;
class FileCommands;

class RecentPages {
 public:
  RecentPages(CommandHost& host, DocumentHost& document, FileCommands& files,
              QString settingsFolder);

  const settings::RecentFiles& list() const { return list_; }

  // Opens the entry `path` of the list.
  void choose(const QString& path);
  void clearRecent1Click();

 private:
  void change(settings::RecentFiles list);
  void fillMenu();

  CommandHost& host_;
  DocumentHost& document_;
  FileCommands& files_;
  QString settingsFolder_;
  settings::RecentFiles list_;
};

}  // namespace tagloom
