// An editing view of a text document that lays out only what it shows: the rows on
// screen are measured and painted from the characters' advances (base/row_layout.h), so
// that a line of megabytes costs what its part in sight costs. Qt's plain-text layout lays
// out and draws whole lines, every one of them on each edit of a line.
//
// The document keeps the text, the undo history and the formats its blocks' layouts are
// given (the colours painted); the view never lays a block out and gives the document a
// layout that does not either. A block's rows are its count of lines in the document
// (QTextBlock::lineCount), so that finding the row at a scroll position is a search.
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QHash>
#include <QStaticText>
#include <QTextBlock>
#include <QTextCursor>
#include <functional>
#include <memory>
#include <vector>

#include "base/row_layout.h"

class QTextDocument;

namespace tagloom {

class CharWidths;

class SourceView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  // Shows `document`, whose layout it replaces; the document outlives the view.
  explicit SourceView(QTextDocument& document, QWidget* parent = nullptr);
  ~SourceView() override;

  QTextDocument* document() const { return &document_; }

  // The caret and the selection, as a cursor of the document.
  QTextCursor textCursor() const { return caret_; }
  // Places the caret and scrolls it into sight.
  void setTextCursor(const QTextCursor& caret);

  // On at first: lines wrap at blanks to the view's width (a word wider than a row
  // anywhere). Off: a line is one row and a horizontal scroll bar spans the widest.
  void setWordWrap(bool on);
  bool wordWrap() const { return wrap_; }
  void setTabStopDistance(qreal pixels);

  // The caret's rectangle in the viewport, one pixel wide.
  QRect cursorRect() const;
  // A cursor at the place between characters nearest to `point` in the viewport.
  QTextCursor cursorForPosition(QPoint point) const;
  // The row at the top of the view, counted over the whole document.
  int firstVisibleRow() const;

  // How many characters the last paint measured: what showing the text cost.
  qsizetype measuredByLastPaint() const { return measuredByPaint_; }

 signals:
  void cursorPositionChanged();
  void selectionChanged();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  static constexpr int kMargin = 4;

  // A row: its block and the part [start, end) of the block's text it shows (end is the
  // next row's start, or the text's end).
  struct Row {
    QTextBlock block;
    qsizetype start = 0, end = 0;
    int index = 0;  // within the block
    bool last = true;  // the block's last row
  };

  // The text of a block and its rows, kept for the blocks asked for since the last edit.
  struct Measured {
    int blockNumber = -1;
    QString text;
    std::vector<qsizetype> starts;  // of its rows; one at least
    // Unwrapped and long: places along the row, every few thousand characters, and its
    // width.
    std::vector<RowPlace> places;
    qreal width = 0;
  };
  const Measured& measured(const QTextBlock& block) const;
  void countRows(const QTextBlock& block, const Measured& m) const;
  // The places and the width of an unwrapped line, from `from` on.
  void placeAlong(Measured& m, RowPlace from) const;
  // An edit within one line kept measured: patches its text, rows and places around the
  // edit, at the cost of the edit; false when the line must be measured again.
  bool patchMeasured(int from, int removed, int added);
  // Measures the blocks of [from, from + length) again and has their rows counted.
  void remeasure(int from, int length);
  void remeasureAll();
  void contentsChanged(int from, int removed, int added);

  CharWidths& charWidths() const;
  int rowHeight() const;
  int visibleRows() const;
  qreal wrapWidth() const;
  Row rowAt(int documentRow) const;   // clamped to the rows there are
  int documentRowOf(const QTextCursor& at) const;
  Row rowOf(const QTextCursor& at) const;
  qreal xOf(const Row& row, qsizetype index) const;  // from the row's start
  qsizetype indexIn(const Row& row, qreal x) const;  // in the block
  qsizetype caretEnd(const Row& row) const;
  int positionIn(const Row& row, qreal viewportX) const;  // a document position
  int positionAt(QPoint viewportPoint) const;

  // How an edit at the caret may join the undo step before it.
  enum class EditKind { Other, Typing, Deleting };
  // Makes `edit` of the caret's an undo step, or part of the last one (see the definition).
  void editAtCaret(EditKind kind, const std::function<void()>& edit);
  void placeCaret(int position, QTextCursor::MoveMode mode);
  // Moves the caret, its anchor with it unless extending; scrolls it into sight.
  void moveCaret(int position, bool extend, bool keepGoal = false);
  // Repaints and tells of a caret or a selection moved.
  void caretChanged();
  void ensureCaretVisible();
  void updateScrollBars();
  void restartBlink();
  void paintRow(QPainter& painter, const Row& row, int top, qreal left, qreal right);
  // `text` laid out in the font for painting, kept for the paints after.
  const QStaticText& shaped(const QString& text) const;

  bool editKey(QKeyEvent* event);
  bool moveKey(QKeyEvent* event);

  QTextDocument& document_;
  QTextCursor caret_;
  bool wrap_ = true;
  qreal tabStop_ = 80;
  mutable std::unique_ptr<CharWidths> widths_;  // of the font, made on first use
  mutable std::vector<Measured> measured_;
  mutable QHash<QString, QStaticText> shaped_;
  qreal widest_ = 0;
  int blockCount_ = 1;   // the widest row measured, without wrap
  qreal goalX_ = -1;   // where moves up and down aim, kept from the move that began them
  int wrappedTo_ = -1;  // the width the rows were last counted for
  bool caretShown_ = true;  // blinking
  QBasicTimer blink_;
  int lastPosition_ = 0, lastAnchor_ = 0;
  EditKind lastEdit_ = EditKind::Other;
  int revisionAfterEdit_ = -1, positionAfterEdit_ = -1;
  qsizetype measuredByPaint_ = 0;
};

}  // namespace tagloom
