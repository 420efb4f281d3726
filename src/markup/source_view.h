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
#include <QTextEdit>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "base/caret_keys.h"
#include "base/row_layout.h"
#include "markup/text_stretch.h"

class QMenu;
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

  // The caret's rectangle in the viewport, one pixel wide; or that of a caret at `at`.
  QRect cursorRect() const { return cursorRect(caret_); }
  QRect cursorRect(const QTextCursor& at) const;
  // A cursor at the place between characters nearest to `point` in the viewport.
  QTextCursor cursorForPosition(QPoint point) const;
  // The row at the top of the view, counted over the whole document.
  int firstVisibleRow() const;

  // The editing commands as a plain-text editor widget has them.
  void setPlainText(const QString& text);  // the caret to the start
  QString toPlainText() const;
  void insertPlainText(const QString& text);
  void appendPlainText(const QString& text);  // as a line of its own at the end
  void moveCursor(QTextCursor::MoveOperation operation,
                  QTextCursor::MoveMode mode = QTextCursor::MoveAnchor);
  void selectAll();
  void undo();
  void redo();
  void copy();
  void cut();
  void paste();
  void deleteSelection();
  void setReadOnly(bool on);
  bool isReadOnly() const { return readOnly_; }
  int blockCount() const;
  void ensureCursorVisible();
  // Scrolls the caret's row to the middle of the view.
  void centerCursor();
  int cursorWidth() const { return 1; }
  // Ranges painted with their formats' background under the text, over anything the
  // view paints under it.
  void setExtraSelections(const QList<QTextEdit::ExtraSelection>& selections);
  QList<QTextEdit::ExtraSelection> extraSelections() const { return extraSelections_; }

  // The edit menu of a right click, in Qt's own words (its catalogue translates them).
  QMenu* createStandardContextMenu();

  // The first block with a row in sight, and the rectangle of a block's rows across the
  // viewport, in its pixels.
  QTextBlock firstVisibleBlock() const;
  QRectF blockRect(const QTextBlock& block) const;
  // The rectangles of [from, to) within one line, a row each, in the viewport: only the
  // rows in sight.
  std::vector<QRectF> spanRects(int from, int to) const;
  // The part [first, second) of a block's text that is in sight; empty when none is.
  std::pair<int, int> shownPart(const QTextBlock& block) const;

  // How many characters the last paint measured: what showing the text cost.
  qsizetype measuredByLastPaint() const { return measuredByPaint_; }

 signals:
  void cursorPositionChanged();
  void selectionChanged();
  void textChanged();
  void blockCountChanged(int count);
  // The viewport repaints `rect`, or scrolled by dy pixels: for what is painted beside it.
  void updateRequest(const QRect& rect, int dy);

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
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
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
  Measured measure(const QTextBlock& block) const;
  void countRows(const QTextBlock& block, const Measured& m) const;
  // The places and the width of an unwrapped line, from `from` on.
  void placeAlong(Measured& m, RowPlace from) const;
  // An edit within one line kept measured: patches its text, rows and places around the
  // edit, at the cost of the edit; false when the line must be measured again.
  bool patchMeasured(int from, int removed, int added);
  // Measures the blocks of [from, from + length) again and has their rows counted.
  void remeasure(int from, int length);
  void remeasureAll();
  void measureIfNeeded(const QTextBlock& block);
  // The widest of the printable ASCII characters.
  qreal widestPlain() const;
  void contentsChanged(int from, int removed, int added);

  CharWidths& charWidths() const;
  int rowHeight() const;
  int visibleRows() const;
  // The document's margin above the first row, while it is in sight, as Qt's text editors
  // have it.
  int topMargin() const;
  int rowTop(int documentRow) const;  // in the viewport
  int rowAtY(int y) const;            // the document row at y of the viewport, unclamped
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
  // Tells of the caret or the selection moved since last told.
  void tellCaretMoves();
  // The whole viewport painted again, told to whatever paints beside it.
  void repaintAll();
  // The rows of `block` painted again, told likewise.
  void repaintRows(const QTextBlock& block);
  // Goes along the text as a caret key asks.
  void moveBy(CaretMove move, bool extend);
  void updateScrollBars();
  void restartBlink();
  void paintRow(QPainter& painter, const Row& row, int top, qreal left, qreal right);
  // `text` laid out in the font for painting, kept for the paints after.
  const QStaticText& shaped(const QString& text) const;

  bool editKey(QKeyEvent* event);
  void undoOrRedo(bool undo);
  // Whether `key` is the view's to handle: typing, editing, moving, the edit commands.
  bool handlesKey(const QKeyEvent& key) const;
  bool moveKey(QKeyEvent* event);

  QTextDocument& document_;
  QTextCursor caret_;
  bool wrap_ = true;
  bool readOnly_ = false;
  QList<QTextEdit::ExtraSelection> extraSelections_;
  qreal tabStop_ = 80;
  mutable std::unique_ptr<CharWidths> widths_;  // of the font, made on first use
  // Kept in a deque: a reference to one stays good while others are added.
  mutable std::deque<Measured> measured_;
  mutable QHash<QString, QStaticText> shaped_;
  mutable qreal widest_ = 0;  // the widest row measured, without wrap
  mutable bool widthGrew_ = false;  // by a line measured to be shown
  mutable qreal widestPlain_ = 0;
  int blockCount_ = 1;  // the document's lines when last measured
  qreal goalX_ = -1;   // where moves up and down aim, kept from the move that began them
  int wrappedTo_ = -1;  // the width the rows were last counted for
  bool caretShown_ = true;  // blinking
  QBasicTimer blink_;
  int lastPosition_ = 0, lastAnchor_ = 0;
  QRect lastCaretRect_;  // where the caret was last painted
  EditKind lastEdit_ = EditKind::Other;
  int revisionAfterEdit_ = -1, positionAfterEdit_ = -1;
  qsizetype measuredByPaint_ = 0;
};

}  // namespace tagloom
