/*
 * Connects the search dialogs to the text they act on. A dialog raises a request, its options are
 * read at that moment, and a search target made for that one request carries it out. Dialogs are
 * held by QPointer because the window owns them, so a deleted dialog reads as null. The last
 * dialog that searched for some text is remembered, and the repeat command reads its current
 * options, not a saved copy.
 */
#include "app/find_replace.h"

#include "app/search_targets.h"
#include "base/platform.h"
#include "markup/page.h"

namespace tagloom {

FindReplace::FindReplace(Page& page, Dialogs& dialogs, QWidget* window)
    : QObject(window), page_(page), dialogs_(dialogs), window_(window) {
  setObjectName("FindReplace");
}

std::unique_ptr<SearchTarget> FindReplace::targetInFront() const {
  // The view is asked for on each call, so the target follows a change of page. With no function
  // set, the page is searched.
  return searchTargetFor(viewInFront_ ? viewInFront_() : nullptr, page_);
}

std::unique_ptr<SearchTarget> FindReplace::targetOf(const SearchDialog& dialog) const {
  return &dialog == replace_.data() ? searchTargetFor(nullptr, page_) : targetInFront();
}

void FindReplace::showInFront(QDialog& dialog) {
  // show() does nothing for a dialog already open, so it must also be raised and activated.
  dialog.show();
  dialog.raise();
  dialog.activateWindow();
}

void FindReplace::returnFocusOnClose(SearchDialog& dialog) {
  connect(&dialog, &QDialog::finished, this, [this, &dialog] {
    window_->activateWindow();
    // The target is chosen at closing time, so focus goes to the view in front then, not the one
    // in front when the dialog opened.
    targetOf(dialog)->takeFocus();
  });
}

void FindReplace::find1Click() {
  const QString selected = targetInFront()->selectedText();
  if (!find_) {
    find_ = new FindDialog(window_);
    connect(find_, &SearchDialog::findRequested, this, [this] { findRequest(*find_); });
    returnFocusOnClose(*find_);
    // Runs only when the dialog is made. A selection, set below, wins over this text, and without
    // one a kept dialog keeps its own.
    if (replace_) find_->setSearchText(replace_->searchText());
  }
  if (!selected.isEmpty()) find_->setSearchText(selected);
  showInFront(*find_);
}

void FindReplace::replace1Click() {
  const QString selected = searchTargetFor(nullptr, page_)->selectedText();
  if (!replace_) {
    replace_ = new ReplaceDialog(window_);
    connect(replace_, &SearchDialog::findRequested, this, [this] { findRequest(*replace_); });
    returnFocusOnClose(*replace_);
    connect(replace_, &ReplaceDialog::replaceRequested, this,
            [this] { replaceRequest(*replace_); });
    connect(replace_, &ReplaceDialog::replaceAllRequested, this,
            [this] { replaceAllRequest(*replace_); });
    if (find_) replace_->setSearchText(find_->searchText());
  }
  if (!selected.isEmpty()) replace_->setSearchText(selected);
  showInFront(*replace_);
}

bool FindReplace::findRequest(SearchDialog& dialog) {
  const SearchOptions options = dialog.options();
  // An empty request does not displace the search to be repeated.
  if (!options.text.isEmpty()) last_ = &dialog;
  return targetOf(dialog)->find(options);
}

// The last search again, in the view in front whichever dialog made it.
void FindReplace::findnext1Click() {
  if (!last_ || last_->searchText().isEmpty() || !targetInFront()->find(last_->options()))
    dialogs_.beep();
}

// A read-only editor refuses the user's edits, and a replacement is one: it only finds.
void FindReplace::replaceRequest(ReplaceDialog& dialog) {
  const QTextCursor selection = page_.caret();
  // Replaces only a selection that is itself an occurrence. In "cat cat" with the caret at the
  // start, the first click just selects a "cat", and the second replaces it and looks for the
  // next.
  if (!page_.isReadOnly() && selectionMatches(selection, dialog.options()))
    page_.placeCaret(page_.replace(selection, dialog.replacement()));
  findRequest(dialog);
}

void FindReplace::replaceAllRequest(ReplaceDialog& dialog) {
  if (page_.isReadOnly()) return;
  QTextCursor from = page_.caret();
  // Starts at the caret and goes in the chosen direction, so text on its other side stays. `from`
  // comes back moved, and with no replacement the caret is not touched.
  if (replaceAll(page_.whole(), from, dialog.options(), dialog.replacement()) == 0) return;
  page_.placeCaret(from);
}

}  // namespace tagloom
