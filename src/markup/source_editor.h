// Memo1, the source editor: a plain-text editor whose every text change raises
// `Memo1Change` once, synchronously, inside the edit that caused it. It is the markup
// commands' Editor: they read and replace its selection and append lines to it.
#pragma once

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <functional>
#include <memory>
#include <string>

#include "markup/editor.h"

namespace tagloom {

class CaretMarks;
class EditorZoom;
class LineNumberMargin;
class PieceLoad;
class SourceLayout;
class TagCompletion;

class SourceEditor : public QPlainTextEdit, public markup::Editor {
  Q_OBJECT
 public:
  explicit SourceEditor(QWidget* parent = nullptr);
  ~SourceEditor() override;

  // Replaces the whole text as a loaded file: one change event, undo history dropped,
  // modified flag clear.
  void loadText(const QString& text);
  // As loadText, for a page opened from disk: a large one shows its first screen at once
  // and gets the rest appended while the program is idle (piece_load.h). Until then undo
  // is off and the appends raise no change event; the user's first input, an edit, a
  // read of the whole text or a set modified flag appends the rest first.
  void openText(std::u16string text);
  bool isLoading() const { return pieces_ != nullptr; }
  // Appends now whatever of an opened page is still to come.
  void finishLoading();
  // The page as a whole, for every command that reads or changes it (find, replace, print,
  // go to line, the encoding's declaration): what is still to come is appended first. The
  // editor's own aids read document(), which holds only what is shown so far.
  QTextDocument& wholePage();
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
  std::u16string documentText();

  // Runs `command` so that all the edits it makes through setSelText and LinesAdd are
  // undone by one Undo. Each edit still raises its own Memo1Change.
  void asOneUndoStep(const std::function<void()>& command);

  // The aids around the text, each its own part: the line numbers at the left, the marks
  // of the current line and the tag pair, closing tags as they are typed, the zoom.
  LineNumberMargin& lineNumbers() const { return *lineNumbers_; }
  CaretMarks& caretMarks() const { return *caretMarks_; }
  TagCompletion& tagCompletion() const { return *tagCompletion_; }
  EditorZoom& zoom() const { return *zoom_; }

  // For the margin: the first block on screen, a block's rectangle in viewport pixels,
  // and the room kept free left of the viewport.
  QTextBlock firstShownBlock() const { return firstVisibleBlock(); }
  QRectF shownBlockRect(const QTextBlock& block) const {
    return blockBoundingGeometry(block).translated(contentOffset());
  }
  void setLeftMargin(int width) { setViewportMargins(width, 0, 0, 0); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 signals:
  // Just before loadText, openText or clearText replaces the whole text.
  void wholeTextReplacing();
  // Raised once for every change of the text; never for the colouring's new look of a line.
  void Memo1Change();

 private:
  // Puts `text` in place of the cursor's selection as one edit; the caret ends after it.
  void edit(QTextCursor cursor, const QString& text);
  // The whole text replaced by `text`, the line numbers made as wide as `lines` need.
  void replaceText(const QString& text, int lines);
  void appendPiece(QStringView piece);
  // Has the scroll bar follow the text appended so far.
  void showDocumentSize();
  void piecesDone();
  void dropPieces();

  SourceLayout* layout_ = nullptr;  // the document's
  std::unique_ptr<PieceLoad> pieces_;  // the rest of an opened page, while it comes
  LineNumberMargin* lineNumbers_ = nullptr;  // a child widget
  CaretMarks* caretMarks_ = nullptr;         // child objects
  TagCompletion* tagCompletion_ = nullptr;
  EditorZoom* zoom_ = nullptr;
  int changeEvents_ = 0;           // Memo1Change raised so far
  bool clearingModified_ = false;  // a clear of the flag through setModified
  bool appendingPiece_ = false;    // a piece of an opened page going in
  bool textEdited_ = false;        // the document reported an edit since the last change
  QElapsedTimer sinceSizeShown_;   // the scroll bar last followed the appended text
  static constexpr qint64 kSizeShownMs = 250;
  // A text this long leaves free memory worth giving back when the editor lets go of it.
  static constexpr int kLargeText = 1 << 20;
  int undoGroupDepth_ = 0;         // nesting of asOneUndoStep
  bool undoGroupOpen_ = false;     // an edit of the current group is already on the undo stack
};

}  // namespace tagloom
