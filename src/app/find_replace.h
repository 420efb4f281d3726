// Find, find next and replace on the source editor: the two dialogs (made on first use,
// each taking the other's search text when it is made), the last search that F3 repeats,
// and the requests the dialogs raise.
#pragma once

#include <QObject>
#include <QPointer>

#include "app/find_replace_dialogs.h"

namespace tagloom {

class Dialogs;
class SourceEditor;

class FindReplace : public QObject {
  Q_OBJECT
 public:
  // The dialogs are owned by `window` and stay over it; `dialogs` gives the beep.
  FindReplace(SourceEditor& editor, Dialogs& dialogs, QWidget* window);

  // The menu commands.
  void find1Click();
  void findnext1Click();
  void replace1Click();

  // Null until first used.
  FindDialog* findDialog() const { return find_; }
  ReplaceDialog* replaceDialog() const { return replace_; }

  // The dialogs' requests. A find request returns whether it found an occurrence.
  bool findRequest(SearchDialog& dialog);
  void replaceRequest(ReplaceDialog& dialog);
  void replaceAllRequest(ReplaceDialog& dialog);

 private:
  QString selectedText() const;
  // A dialog closed by any means hands the keyboard back to the editor.
  void returnFocusOnClose(QDialog& dialog);
  void showInFront(QDialog& dialog);

  SourceEditor& editor_;
  Dialogs& dialogs_;
  QWidget* window_;
  QPointer<FindDialog> find_;
  QPointer<ReplaceDialog> replace_;
  // The dialog that last searched with a non-empty search text.
  QPointer<SearchDialog> last_;
};

}  // namespace tagloom
