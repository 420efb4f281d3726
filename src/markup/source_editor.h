// Memo1, the source editor: a plain-text editor whose every text change raises
// `Memo1Change` once, synchronously, inside the edit that caused it. It is the markup
// commands' Editor: they read and replace its selection and append lines to it.
#pragma once

#include <QPlainTextEdit>
#include <functional>
#include <memory>

#include "markup/editor.h"

namespace tagloom {

class SourceEditor : public QPlainTextEdit, public markup::Editor {
  Q_OBJECT
 public:
  explicit SourceEditor(QWidget* parent = nullptr);
  ~SourceEditor() override;

  // Replaces the whole text as a loaded file: one change event, undo history dropped,
  // modified flag clear.
  void loadText(const QString& text);
  // Removes the whole text; the modified flag becomes clear.
  void clearText();
  // The modified flag is set by every change of the text, undo and redo included (even
  // back to the text last loaded or saved), and cleared only through here.
  void setModified(bool modified);

  // markup::Editor on the editor's own selection. Each edit is one undo step, sets the
  // modified flag, raises one Memo1Change before it returns and scrolls to the caret.
  // They work while the editor is read-only; read-only only stops the user's typing.
  std::u16string SelText() const override;
  void setSelText(std::u16string_view text) override;
  void LinesAdd(std::u16string_view line) override;
  // The whole text exactly as typed, '\n' between lines. Unlike toPlainText() it keeps
  // no-break spaces, which Windows-1251 can store.
  std::u16string documentText() const;

  // Runs `command` so that all the edits it makes through setSelText and LinesAdd are
  // undone by one Undo. Each edit still raises its own Memo1Change.
  void asOneUndoStep(const std::function<void()>& command);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 signals:
  // Just before loadText or clearText replaces the whole text.
  void wholeTextReplacing();
  // Raised once for every change of the text; never for a change of formats only.
  void Memo1Change();

 private:
  class TextChangeFilter;

  // Puts `text` in place of the cursor's selection as one edit; the caret ends after it.
  void edit(QTextCursor cursor, const QString& text);

  std::unique_ptr<TextChangeFilter> changes_;
  int changeEvents_ = 0;           // Memo1Change raised so far
  bool clearingModified_ = false;  // a clear of the flag through setModified
  int undoGroupDepth_ = 0;         // nesting of asOneUndoStep
  bool undoGroupOpen_ = false;     // an edit of the current group is already on the undo stack
};

}  // namespace tagloom
