#include "app/find_replace.h"

#include "base/platform.h"
#include "markup/source_editor.h"

namespace tagloom {

FindReplace::FindReplace(SourceEditor& editor, Dialogs& dialogs, QWidget* window)
    : QObject(window), editor_(editor), dialogs_(dialogs), window_(window) {
  setObjectName("FindReplace");
}

QString FindReplace::selectedText() const {
  QString text = editor_.textCursor().selectedText();
  text.replace(QChar::ParagraphSeparator, u'\n');
  return text;
}

void FindReplace::showInFront(QDialog& dialog) {
  dialog.show();
  dialog.raise();
  dialog.activateWindow();
}

void FindReplace::returnFocusOnClose(QDialog& dialog) {
  connect(&dialog, &QDialog::finished, this, [this] {
    window_->activateWindow();
    editor_.setFocus(Qt::OtherFocusReason);
  });
}

void FindReplace::find1Click() {
  const QString selected = selectedText();
  if (!find_) {
    find_ = new FindDialog(window_);
    connect(find_, &SearchDialog::findRequested, this, [this] { findRequest(*find_); });
    returnFocusOnClose(*find_);
    if (replace_) find_->setSearchText(replace_->searchText());
  }
  if (!selected.isEmpty()) find_->setSearchText(selected);
  showInFront(*find_);
}

void FindReplace::replace1Click() {
  const QString selected = selectedText();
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
  QTextCursor found = findFrom(*editor_.document(), editor_.textCursor(), options);
  if (!options.text.isEmpty()) last_ = &dialog;
  if (found.isNull()) return false;
  editor_.setTextCursor(found);
  editor_.ensureCursorVisible();
  return true;
}

void FindReplace::findnext1Click() {
  if (!last_ || last_->searchText().isEmpty() || !findRequest(*last_)) dialogs_.beep();
}

// A read-only editor refuses the user's edits, and a replacement is one: it only finds.
void FindReplace::replaceRequest(ReplaceDialog& dialog) {
  QTextCursor selection = editor_.textCursor();
  if (!editor_.isReadOnly() && selectionMatches(selection, dialog.options())) {
    selection.insertText(dialog.replacement());
    editor_.setTextCursor(selection);
  }
  findRequest(dialog);
}

void FindReplace::replaceAllRequest(ReplaceDialog& dialog) {
  if (editor_.isReadOnly()) return;
  QTextCursor from = editor_.textCursor();
  if (replaceAll(*editor_.document(), from, dialog.options(), dialog.replacement()) == 0) return;
  editor_.setTextCursor(from);
  editor_.ensureCursorVisible();
}

}  // namespace tagloom
