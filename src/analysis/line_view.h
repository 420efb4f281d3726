// A read-only view of many lines for the analysis listings: a large page gives hundreds
// of thousands of lines, which a text editor widget lays out one block at a time. This
// view keeps the text as one string with the start of every row it shows, paints only the
// rows in sight, and works as a read-only text box: a caret, characters selected with the
// mouse and the keys, and copied. A row is a line of the text, or with word wrap on, a
// piece of a line that fits the view's width.
#pragma once

#include <QAbstractScrollArea>
#include <QString>
#include <algorithm>
#include <memory>
#include <vector>

namespace tagloom {

class CharWidths;

// While a view of the analysis pages has the focus, Ctrl+C and Ctrl+A are its own, not the
// window's Edit menu's (which act on the editor): accepts the shortcut override for them.
// True when it did.
bool claimEditKeys(QEvent* event);

class LineView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit LineView(QWidget* parent = nullptr);
  ~LineView() override;

  // Off at first: lines never wrap and a horizontal scroll bar spans the widest. On: lines
  // wrap at blanks to the view's width, again whenever it changes, and there is no
  // horizontal scroll bar.
  void setWordWrap(bool on);
  bool wordWrap() const { return wrap_; }

  // Shows text, its lines split at '\n'; the selection is dropped and the view returns to
  // the top left.
  void setPlainText(QString text);
  void clear() { setPlainText({}); }
  // The lines joined with '\n', as set.
  QString toPlainText() const { return text_; }
  // The rows: none for an empty text; otherwise, without word wrap, one more than its
  // line breaks.
  int lineCount() const { return static_cast<int>(starts_.size()); }
  // A row without its line break.
  QStringView line(int index) const;

  // The caret and the selection: places between characters of toPlainText(), 0 to its
  // size. The selection is [selectionStart(), selectionEnd()), empty when the anchor (where
  // it began) is at the caret.
  qsizetype caret() const { return caret_; }
  qsizetype anchor() const { return anchor_; }
  qsizetype selectionStart() const { return std::min(anchor_, caret_); }
  qsizetype selectionEnd() const { return std::max(anchor_, caret_); }
  bool hasSelection() const { return anchor_ != caret_; }
  // Both clamped to the text; the caret is scrolled into sight.
  void setSelection(qsizetype anchor, qsizetype caret);
  // Exactly the selected characters: a line break where the text has one, none where a
  // row was wrapped.
  QString selectedText() const;
  void selectAll();
  // Puts the selected text on the clipboard; nothing selected leaves it as it is.
  void copy() const;

  // The width the horizontal scroll bar spans, in pixels, margins included.
  int contentWidth() const { return wrap_ ? viewport()->width() : widest_ + 2 * kMargin; }
  int firstVisibleLine() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  static constexpr int kMargin = 4;

  int lineHeight() const;
  int visibleLines() const;  // lines that fit whole, at least 1
  int lineAt(int y) const;   // clamped to the lines there are
  int rowOf(qsizetype position) const;
  // Finds the rows of text_ again, keeping the top row and the selection at the text they
  // showed.
  void layOut();
  void splitLines();
  void wrapLines();
  CharWidths& charWidths();  // of the font
  void measureLongest();
  void updateScrollBars();
  // The end of a row where the caret can stand: before the blank a wrapped row ends with,
  // or before the line break.
  qsizetype caretEnd(int row) const;
  qreal xOf(int row, qsizetype position);  // from the row's start
  qsizetype positionAt(int row, int viewportX);
  qsizetype positionAt(QPoint viewportPoint);
  // Moves the caret, the anchor with it unless extending, and scrolls it into sight.
  void moveCaret(qsizetype position, bool extend);
  void scrollToCaret();
  void scrollToLine(int index);
  QRectF selectionArea(int row, int x, int top);

  QString text_;
  std::vector<qsizetype> starts_;  // where each row begins in text_
  bool wrap_ = false;
  int wrappedWidth_ = -1;               // the width the rows were wrapped to
  std::unique_ptr<CharWidths> widths_;  // made on first use after a change of font
  // The lines with the most characters, measured when the text is set; measuring all of
  // them would add tens of milliseconds to every fill of a large page. A shorter line of wider
  // letters can be wider still: the width grows when such a line is painted.
  std::vector<int> longest_;
  int widest_ = 0;
  qsizetype anchor_ = 0, caret_ = 0;
  qreal goalX_ = -1;  // where moves up and down aim, kept from the move that began them
};

}  // namespace tagloom
