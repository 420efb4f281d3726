// Find, find next and replace: the two dialogs (made on first use, each taking the
// other's search text when it is made), the last search that F3 repeats, and the requests
// the dialogs raise. Replace works on the source editor; find and F3 search the view in
// front (an analysis page's listing or tree), or the editor on its own page.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "app/find_replace_dialogs.h"

namespace tagloom {

class Dialogs;
class SearchTarget;
class Page;

class FindReplace : public QObject {
  Q_OBJECT
 public:
  // The dialogs are owned by `window` and stay over it; `dialogs` gives the beep.
  FindReplace(Page& page, Dialogs& dialogs, QWidget* window);

  // The view the find dialog and F3 search instead of the page; null for the page.
  void setViewInFront(std::function<QWidget*()> view) { viewInFront_ = std::move(view); }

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
  std::unique_ptr<SearchTarget> targetInFront() const;
  // What a dialog's requests search: the replace dialog's, the page.
  std::unique_ptr<SearchTarget> targetOf(const SearchDialog& dialog) const;
  // A dialog closed by any means hands the keyboard back to what it searched.
  void returnFocusOnClose(SearchDialog& dialog);
  void showInFront(QDialog& dialog);

  Page& page_;
  Dialogs& dialogs_;
  QWidget* window_;
  QPointer<FindDialog> find_;
  QPointer<ReplaceDialog> replace_;
  // The dialog that last searched with a non-empty search text.
  QPointer<SearchDialog> last_;
  std::function<QWidget*()> viewInFront_;
};

}  // namespace tagloom
