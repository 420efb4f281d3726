/*
 * Shows and edits a QTextDocument as rows of one height, breaking lines into rows and finding x
 * positions itself rather than through the document's layout. Lines are measured when needed into
 * measured_, and each row count is written back to its block, so the document can turn a row
 * number into a block and the vertical scroll bar can count rows. Edits reach the document through
 * caret_; its contentsChange signal comes back to contentsChanged, which patches or measures the
 * lines again before scroll bars, signals and painting use them. Afterwards caretChanged repaints
 * and reports the caret, and ensureCursorVisible scrolls to it.
 */
#include "markup/source_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStaticText>
#include <QStyleHints>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "base/caret_keys.h"
#include "base/row_layout.h"
#include "markup/text_stretch.h"
#include "markup/unlaid_layout.h"

namespace tagloom {
namespace {

// Blocks measured and kept between edits: the ones on screen and the caret's, and a few
// screens more.
constexpr std::size_t kMeasuredKept = 256;
// How far apart the places kept within a long unwrapped row are, in characters.
constexpr qsizetype kPlaceStride = 4096;
// Pieces of text shaped for painting and kept.
constexpr qsizetype kShapedKept = 4096;

// The place kept nearest before `index` in the row, or the row's start.
RowPlace placeBefore(const std::vector<RowPlace>& places, qsizetype index,
                            qsizetype rowStart) {
  // Needs the places sorted by index. With places at 4096 and 8192, index 5000 gives the one at
  // 4096, and index 100 gives the row's start at x 0.
  const auto after = std::upper_bound(places.begin(), places.end(), index,
                                      [](qsizetype i, const RowPlace& p) { return i < p.index; });
  // The test for begin() comes first: with no place at or before `index`, after - 1 would point
  // before the vector.
  if (after == places.begin() || (after - 1)->index < rowStart) return {rowStart, 0};
  return *(after - 1);
}

}  // namespace

// The view refers to the document without owning it, so the document must outlive the view.
SourceView::SourceView(QTextDocument& document, QWidget* parent)
    : QAbstractScrollArea(parent), document_(document), caret_(&document) {
  // A document that already has such a layout keeps it: setDocumentLayout deletes the previous
  // one, which another view of the same document may rely on.
  if (!dynamic_cast<UnlaidLayout*>(document_.documentLayout()))
    document_.setDocumentLayout(new UnlaidLayout(&document_));
  // Bars that are always shown keep the viewport's width independent of the count of rows;
  // otherwise wrapping could bring up a bar, which would narrow the width just wrapped to.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  viewport()->setAcceptDrops(true);
  connect(&document_, &QTextDocument::contentsChange, this, &SourceView::contentsChanged);
  connect(&document_, &QTextDocument::blockCountChanged, this, &SourceView::blockCountChanged);
  // The text already in the document sends no signal, so its rows are counted here.
  remeasureAll();
}

SourceView::~SourceView() = default;

// Made on first use and dropped by widths_.reset() when the font or the tab stop changes.
// widestPlain_ is derived from these widths, so making them anew sets it back to 0, which means
// not known. A reference from here must not be kept across a reset.
CharWidths& SourceView::charWidths() const {
  if (!widths_) {
    widths_ = std::make_unique<CharWidths>(font(), tabStop_);
    widestPlain_ = 0;
  }
  return *widths_;
}

// At least 1, because other methods divide by it.
int SourceView::rowHeight() const { return std::max(1, fontMetrics().lineSpacing()); }

// Whole rows only: a viewport 100 high with rows of 18 has 5, and the row cut off at the bottom is
// not counted. Even a viewport lower than a row counts as one, so paging still moves.
int SourceView::visibleRows() const { return std::max(1, viewport()->height() / rowHeight()); }

// The margin scrolls away with the first row: once another row is at the top, rows begin at the
// viewport's very edge.
int SourceView::topMargin() const { return firstVisibleRow() == 0 ? kMargin : 0; }

// Negative for rows above the view; rowAtY goes the other way.
int SourceView::rowTop(int documentRow) const {
  return (documentRow - firstVisibleRow()) * rowHeight() + topMargin();
}

// Division rounds towards zero, which would put points just above the first row into it, so
// negative y is mirrored first. With rows of 20, y -1 and -20 give the row before the first
// visible one, and -21 the one before that. The result may lie outside the document; rowAt clamps
// it.
int SourceView::rowAtY(int y) const {
  y -= topMargin();
  return firstVisibleRow() + (y < 0 ? -1 - (-1 - y) / rowHeight() : y / rowHeight());
}

qreal SourceView::wrapWidth() const { return std::max(1, viewport()->width() - 2 * kMargin); }

int SourceView::firstVisibleRow() const { return verticalScrollBar()->value(); }

// Entries are found by block number, so an edit that changes the count of lines must clear them,
// as contentsChanged does. Nothing is dropped here even when many are kept, since a caller may
// still be holding another line's entry; paintEvent does the clearing.
const SourceView::Measured& SourceView::measured(const QTextBlock& block) const {
  const int number = block.blockNumber();
  for (const Measured& m : measured_)
    if (m.blockNumber == number) return m;
  measured_.push_back(measure(block));
  // A line shown may be wider than its length told (see measureIfNeeded).
  if (!wrap_ && measured_.back().width > widest_) {
    // The scroll bars are not touched from here, as this runs in the middle of painting and of
    // finding positions. The flag lets paintEvent update them when its rows are drawn.
    widest_ = measured_.back().width;
    widthGrew_ = true;
  }
  return measured_.back();
}

// Wrapped, a line gets the starts of its rows; unwrapped, it gets one row, its full width and the
// places along it. Either way the block's row count in the document is brought up to date, which
// moves the row numbers of the lines below.
SourceView::Measured SourceView::measure(const QTextBlock& block) const {
  Measured m;
  m.blockNumber = block.blockNumber();
  m.text = block.text();
  if (wrap_) {
    wrapRows(m.text, wrapWidth(), charWidths(), m.starts);
    // An empty line still takes up a row. The starts must not be empty: rowAt indexes into them
    // and clamps to their size less one.
    if (m.starts.empty()) m.starts.push_back(0);
  } else {
    m.starts = {0};
    placeAlong(m, {0, 0});
  }
  countRows(block, m);
  return m;
}

void SourceView::countRows(const QTextBlock& block, const Measured& m) const {
  // The document counts the block's rows from now on.
  const int rows = static_cast<int>(m.starts.size());
  // A QTextBlock is a handle, so setting the count on a copy reaches the document's own block. An
  // unchanged count is not written again.
  if (block.lineCount() != rows) QTextBlock(block).setLineCount(rows);
}

// Walks the text from `from` to its end, adding up widths. A line of 10000 single-unit characters
// gets places at 4096 and 8192; where a character of two units straddles the stride, the place
// falls on the next character's start.
void SourceView::placeAlong(Measured& m, RowPlace from) const {
  // Places along a long unwrapped row, so that a part far into it is found from the
  // nearest; the ones before `from` stay.
  std::erase_if(m.places, [&](const RowPlace& p) { return p.index > from.index; });
  qreal x = from.x;
  qsizetype next = from.index + kPlaceStride;
  for (qsizetype i = from.index, length = 0; i < m.text.size(); i += length) {
    if (i >= next) {
      m.places.push_back({i, x});
      next = i + kPlaceStride;
    }
    // x is handed in because a tab's width depends on where the tab begins.
    x += charWidths().at(m.text, i, x, length);
  }
  m.width = x;
}

// Brings a kept line up to date after an edit inside it, without walking all its text again. False
// means the caller must measure anew; the entry may be half changed by then, so the caller must
// also clear measured_.
bool SourceView::patchMeasured(int from, int removed, int added) {
  const QTextBlock block = document_.findBlock(from);
  const qsizetype at = from - block.position();
  // Within one line: the count of lines kept, the added text before the line's end.
  if (!block.isValid() || document_.blockCount() != blockCount_ ||
      at + added > block.length() - 1 || added > kPlaceStride)
    return false;
  const auto found = std::find_if(measured_.begin(), measured_.end(), [&](const Measured& m) {
    return m.blockNumber == block.blockNumber();
  });
  // The kept text is still the old one here, so a removal reaching past its end was not within
  // this line.
  if (found == measured_.end() || at + removed > found->text.size()) return false;
  Measured& m = *found;
  const qsizetype delta = added - removed;
  CharWidths& widths = charWidths();
  // Unwrapped and placed along: where the change starts and where the text after it
  // stood before.
  const bool placed = !wrap_ && !m.places.empty();
  const RowPlace before = placed ? placeBefore(m.places, at, 0) : RowPlace{};
  const RowPlace edit{at, placed ? xAt(m.text, at, widths, before) : 0};
  // Must be worked out before m.text is replaced: it is the old x of the first character behind
  // the change, and the shift of everything after it is taken from it.
  const qreal oldAfter = placed ? xAt(m.text, at + removed, widths, edit) : 0;

  // The signal tells counts and no text, so the added characters are read back from the document.
  QString inserted;
  inserted.reserve(added);
  for (int i = 0; i < added; ++i) inserted += document_.characterAt(from + i);
  m.text.replace(at, removed, inserted);
  // The block's length counts its line break, hence the one less. A kept text of another length no
  // longer mirrors the block and is given up.
  if (m.text.size() != block.length() - 1) return false;

  if (wrap_) {
    // Rows from the one before the change's (a shorter word may now fit there) until a
    // row starts where an old one did, the text after it the same: the rest are the old
    // ones moved by the change.
    const std::vector<qsizetype> old = std::move(m.starts);
    // upper_bound less one is the row holding the change, less two the row before it. With starts
    // 0, 40, 80 and a change at 50 that is row 0; a change at 10 would give -1 and is held at 0.
    const std::size_t first = static_cast<std::size_t>(
        std::max<std::ptrdiff_t>(0, std::upper_bound(old.begin(), old.end(), at) - old.begin() - 2));
    m.starts.assign(old.begin(), old.begin() + std::ptrdiff_t(first) + 1);
    // Old starts inside the removed text are passed over, as they have no counterpart in the new
    // text.
    auto oldNext = std::upper_bound(old.begin(), old.end(), at + removed);
    for (qsizetype start = old[first];;) {
      const qsizetype next = nextRowStart(m.text, start, wrapWidth(), widths);
      if (next >= m.text.size()) break;
      while (oldNext != old.end() && *oldNext + delta < next) ++oldNext;
      // From here the text and the row start are the same as before, so the breaks must be too.
      // With starts 0, 40, 80, 120 and one character typed at 50, wrapping again gives 40 and then
      // 81, which is 80 moved by one; 120 becomes 121 unmeasured.
      if (next > at + added && oldNext != old.end() && *oldNext + delta == next) {
        for (; oldNext != old.end(); ++oldNext) m.starts.push_back(*oldNext + delta);
        break;
      }
      m.starts.push_back(next);
      start = next;
    }
  } else if (!placed && m.text.size() > kPlaceStride) {
    placeAlong(m, {0, 0});  // grown long
  } else if (placed) {
    // The same character as oldAfter, measured in the new text; `edit` still holds since nothing
    // before the change moved.
    const qreal newAfter = xAt(m.text, at + added, widths, edit);
    if (QStringView(m.text).sliced(at + added).contains(u'\t')) {
      placeAlong(m, before);  // tab stops after the change move by more than the change
    } else {
      // Every character after the change moves by as much as the change widened the line.
      const qreal dx = newAfter - oldAfter;
      // Places inside the removed text go, and those behind it move. Deleting 3 characters at 5000
      // turns a place at 8192 into 8189, its x less by their width. The places are then no longer
      // a stride apart, but they stay sorted, which is what the searches need.
      std::erase_if(m.places, [&](const RowPlace& p) { return p.index > at && p.index <= at + removed; });
      for (RowPlace& p : m.places)
        if (p.index > at) p.index += delta, p.x += dx;
      m.width += dx;
    }
  } else {
    m.width = rowWidth(m.text, widths);
  }
  // Read before countRows writes the new count, to tell whether the lines below moved.
  const int rowsBefore = block.lineCount();
  countRows(block, m);
  // The widest width grows here and does not shrink when its line gets shorter; remeasureAll
  // starts it again from 0.
  if (!wrap_) widest_ = std::max(widest_, m.width);
  // The line keeps its rows: the lines below it stay where they were.
  if (block.lineCount() == rowsBefore) repaintRows(block);
  else repaintAll();
  return true;
}

// With plain characters at most 10 wide and rows 600 wide, a line of up to 60 characters is passed
// over when it already counts as one row. A wrapped line that had three rows and was cut short is
// measured all the same, so that its count drops.
void SourceView::measureIfNeeded(const QTextBlock& block) {
  // A line whose length alone shows that one row holds it is left as one row: shorter
  // than a row of the widest plain characters, or unwrapped, no longer than the widest
  // line so far could be wide. A line of wider characters (tabs, wide letters) is
  // measured when it is shown. So a large page costs its count of lines, not its text.
  const qreal length = block.length() - 1;
  if (wrap_ ? block.lineCount() == 1 && length * widestPlain() <= wrapWidth()
            : length * widestPlain() <= widest_)
    return;
  // The measured line is not kept: what matters is the row count that measure writes to the block
  // and the width. Keeping every line would hold a second copy of the page's text.
  const Measured m = measure(block);
  if (!wrap_) widest_ = std::max(widest_, m.width);
}

// The widest of the printable ASCII characters, found once and kept until the widths are made
// anew.
qreal SourceView::widestPlain() const {
  if (widestPlain_ <= 0)
    for (char16_t c = u' '; c <= u'~'; ++c) widestPlain_ = std::max(widestPlain_, charWidths().of(c));
  return widestPlain_;
}

// Takes in the block holding the last changed position too. When from + length lies past the end,
// `last` is invalid, no block equals it, and the walk goes on to the document's end.
void SourceView::remeasure(int from, int length) {
  QTextBlock block = document_.findBlock(from);
  const QTextBlock last = document_.findBlock(from + length);
  for (; block.isValid(); block = block.next()) {
    measureIfNeeded(block);
    if (block == last) break;
  }
}

// The fields are set before the loop because measureIfNeeded compares with widest_. blockCount_ is
// what patchMeasured tells edits within a line by, and wrappedTo_ what resizeEvent compares the
// new width with. The scroll bars come after, as their range needs the new row counts.
void SourceView::remeasureAll() {
  measured_.clear();
  widest_ = 0;
  blockCount_ = document_.blockCount();
  wrappedTo_ = viewport()->width();
  for (QTextBlock block = document_.begin(); block.isValid(); block = block.next())
    measureIfNeeded(block);
  updateScrollBars();
  repaintAll();
}

void SourceView::contentsChanged(int from, int removed, int added) {
  // An edit within a line patches what was measured of it; any other measures the lines
  // it touched again.
  if (!patchMeasured(from, removed, added)) {
    // Cleared before measuring: after lines are added or removed the block numbers kept here would
    // name other lines.
    measured_.clear();
    remeasure(from, added);
    repaintAll();
  }
  // Set after patchMeasured, which needs the count from before the edit to see whether lines were
  // added or joined.
  blockCount_ = document_.blockCount();
  updateScrollBars();
  // Sent when rows and scroll bars already fit the new text, so a receiver may ask for positions
  // at once.
  emit textChanged();
  // The caret moves with the text an edit elsewhere puts before it.
  tellCaretMoves();
}

// Takes any number: those before the first row or past the last give the nearest row, which mouse
// positions outside the text rely on.
SourceView::Row SourceView::rowAt(int documentRow) const {
  const int rows = std::max(1, document_.lineCount());
  const int n = std::clamp(documentRow, 0, rows - 1);
  QTextBlock block = document_.findBlockByLineNumber(n);
  if (!block.isValid()) block = document_.lastBlock();
  const Measured& m = measured(block);
  // Measuring the line just now may have changed its row count from what the lookup went by, so
  // the index is clamped to the rows it really has.
  const int index =
      std::clamp(n - block.firstLineNumber(), 0, static_cast<int>(m.starts.size()) - 1);
  const std::size_t i = static_cast<std::size_t>(index);
  Row row;
  row.block = block;
  row.start = m.starts[i];
  row.last = i + 1 == m.starts.size();
  // A row ends where the next begins, so the boundary index belongs to both; rowOf and caretEnd
  // decide on which side the caret stands.
  row.end = row.last ? m.text.size() : m.starts[i + 1];
  row.index = index;
  return row;
}

int SourceView::documentRowOf(const QTextCursor& at) const {
  return at.block().firstLineNumber() + rowOf(at).index;
}

// A position on a row boundary belongs to the later row: with starts 0 and 40, position 40 is at
// the beginning of the second row. No row of the line starts beyond the position's own, so the
// step back from upper_bound finds it.
SourceView::Row SourceView::rowOf(const QTextCursor& at) const {
  const QTextBlock block = at.block();
  const Measured& m = measured(block);
  const auto next = std::upper_bound(m.starts.begin(), m.starts.end(), at.positionInBlock());
  return rowAt(block.firstLineNumber() + static_cast<int>(next - m.starts.begin()) - 1);
}

// Takes an index within the block and gives x from the row's start, without margin or scrolling;
// callers add those.
qreal SourceView::xOf(const Row& row, qsizetype index) const {
  const Measured& m = measured(row.block);
  const QStringView text = QStringView(m.text).first(row.end);
  const RowPlace from = placeBefore(m.places, index, row.start);
  // The rows of a wrapped line start at x 0 each.
  return xAt(text, index, charWidths(), {from.index, from.x});
}

// The reverse of xOf. The places lie in rising x, so the loop may stop at the first beyond x; a
// wrapped line has none and is searched from its row's start.
qsizetype SourceView::indexIn(const Row& row, qreal x) const {
  const Measured& m = measured(row.block);
  const QStringView text = QStringView(m.text).first(row.end);
  // The kept place left of x: found by halves over the places' x.
  RowPlace from{row.start, 0};
  for (const RowPlace& p : m.places) {
    if (p.x > x) break;
    from = p;
  }
  return tagloom::indexAt(text, x, charWidths(), from);
}

// The end of a wrapped row is the start of the next, where rowOf would show the caret one row
// lower. So in a row from 0 to 40 the caret goes no further than 39, while the line's last row
// lets it stand after the text.
qsizetype SourceView::caretEnd(const Row& row) const {
  return row.last || row.end == row.start ? row.end : row.end - 1;
}

// Undoes what cursorRect does: scrolling is added and the margin taken off to get from viewport to
// text. The result is a position in the document.
int SourceView::positionIn(const Row& row, qreal viewportX) const {
  const qreal x = viewportX + horizontalScrollBar()->value() - kMargin;
  return row.block.position() + static_cast<int>(std::min(indexIn(row, x), caretEnd(row)));
}

int SourceView::positionAt(QPoint point) const {
  return positionIn(rowAt(rowAtY(point.y())), point.x());
}

QTextCursor SourceView::cursorForPosition(QPoint point) const {
  QTextCursor at(&document_);
  placeQuietly(at, positionAt(point));
  return at;
}

// In viewport coordinates, and so outside the viewport when the caret is scrolled out of sight.
QRect SourceView::cursorRect(const QTextCursor& at) const {
  const Row row = rowOf(at);
  const int top = rowTop(documentRowOf(at));
  const qreal x = kMargin - horizontalScrollBar()->value() + xOf(row, at.positionInBlock());
  return QRect(static_cast<int>(x), top, 1, rowHeight());
}

void SourceView::setTextCursor(const QTextCursor& caret) {
  caret_ = caret;
  // A goal below 0 means none: the next Up or Down takes its column from the caret's new place.
  goalX_ = -1;
  caretChanged();
  ensureCursorVisible();
}

// The document's signal has measured the new text by the time the caret is placed. lastEdit_ is
// reset so that typing next does not join an undo step from before.
void SourceView::setPlainText(const QString& text) {
  document_.setPlainText(text);
  placeCaret(0, QTextCursor::MoveAnchor);
  lastEdit_ = EditKind::Other;
  goalX_ = -1;
  caretChanged();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
}

QString SourceView::toPlainText() const { return document_.toPlainText(); }

// Replaces the selection if there is one. Unlike the user's keys it is not held back by readOnly_.
void SourceView::insertPlainText(const QString& text) {
  editAtCaret(EditKind::Other, [&] { caret_.insertText(text); });
}

// Works with a cursor of its own, so the view neither scrolls nor drops its selection. The edit
// block makes line break and text one undo step, and an empty document gets no break, which would
// leave a blank first line.
void SourceView::appendPlainText(const QString& text) {
  QTextCursor end(&document_);
  end.movePosition(QTextCursor::End);
  end.beginEditBlock();
  if (!document_.isEmpty()) end.insertBlock();
  end.insertText(text);
  end.endEditBlock();
}

void SourceView::moveCursor(QTextCursor::MoveOperation operation, QTextCursor::MoveMode mode) {
  const bool extend = mode == QTextCursor::KeepAnchor;
  // The moves that depend on where rows break are the view's own.
  switch (operation) {
    case QTextCursor::Up:
      return moveBy(CaretMove::Up, extend);
    case QTextCursor::Down:
      return moveBy(CaretMove::Down, extend);
    case QTextCursor::StartOfLine:
      return moveBy(CaretMove::RowStart, extend);
    case QTextCursor::EndOfLine:
      return moveBy(CaretMove::RowEnd, extend);
    default:
      break;
  }
  // A copy is moved and handed to setTextCursor, so the goal, the blinking, the repaint and the
  // signals are dealt with as for any other move.
  QTextCursor moved = caret_;
  moved.movePosition(operation, mode);
  setTextCursor(moved);
}

// The document counts a closing separator as a character: "abc" has 4, and its last position is 3.
// The first placement is quiet, so one change is reported for both steps.
void SourceView::selectAll() {
  placeCaret(0, QTextCursor::MoveAnchor);
  moveCaret(document_.characterCount() - 1, true);
}

void SourceView::undo() { undoOrRedo(true); }

void SourceView::redo() { undoOrRedo(false); }

// The document moves caret_ to where the change was undone or redone. Marking the last edit as
// Other makes the next key typed start a new undo step.
void SourceView::undoOrRedo(bool undo) {
  if (readOnly_) return;
  if (undo)
    document_.undo(&caret_);
  else
    document_.redo(&caret_);
  lastEdit_ = EditKind::Other;
  goalX_ = -1;
  caretChanged();
  ensureCursorVisible();
}

void SourceView::copy() {
  // selectedText marks line breaks with U+2029 rather than a newline, so the text goes through
  // withPlainBreaks before leaving the editor.
  if (caret_.hasSelection())
    QGuiApplication::clipboard()->setText(withPlainBreaks(caret_.selectedText()));
}

// Tested before copying, so a refused cut leaves the clipboard as it was.
void SourceView::cut() {
  if (readOnly_ || !caret_.hasSelection()) return;
  copy();
  editAtCaret(EditKind::Other, [this] { caret_.removeSelectedText(); });
}

void SourceView::paste() {
  const QString text = QGuiApplication::clipboard()->text();
  if (readOnly_ || text.isEmpty()) return;
  editAtCaret(EditKind::Other, [&] { caret_.insertText(text); });
}

void SourceView::setReadOnly(bool on) {
  readOnly_ = on;
  setAttribute(Qt::WA_InputMethodEnabled, !on);
}

int SourceView::blockCount() const { return document_.blockCount(); }

void SourceView::centerCursor() {
  // The scroll bar holds the value within its range, so near the start or the end of the text the
  // caret's row is not in the middle. The call after it also brings the caret into sight sideways.
  verticalScrollBar()->setValue(documentRowOf(caret_) - visibleRows() / 2);
  ensureCursorVisible();
}

// Which items are enabled is settled when the menu is made, so a new one is needed each time. It
// is the view's child and lives as long as the view unless the caller deletes it sooner.
QMenu* SourceView::createStandardContextMenu() {
  // Qt's plain-text editors name these so; the words are looked up in the same context.
  struct Item {
    const char* text;
    QKeySequence::StandardKey keys;
    void (SourceView::*run)();
    bool enabled;
  };
  const bool selection = caret_.hasSelection(), editable = !readOnly_;
  const Item items[] = {
      {"&Undo", QKeySequence::Undo, &SourceView::undo, editable && document_.isUndoAvailable()},
      {"&Redo", QKeySequence::Redo, &SourceView::redo, editable && document_.isRedoAvailable()},
      {nullptr, {}, nullptr, false},
      {"Cu&t", QKeySequence::Cut, &SourceView::cut, editable && selection},
      {"&Copy", QKeySequence::Copy, &SourceView::copy, selection},
      {"&Paste", QKeySequence::Paste, &SourceView::paste,
       editable && !QGuiApplication::clipboard()->text().isEmpty()},
      {"Delete", QKeySequence::UnknownKey, &SourceView::deleteSelection, editable && selection},
      {nullptr, {}, nullptr, false},
      {"Select All", QKeySequence::SelectAll, &SourceView::selectAll, !document_.isEmpty()},
  };
  auto* menu = new QMenu(this);
  for (const Item& item : items) {
    // An item without text stands for a separator; its other fields are not used.
    if (!item.text) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QCoreApplication::translate("QWidgetTextControl", item.text),
                                      this, item.run);
    action->setShortcut(item.keys);
    action->setEnabled(item.enabled);
  }
  return menu;
}

void SourceView::deleteSelection() {
  if (readOnly_ || !caret_.hasSelection()) return;
  editAtCaret(EditKind::Other, [this] { caret_.removeSelectedText(); });
}

void SourceView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  // popup returns at once with the menu still open, so it cannot be deleted here and deletes
  // itself when closed.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

void SourceView::setExtraSelections(const QList<QTextEdit::ExtraSelection>& selections) {
  extraSelections_ = selections;
  repaintAll();
}

// The block may begin above the view: when it is wrapped, the first visible row can be any of its
// rows.
QTextBlock SourceView::firstVisibleBlock() const {
  QTextBlock block = document_.findBlockByLineNumber(firstVisibleRow());
  return block.isValid() ? block : document_.firstBlock();
}

QRectF SourceView::blockRect(const QTextBlock& block) const {
  const int top = rowTop(block.firstLineNumber());
  return QRectF(0, top, viewport()->width(), std::max(1, block.lineCount()) * rowHeight());
}

// Gives one rectangle per row on screen, for the block holding `from` alone; a `to` beyond that
// block is cut at its end. With starts 0, 40 and 80, the span 30 to 50 gives 30 to 40 on the first
// row and 40 to 50 on the second.
std::vector<QRectF> SourceView::spanRects(int from, int to) const {
  std::vector<QRectF> rects;
  const QTextBlock block = document_.findBlock(from);
  if (!block.isValid()) return rects;
  const Measured& m = measured(block);
  const qsizetype a = from - block.position();
  const qsizetype b = std::min<qsizetype>(to - block.position(), m.text.size());
  const int first = firstVisibleRow(), last = first + visibleRows();
  const auto rowIndex = std::upper_bound(m.starts.begin(), m.starts.end(), a) - m.starts.begin() - 1;
  const qreal x0 = kMargin - horizontalScrollBar()->value();
  for (std::size_t i = std::size_t(std::max<std::ptrdiff_t>(0, rowIndex)); i < m.starts.size(); ++i) {
    const int documentRow = block.firstLineNumber() + int(i);
    const Row row = rowAt(documentRow);
    // Rows under the view end the loop, while rows above it are passed over, so a long wrapped
    // line costs its shown rows and a cheap skip of the earlier ones.
    if (row.start >= b || documentRow > last) break;
    if (documentRow < first) continue;
    const qreal left = xOf(row, std::max(a, row.start)), right = xOf(row, std::min(b, row.end));
    rects.push_back(QRectF(x0 + left, rowTop(documentRow), right - left, rowHeight()));
  }
  return rects;
}

// Gives indexes within the block, {0, 0} when none of its rows is in view. The row cut off at the
// bottom counts as shown.
std::pair<int, int> SourceView::shownPart(const QTextBlock& block) const {
  const int first = std::max(firstVisibleRow(), block.firstLineNumber());
  const int last = std::min(firstVisibleRow() + visibleRows(),
                            block.firstLineNumber() + std::max(1, block.lineCount()) - 1);
  if (first > last) return {0, 0};
  const Row top = rowAt(first), bottom = rowAt(last);
  if (wrap_) return {int(top.start), int(bottom.end)};
  // An unwrapped line shows the columns between the scroll bar's ends.
  const qreal left = horizontalScrollBar()->value() - kMargin;
  // One more character at the right takes in the one the edge cuts through.
  return {int(indexIn(top, left)), int(std::min(top.end, indexIn(top, left + viewport()->width()) + 1))};
}

void SourceView::setWordWrap(bool on) {
  if (on == wrap_) return;
  wrap_ = on;
  // Wrapped rows fit the viewport, so a view scrolled sideways would hide their beginnings.
  horizontalScrollBar()->setValue(0);
  remeasureAll();
  ensureCursorVisible();
}

void SourceView::setTabStopDistance(qreal pixels) {
  tabStop_ = pixels;
  // The tab stop is built into the widths, so they must go before the lines are measured again.
  widths_.reset();
  remeasureAll();
}

// The vertical bar counts rows and the horizontal one pixels. With 100 rows and 30 visible the
// range is 0 to 70, so the last page is a full one. A smaller range can pull the value back and so
// scroll the view.
void SourceView::updateScrollBars() {
  QScrollBar* v = verticalScrollBar();
  v->setRange(0, std::max(0, document_.lineCount() - visibleRows()));
  v->setPageStep(visibleRows());
  v->setSingleStep(1);
  QScrollBar* h = horizontalScrollBar();
  const int width = wrap_ ? 0 : static_cast<int>(std::ceil(widest_)) + 2 * kMargin;
  h->setRange(0, std::max(0, width - viewport()->width()));
  h->setPageStep(viewport()->width());
  h->setSingleStep(std::max(1, 2 * fontMetrics().averageCharWidth()));
}

// Scrolls no further than needed: with 30 visible rows, a caret coming to row 50 from above sets
// the top to 21, making its row the last whole one.
void SourceView::ensureCursorVisible() {
  const int row = documentRowOf(caret_);
  if (row < firstVisibleRow())
    verticalScrollBar()->setValue(row);
  else if (row >= firstVisibleRow() + visibleRows())
    verticalScrollBar()->setValue(row - visibleRows() + 1);
  if (wrap_) return;
  const int x = static_cast<int>(std::ceil(xOf(rowOf(caret_), caret_.positionInBlock())));
  QScrollBar* h = horizontalScrollBar();
  const int room = viewport()->width() - 2 * kMargin;
  // A caret gone out at either side comes back to the middle, with what is around it.
  if (x < h->value() || x > h->value() + room) h->setValue(x - room / 2);
}

// The last anchor and position still describe the caret before this move, so a selection just
// dropped is painted over too. tellCaretMoves overwrites both and therefore comes at the end.
void SourceView::caretChanged() {
  restartBlink();
  // The rows the caret leaves and comes to; a selection anywhere may span the screen.
  if (caret_.hasSelection() || lastAnchor_ != lastPosition_) {
    repaintAll();
  } else {
    const QRect left = lastCaretRect_;
    // Widened by a pixel on each side, as x is cut to a whole pixel.
    lastCaretRect_ = cursorRect().adjusted(-1, 0, 1, 0);
    for (const QRect& rect : {left, lastCaretRect_}) {
      viewport()->update(rect);
      emit updateRequest(rect, 0);
    }
  }
  tellCaretMoves();
}

// A block out of sight costs no repaint and sends no signal. The 0 in updateRequest says that
// nothing scrolled.
void SourceView::repaintRows(const QTextBlock& block) {
  const QRect rect = blockRect(block).toAlignedRect().intersected(viewport()->rect());
  if (rect.isEmpty()) return;
  viewport()->update(rect);
  emit updateRequest(rect, 0);
}

// Called both when the text changes and after the caret is moved; the second call finds nothing
// new and stays silent.
void SourceView::tellCaretMoves() {
  // A selection changes when one appears, goes or moves; a caret moving with nothing
  // selected is no selection change.
  const bool moved = caret_.position() != lastPosition_;
  const bool hadSelection = lastAnchor_ != lastPosition_;
  const bool selection =
      (hadSelection || caret_.hasSelection()) &&
      (caret_.anchor() != lastAnchor_ || caret_.position() != lastPosition_);
  // Stored before the signals go out, so a receiver that moves the caret again compares with the
  // right place.
  lastPosition_ = caret_.position();
  lastAnchor_ = caret_.anchor();
  if (moved) emit cursorPositionChanged();
  if (selection) emit selectionChanged();
}

// Moves the caret without repaint or signal. The caller has to go on to caretChanged, directly or
// through moveCaret or editAtCaret.
void SourceView::placeCaret(int position, QTextCursor::MoveMode mode) {
  placeQuietly(caret_, position, mode);
}

// The path for the user's edits. After "a" is typed, a "b" joins its undo step if the revision and
// the caret's position are still those noted; a click elsewhere or another change to the document
// starts a new step. Edits of kind Other do not join.
void SourceView::editAtCaret(EditKind kind, const std::function<void()>& edit) {
  // Typing or deleting on where the last such edit stopped, nothing else edited between,
  // is one undo step with it, as a user expects of a word typed or rubbed out.
  const bool joins = kind != EditKind::Other && kind == lastEdit_ &&
                     document_.revision() == revisionAfterEdit_ &&
                     caret_.position() == positionAfterEdit_ && !caret_.hasSelection();
  if (joins)
    caret_.joinPreviousEditBlock();
  else
    caret_.beginEditBlock();
  edit();
  caret_.endEditBlock();
  // Noted with the edit block closed, so they describe the document as the next edit finds it.
  lastEdit_ = kind;
  revisionAfterEdit_ = document_.revision();
  positionAfterEdit_ = caret_.position();
  goalX_ = -1;
  caretChanged();
  ensureCursorVisible();
}

// The clamp lets callers step past either end: going left from the start of the text passes -1 and
// stays at 0. keepGoal is for vertical moves, which must not lose their column.
void SourceView::moveCaret(int position, bool extend, bool keepGoal) {
  position = std::clamp(position, 0, document_.characterCount() - 1);
  placeCaret(position, extend ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
  if (!keepGoal) goalX_ = -1;
  caretChanged();
  ensureCursorVisible();
}

// The caret shows at once after each move, even if it was in its dark phase. cursorFlashTime
// covers a whole cycle, so 1000 ms gives a timer of 500; 0 or less means a caret that does not
// blink.
void SourceView::restartBlink() {
  caretShown_ = true;
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  if (flash > 0 && hasFocus())
    blink_.start(flash / 2, this);
  else
    blink_.stop();
}

void SourceView::timerEvent(QTimerEvent* event) {
  if (event->timerId() != blink_.timerId()) return QAbstractScrollArea::timerEvent(event);
  caretShown_ = !caretShown_;
  viewport()->update(cursorRect().adjusted(-1, 0, 1, 0));
}

// `left` and `right` are x within the text, with neither margin nor scrolling. The order counts:
// backgrounds of the extra selections, the text, then the highlight with the selected text drawn
// again on top.
void SourceView::paintRow(QPainter& painter, const Row& row, int top, qreal left,
                          qreal right) {
  const Measured& m = measured(row.block);
  const QStringView text = QStringView(m.text).first(row.end);
  // The places kept let the walk begin near the left edge of the view.
  RowPlace start{row.start, 0};
  for (const RowPlace& p : m.places)
    if (p.index >= row.start && p.x <= left) start = p;
  std::vector<RowPiece> pieces;
  visiblePieces(text, left, right, charWidths(), pieces, start, true);
  if (!pieces.empty()) measuredByPaint_ += pieces.back().start + pieces.back().length - start.index;

  const int x0 = kMargin - horizontalScrollBar()->value();
  const int ascent = fontMetrics().ascent();
  const QList<QTextLayout::FormatRange> formats = row.block.layout()->formats();
  const QColor text0 = palette().color(QPalette::Text);
  // Each piece in its colours: the runs of the block's formats over it.
  const auto drawPieces = [&](const QColor* only) {
    for (const RowPiece& piece : pieces) {
      qsizetype at = piece.start;
      const qsizetype end = piece.start + piece.length;
      qreal x = piece.x;
      while (at < end) {
        qsizetype next = end;
        const QTextCharFormat* format = nullptr;
        for (const QTextLayout::FormatRange& f : formats) {
          if (f.start <= at && at < f.start + f.length) {
            format = &f.format;
            next = std::min<qsizetype>(next, f.start + f.length);
          } else if (f.start > at) {
            next = std::min<qsizetype>(next, f.start);
          }
        }
        const QString part = text.mid(at, next - at).toString();
        const bool underline = format && format->fontUnderline();
        painter.setPen(only ? *only
                            : (format && format->hasProperty(QTextFormat::ForegroundBrush)
                                   ? format->foreground().color()
                                   : text0));
        // The shaped pieces are kept in the plain font, so underlined text is drawn directly.
        // drawText takes the baseline, hence the ascent, while drawStaticText takes the top.
        if (underline) {
          QFont f = font();
          f.setUnderline(true);
          painter.setFont(f);
          painter.drawText(QPointF(x0 + x, top + ascent), part);
          painter.setFont(font());
        } else {
          painter.drawStaticText(QPointF(x0 + x, top), shaped(part));
        }
        // Advances by the same widths that xOf uses, so the text stays in line with the caret and
        // the highlights.
        x = xAt(text, next, charWidths(), {at, x});
        at = next;
      }
    }
  };
  const int blockStart = row.block.position();
  const int rowStart = blockStart + static_cast<int>(row.start);
  const int rowEnd = blockStart + static_cast<int>(row.end);
  // The part of [from, to) on this row, in the viewport; empty when none is.
  const auto areaOf = [&](int from, int to) {
    if (from == to || to <= rowStart || from > rowEnd) return QRectF();
    const qreal l = xOf(row, std::max(from, rowStart) - blockStart);
    qreal r = xOf(row, std::min(to, rowEnd) - blockStart);
    // A line break inside shows as a blank's width after the line.
    if (row.last && to > rowEnd) r += charWidths().of(u' ');
    return QRectF(x0 + l, top, std::max<qreal>(0, r - l), rowHeight());
  };
  for (const QTextEdit::ExtraSelection& extra : extraSelections_) {
    const QRectF area = areaOf(extra.cursor.selectionStart(), extra.cursor.selectionEnd());
    if (!area.isEmpty() && extra.format.hasProperty(QTextFormat::BackgroundBrush))
      painter.fillRect(area, extra.format.background());
  }
  drawPieces(nullptr);

  // The selected part, over its highlight.
  const QRectF area = areaOf(caret_.selectionStart(), caret_.selectionEnd());
  if (area.isEmpty()) return;
  painter.fillRect(area, palette().highlight());
  // The clip cuts a piece that is selected in part, so the selected colour ends at the selection's
  // edge. It is restored because the same painter draws the rows that follow.
  painter.save();
  painter.setClipRect(area);
  const QColor selected = palette().color(QPalette::HighlightedText);
  drawPieces(&selected);
  painter.restore();
}

// Kept by text alone, so a change of font must clear them, as changeEvent does. The reference is
// for immediate use: a later call may clear or rearrange what is kept.
const QStaticText& SourceView::shaped(const QString& text) const {
  auto found = shaped_.find(text);
  if (found != shaped_.end()) return *found;
  // The pieces of a screen or two: the rows scrolled to and back come from here, and so
  // does every row but the edited one after a key.
  if (shaped_.size() > kShapedKept) shaped_.clear();
  QStaticText shaped(text);
  // QStaticText guesses the format by default, and source text holding tags could be taken for
  // rich text.
  shaped.setTextFormat(Qt::PlainText);
  shaped.prepare(QTransform(), font());
  return *shaped_.insert(text, shaped);
}

void SourceView::paintEvent(QPaintEvent*) {
  // Lines measured for earlier screens are let go between paints, never while one is used.
  if (measured_.size() > kMeasuredKept) measured_.clear();
  QPainter painter(viewport());
  painter.setFont(font());
  measuredByPaint_ = 0;
  // Negative when not scrolled, which counts the margin in as part of what is shown.
  const qreal left = horizontalScrollBar()->value() - kMargin;
  const qreal right = left + viewport()->width();
  const int first = firstVisibleRow();
  const int rows = document_.lineCount();
  // One row more than fits whole: the one cut at the bottom.
  const int end = std::min(rows, first + viewport()->height() / rowHeight() + 1);
  for (int i = first; i < end; ++i) paintRow(painter, rowAt(i), rowTop(i), left, right);
  if (hasFocus() && caretShown_) {
    const QRect caret = cursorRect();
    painter.fillRect(caret, palette().color(QPalette::Text));
  }
  // Done after the rows are drawn, since a new range may move the view while they are placed by
  // the old value. The flag is lowered first, so that one growth leads to one update.
  if (std::exchange(widthGrew_, false)) updateScrollBars();
}

// Unwrapped rows do not depend on the width, and a change of height alone breaks no row
// differently, so both cases need new ranges and nothing more.
void SourceView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (wrap_ && viewport()->width() != wrappedTo_) {
    // The rows are counted again for the new width; the caret's stays in sight.
    remeasureAll();
    ensureCursorVisible();
  } else {
    updateScrollBars();
  }
}

void SourceView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    // Widths and shaped pieces both belong to the old font and must be gone before the lines are
    // measured again.
    widths_.reset();
    shaped_.clear();
    remeasureAll();
  }
}

// Commands and caret moves are asked about before the modifiers, since many of them use Ctrl. A
// combination such as Ctrl+S gets past both, is turned away by the modifier test and remains free
// for the window.
bool SourceView::handlesKey(const QKeyEvent& key) const {
  constexpr QKeySequence::StandardKey kCommands[] = {
      QKeySequence::Copy, QKeySequence::Cut,  QKeySequence::Paste,
      QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll};
  for (QKeySequence::StandardKey command : kCommands)
    if (key.matches(command)) return true;
  if (caretMoveOf(key)) return true;
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  switch (key.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
      return true;
    default:
      return !key.text().isEmpty() && key.text().front().isPrint();
  }
}

bool SourceView::event(QEvent* event) {
  // Typing and the editing keys are the view's, not the window's shortcuts.
  if (event->type() == QEvent::ShortcutOverride && handlesKey(*static_cast<QKeyEvent*>(event))) {
    // An accepted ShortcutOverride makes Qt deliver the key as an ordinary key press instead of
    // triggering a shortcut.
    event->accept();
    return true;
  }
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab &&
      !(static_cast<QKeyEvent*>(event)->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    // A tab is typed, not a move of the focus.
    keyPressEvent(static_cast<QKeyEvent*>(event));
    return true;
  }
  return QAbstractScrollArea::event(event);
}

bool SourceView::moveKey(QKeyEvent* event) {
  const std::optional<CaretMove> move = caretMoveOf(*event);
  if (!move) return false;
  moveBy(*move, event->modifiers() & Qt::ShiftModifier);
  return true;
}

void SourceView::moveBy(CaretMove move, bool extend) {
  const Row row = rowOf(caret_);
  const Measured& m = measured(caret_.block());
  const int blockStart = caret_.block().position();
  const qsizetype index = caret_.positionInBlock();
  const int last = document_.characterCount() - 1;
  const auto toRow = [&](int target) {
    if (goalX_ < 0) goalX_ = xOf(row, index);
    const qreal goal = goalX_;
    // positionIn takes a viewport x and adds the scrolling again, so the goal is turned into one
    // first.
    const int viewportX = static_cast<int>(goal) + kMargin - horizontalScrollBar()->value();
    const int rows = std::max(1, document_.lineCount());
    if (target < 0) return moveCaret(0, extend);
    if (target >= rows) return moveCaret(last, extend);
    moveCaret(positionIn(rowAt(target), viewportX), extend, true);
    goalX_ = goal;
  };
  // Without Shift, Left and Right first drop the selection at its edge.
  if (!extend && caret_.hasSelection() && (move == CaretMove::Left || move == CaretMove::Right)) {
    moveCaret(move == CaretMove::Left ? caret_.selectionStart() : caret_.selectionEnd(), false);
    return;
  }
  const int here = documentRowOf(caret_);
  // A step along the line; from its start or end, over the line break to the next line.
  const auto back = [&](qsizetype (*step)(QStringView, qsizetype)) {
    moveCaret(index == 0 ? blockStart - 1 : blockStart + int(step(m.text, index)), extend);
  };
  // At the line's end one more position crosses the break; at the end of the text moveCaret holds
  // it back.
  const auto on = [&](qsizetype (*step)(QStringView, qsizetype)) {
    moveCaret(index == m.text.size() ? blockStart + int(index) + 1
                                     : blockStart + int(step(m.text, index)),
              extend);
  };
  switch (move) {
    case CaretMove::Left:
      back(characterLeftOf);
      break;
    case CaretMove::Right:
      on(characterRightOf);
      break;
    case CaretMove::WordLeft:
      back(wordLeftOf);
      break;
    case CaretMove::WordRight:
      on(wordRightOf);
      break;
    case CaretMove::Up:
      toRow(here - 1);
      break;
    case CaretMove::Down:
      toRow(here + 1);
      break;
    case CaretMove::PageUp:
      // The view moves a page along with the caret, so the caret keeps its height on screen where
      // there is room. The target is held within the rows, so paging at an end reaches the first
      // or last row in the goal column.
      verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
      toRow(std::max(0, here - visibleRows()));
      break;
    case CaretMove::PageDown:
      verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
      toRow(std::min(std::max(1, document_.lineCount()) - 1, here + visibleRows()));
      break;
    // Start and end of the row, which in a wrapped line need not be those of the whole line.
    case CaretMove::RowStart:
      moveCaret(blockStart + int(row.start), extend);
      break;
    case CaretMove::RowEnd:
      moveCaret(blockStart + int(caretEnd(row)), extend);
      break;
    case CaretMove::TextStart:
      moveCaret(0, extend);
      break;
    case CaretMove::TextEnd:
      moveCaret(last, extend);
      break;
  }
}

bool SourceView::editKey(QKeyEvent* event) {
  const auto command = [](auto&& run) {
    run();
    return true;
  };
  if (event->matches(QKeySequence::Copy)) return command([this] { copy(); });
  if (event->matches(QKeySequence::SelectAll)) return command([this] { selectAll(); });
  // Copying and selecting work in a read-only view. The keys below are reported as not handled,
  // and keyPressEvent passes them to the base class.
  if (readOnly_) return false;
  if (event->matches(QKeySequence::Undo)) return command([this] { undo(); });
  if (event->matches(QKeySequence::Redo)) return command([this] { redo(); });
  if (event->matches(QKeySequence::Cut)) return command([this] { cut(); });
  if (event->matches(QKeySequence::Paste)) return command([this] { paste(); });
  // Asked before the switch, which looks at the key without its modifiers and would take
  // Ctrl+Backspace for a plain Backspace.
  const bool toWordStart = event->matches(QKeySequence::DeleteStartOfWord);
  if (toWordStart || event->matches(QKeySequence::DeleteEndOfWord)) {
    if (!caret_.hasSelection()) {
      const Measured& m = measured(caret_.block());
      const qsizetype index = caret_.positionInBlock();
      const int blockStart = caret_.block().position();
      placeCaret(blockStart + int(toWordStart ? wordLeftOf(m.text, index) : wordRightOf(m.text, index)),
                 QTextCursor::KeepAnchor);
    }
    editAtCaret(EditKind::Other, [this] { caret_.removeSelectedText(); });
    return true;
  }
  switch (event->key()) {
    case Qt::Key_Backspace:
      editAtCaret(EditKind::Deleting, [this] {
        if (caret_.hasSelection())
          caret_.removeSelectedText();
        else
          caret_.deletePreviousChar();
      });
      return true;
    case Qt::Key_Delete:
      if (!caret_.hasSelection()) {
        // One character: a surrogate pair whole, a line break joining the lines.
        const Measured& m = measured(caret_.block());
        const qsizetype index = caret_.positionInBlock();
        // At the line's end, index + 1 is the start of the next line, so the break itself is
        // removed.
        const int to = caret_.block().position() +
                       int(index < m.text.size() ? characterRightOf(m.text, index) : index + 1);
        // At the end of the text there is nothing to delete, but the key still counts as handled.
        if (to > document_.characterCount() - 1) return true;
        // The character is selected inside the edit and not before it: editAtCaret does not join
        // an edit that starts with a selection, and a held Delete would fall into single undo
        // steps.
        editAtCaret(EditKind::Deleting, [&] {
          const int at = caret_.position();
          caret_.setPosition(to, QTextCursor::KeepAnchor);
          caret_.removeSelectedText();
          caret_.setPosition(at);
        });
        return true;
      }
      editAtCaret(EditKind::Other, [this] { caret_.removeSelectedText(); });
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Of kind Other, so each line break is an undo step of its own and ends the typing before
      // it.
      editAtCaret(EditKind::Other, [this] { caret_.insertBlock(); });
      return true;
    case Qt::Key_Tab:
      editAtCaret(EditKind::Typing, [this] { caret_.insertText(QStringLiteral("\t")); });
      return true;
    default:
      break;
  }
  const QString text = event->text();
  // Keys such as Escape carry a control character as their text, which must not get into the
  // document.
  if (!text.isEmpty() && text.front().isPrint() &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    editAtCaret(EditKind::Typing, [&] { caret_.insertText(text); });
    return true;
  }
  return false;
}

void SourceView::keyPressEvent(QKeyEvent* event) {
  if (moveKey(event) || editKey(event)) return event->accept();
  QAbstractScrollArea::keyPressEvent(event);
}

// An event without committed text changes nothing. What is committed counts as typing and joins
// the undo step of the keys before it.
void SourceView::inputMethodEvent(QInputMethodEvent* event) {
  if (!event->commitString().isEmpty())
    editAtCaret(EditKind::Typing, [&] { caret_.insertText(event->commitString()); });
  event->accept();
}

QVariant SourceView::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImEnabled:
      return true;
    case Qt::ImCursorRectangle:
      return cursorRect();
    case Qt::ImFont:
      return font();
    case Qt::ImCursorPosition:
      // Caret and anchor are counted from the start of the caret's block, since the surrounding
      // text handed out below is that block's text.
      return caret_.positionInBlock();
    case Qt::ImAnchorPosition:
      return caret_.anchor() - caret_.block().position();
    case Qt::ImSurroundingText:
      return caret_.block().text();
    case Qt::ImCurrentSelection:
      return caret_.selectedText();
    default:
      return QAbstractScrollArea::inputMethodQuery(query);
  }
}

void SourceView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton && !readOnly_ &&
      QGuiApplication::clipboard()->supportsSelection()) {
    // The system's selection goes in where the middle button points.
    const QString text = QGuiApplication::clipboard()->text(QClipboard::Selection);
    if (text.isEmpty()) return;
    // Placing the caret drops the selection, so the text is put in at the point and does not
    // replace what was selected.
    placeCaret(positionAt(event->position().toPoint()), QTextCursor::MoveAnchor);
    editAtCaret(EditKind::Other, [&] { caret_.insertText(text); });
    return;
  }
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  moveCaret(positionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void SourceView::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return QAbstractScrollArea::mouseMoveEvent(event);
  // Dragging above or below the view scrolls it, a row per move.
  const QPoint at = event->position().toPoint();
  const int rows = std::max(1, document_.lineCount());
  // One row beyond either edge is allowed, and moveCaret then scrolls it into view; a pointer far
  // outside does not make the view jump.
  const int row = std::clamp(rowAtY(at.y()), std::max(0, firstVisibleRow() - 1),
                             std::min(rows - 1, firstVisibleRow() + visibleRows()));
  moveCaret(positionIn(rowAt(row), at.x()), true);
}

void SourceView::mouseReleaseEvent(QMouseEvent* event) {
  event->setAccepted(event->button() == Qt::LeftButton);
  // What the mouse selected is the system's selection, for a middle click to paste.
  if (event->button() == Qt::LeftButton && caret_.hasSelection() &&
      QGuiApplication::clipboard()->supportsSelection())
    QGuiApplication::clipboard()->setText(withPlainBreaks(caret_.selectedText()),
                                          QClipboard::Selection);
}

void SourceView::dragEnterEvent(QDragEnterEvent* event) {
  if (!readOnly_ && event->mimeData()->hasText()) event->acceptProposedAction();
}

void SourceView::dragMoveEvent(QDragMoveEvent* event) {
  if (!readOnly_ && event->mimeData()->hasText()) event->acceptProposedAction();
}

// Text dropped goes in where it was let go.
void SourceView::dropEvent(QDropEvent* event) {
  if (readOnly_ || !event->mimeData()->hasText()) return;
  event->acceptProposedAction();
  const QString text = event->mimeData()->text();
  placeCaret(positionAt(event->position().toPoint()), QTextCursor::MoveAnchor);
  editAtCaret(EditKind::Other, [&] { caret_.insertText(text); });
  setFocus(Qt::MouseFocusReason);
}

// A word, or the one character clicked when it is not in a word.
void SourceView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseDoubleClickEvent(event);
  // A separate cursor finds the place, so caret_ moves when both ends of the word are known.
  QTextCursor at = cursorForPosition(event->position().toPoint());
  const QString text = measured(at.block()).text;
  qsizetype start = at.positionInBlock(), end = start;
  while (start > 0 && isWordCharacter(text[start - 1])) --start;
  while (end < text.size() && isWordCharacter(text[end])) ++end;
  if (start == end) end = characterRightOf(text, end);
  const int blockStart = at.block().position();
  // Anchor at the start and position at the end, both placed quietly, so the selection is reported
  // once by caretChanged.
  placeCaret(blockStart + int(start), QTextCursor::MoveAnchor);
  placeCaret(blockStart + int(end), QTextCursor::KeepAnchor);
  goalX_ = -1;
  caretChanged();
}

void SourceView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  restartBlink();
  viewport()->update();
}

void SourceView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  // Without focus paintEvent leaves the caret out, so there is nothing left to blink.
  blink_.stop();
  viewport()->update();
}

// Vertical values are rows, so the base class's shift of the viewport by that many pixels would be
// wrong; everything is repainted and receivers are told the distance in pixels. The last caret
// rectangle was in the coordinates before the scroll and is emptied.
void SourceView::scrollContentsBy(int, int dy) {
  lastCaretRect_ = {};
  viewport()->update();
  emit updateRequest(viewport()->rect(), dy * rowHeight());
}

// update() only asks for a paint, so several calls during one edit end in a single one.
void SourceView::repaintAll() {
  viewport()->update();
  emit updateRequest(viewport()->rect(), 0);
}

}  // namespace tagloom
