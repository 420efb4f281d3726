// Pages dropped on the window: the first dropped file opens as Open opens it, after the
// save prompt. Folders and addresses that are not local files are refused; a drag of text
// is left to the control under it (the editor takes it as usual).
#pragma once

#include <QObject>
#include <QString>

class QMimeData;

namespace tagloom {

class CommandHost;
class FileCommands;
class SourceEditor;

// The first local file (not a folder) among the dropped addresses; empty when none.
QString droppedPage(const QMimeData& data);

class PageDrops : public QObject {
  Q_OBJECT
 public:
  // Takes the drops on `window` and on the editor, which would otherwise insert a file's
  // address as text.
  PageDrops(CommandHost& host, FileCommands& files, QWidget& window, SourceEditor& Memo1);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CommandHost& host_;
  FileCommands& files_;
};

}  // namespace tagloom
