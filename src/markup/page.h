// The page being edited, whole: its text (with the load of a large page in pieces), the
// modified flag, the undo steps of commands, the file it is saved to with its encoding
// and what that file was on disk, and the caret. The editor (SourceEditor) is a view of
// it; every command reads and changes the page here. The load is finished by
// construction: a read of the whole text, a search, an edit, a set modified flag all
// append what is still to come first, and only the view and its aids see the document
// as it is so far.
#pragma once

#include <QObject>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/encoding_table.h"
#include "base/page_on_disk.h"
#include "markup/editor.h"
#include "markup/load_edits.h"

class QEvent;
class QWidget;

namespace tagloom {

class PieceLoad;

// How a caret placed by a command is shown.
enum class Reveal {
  Focused,        // the editor takes the keyboard; the view stays where it is
  Shown,          // scrolled into view
  ShownFocused,   // and the editor takes the keyboard
  CentredFocused, // its line in the middle of the view, and the editor takes the keyboard
  Kept            // placed only: the view and the keyboard stay where they are
};

// What the page needs of the editor that shows it.
class PageView {
 public:
  virtual ~PageView() = default;
  virtual QTextCursor viewCaret() const = 0;
  virtual void showCaret(const QTextCursor& caret, Reveal how) = 0;
  // Read-only stops the user's typing and the commands that stand for it (Replace).
  virtual bool isReadOnly() const = 0;
  // A text of `lines` lines is coming (0: as many as the document holds now).
  virtual void expectLines(int lines) = 0;
  // A piece of a page being opened goes into the document through `insert`; the view
  // repaints and measures what it must.
  virtual void appendPiece(const std::function<void()>& insert) = 0;
  virtual void piecesDone() = 0;
  // The widget whose first paint lets the rest of a large page come.
  virtual QWidget& surface() = 0;
  // Whether the view handles `event`, an input sent to `receiver` while the rest of the
  // page is still coming, within the part already there: typing and moves along the
  // lines, a click, the wheel. Any other input has the rest appended first.
  virtual bool takesDuringLoad(const QObject* receiver, const QEvent& event) const = 0;
};

class Page : public QObject, public markup::Editor {
  Q_OBJECT
 public:
  explicit Page(QObject* parent = nullptr);
  ~Page() override;

  // --- the text ---
  // Replaces the whole text as a loaded file: one change event, undo history dropped,
  // modified flag clear.
  void loadText(const QString& text);
  // As loadText, for a page opened from disk: a large one shows its first screen at once
  // and gets the rest appended while the program is idle (piece_load.h). Until then the
  // appends raise no change event, and undo is off: what the user types meanwhile becomes
  // one undo step once the page is all in.
  void openText(std::u16string text);
  // Removes the whole text; the modified flag becomes clear.
  void clearText();
  bool isLoading() const { return pieces_ != nullptr; }
  // While a piece of a page being opened goes in at its end (its report is no edit).
  bool appendingPiece() const { return appendingPiece_; }
  // The document holding the whole page, for every command that reads or changes it
  // (find, replace, print, go to line, the encoding's declaration): what is still to come
  // is appended first.
  QTextDocument& whole();
  // The whole text exactly as typed, '\n' between lines. Unlike toPlainText() it keeps
  // no-break spaces, which Windows-1251 can store.
  std::u16string text();
  // The document as it stands, maybe still loading: only for the view and its aids,
  // which show what has come so far.
  QTextDocument& shown() const { return *document_; }

  // --- edits ---
  // Puts `text` in place of `range` as one edit (one undo step; joined to the others
  // of asOneUndoStep), sets the modified flag and raises one `changed` before it returns.
  // The range must be on whole(). Returns the range's cursor, standing after the text.
  QTextCursor replace(QTextCursor range, const QString& text);
  // Runs `command` so that all the edits it makes through the page are undone by one
  // Undo. Each edit still raises its own `changed`.
  void asOneUndoStep(const std::function<void()>& command);
  // markup::Editor on the caret's selection. They work while the view is read-only.
  std::u16string SelText() const override;
  void setSelText(std::u16string_view text) override;
  void LinesAdd(std::u16string_view line) override;

  // --- the caret (the view's, when the page is shown) ---
  QTextCursor caret() const;
  void placeCaret(const QTextCursor& caret, Reveal how = Reveal::Shown);
  bool isReadOnly() const { return view_ != nullptr && view_->isReadOnly(); }

  // --- the state ---
  // Set by every change of the text, undo and redo included (even back to the text last
  // loaded or saved), and cleared only through here.
  bool isModified() const { return document_->isModified(); }
  void setModified(bool modified);
  // The page's path, or the placeholder name of a page never saved.
  const QString& file() const { return file_; }
  void setFile(const QString& path) { file_ = path; }
  // The encoding the page is saved in.
  const encoding::Encoding& encoding() const { return encoding_; }
  void setEncoding(const encoding::Encoding& encoding) { encoding_ = encoding; }
  // What the file at `path` was when the page was last read from it or written to it;
  // nothing when the page was last read or written elsewhere.
  const DiskState* onDisk(const QString& path) const {
    return path == onDiskPath_ && !path.isEmpty() ? &onDisk_ : nullptr;
  }
  void setOnDisk(const QString& path, const DiskState& state) {
    onDiskPath_ = path;
    onDisk_ = state;
  }

  // The view showing the page, or none; the view's own constructor and destructor call it.
  void setView(PageView* view);

 signals:
  // Just before loadText, openText or clearText replaces the whole text.
  void wholeTextReplacing();
  // Raised once for every change of the text, inside the edit; never for an appended
  // piece of a page being opened, nor for the colouring's new look of a line.
  void changed();
  void modificationChanged(bool modified);

 private:
  void replaceText(const QString& text, int lines);
  void appendPiece(QStringView piece);
  // Whether an input may be handled before the rest of the page is in; what a key may
  // change is noted first.
  bool takesDuringLoad(const QObject* receiver, const QEvent& event);
  void piecesDone();
  void dropPieces();
  void finishLoading();
  void reportChange();

  QTextDocument* document_;  // a child
  PageView* view_ = nullptr;
  QTextCursor caret_;        // where the caret is while no view shows the page
  std::unique_ptr<PieceLoad> pieces_;  // the rest of an opened page, while it comes
  LoadEdits loadEdits_;                // the user's edits while it comes
  QString file_;
  encoding::Encoding encoding_;
  QString onDiskPath_;
  DiskState onDisk_;
  int changeEvents_ = 0;           // `changed` raised so far
  bool clearingModified_ = false;  // a clear of the flag through setModified
  // A whole new text or a piece of an opened page going in: the document's reports of it
  // make no change event (the load raises its one itself).
  bool loadingText_ = false;
  bool appendingPiece_ = false;
  bool textEdited_ = false;  // the document reported an edit of the text since it last ended
  int undoGroupDepth_ = 0;         // nesting of asOneUndoStep
  bool undoGroupOpen_ = false;     // an edit of the current group is already on the undo stack
  // A text this long leaves free memory worth giving back when the page lets go of it.
  static constexpr int kLargeText = 1 << 20;
};

}  // namespace tagloom
