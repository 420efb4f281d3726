/*
 * Shows a long text as rows, holding one string and, in starts_, the offset where each row begins.
 * New text, a switch of word wrap, a change of font, or a new width while wrapping goes through
 * layOut, which finds the rows again and then sets the scroll ranges. Keys and mouse events are
 * turned into offsets in the text and end in moveCaret, which clamps the offset, scrolls to it and
 * asks for a repaint. The vertical scroll bar counts rows, the horizontal one pixels. Painting
 * reads the same rows and may raise widest_, the greatest width found so far, which sets the
 * horizontal range.
 */
#include "analysis/line_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>

#include "base/caret_keys.h"
#include "base/row_layout.h"

namespace tagloom {
namespace {

// Lines measured when the text is set: enough that the widest of a listing is nearly
// always among them, few enough to cost milliseconds even when each is as long as an
// entry may be.
constexpr std::size_t kMeasured = 64;

}  // namespace

bool claimEditKeys(QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (!key->matches(QKeySequence::Copy) && !key->matches(QKeySequence::SelectAll)) return false;
  // Qt delivers a keystroke whose override was accepted as an ordinary key press, instead of
  // triggering a shortcut bound to it.
  event->accept();
  return true;
}

LineView::LineView(QWidget* parent) : QAbstractScrollArea(parent) {
  // With the bar always there, the viewport's width does not depend on the number of rows, so
  // wrapping cannot change the width it wraps to.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setCursor(Qt::IBeamCursor);
  updateScrollBars();
}

// Defined here because the header only declares CharWidths, and unique_ptr needs the complete type
// to delete it.
LineView::~LineView() = default;

void LineView::setWordWrap(bool on) {
  if (on == wrap_) return;
  wrap_ = on;
  setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
  horizontalScrollBar()->setValue(0);
  layOut();
}

void LineView::setPlainText(QString text) {
  text_ = std::move(text);
  anchor_ = caret_ = 0;
  goalX_ = -1;
  // The old offsets mean nothing in the new text. With none left, layOut finds no top row to keep.
  starts_.clear();
  layOut();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
}

// Takes the row before the first one that starts beyond the position. With starts 0, 4 and 9,
// position 3 is in row 0, 4 in row 1 and 12 in row 2, so a place where a line was wrapped belongs
// to the later row. Gives -1 when there are no rows.
int LineView::rowOf(qsizetype position) const {
  return static_cast<int>(std::upper_bound(starts_.begin(), starts_.end(), position) -
                          starts_.begin()) -
         1;
}

void LineView::layOut() {
  // Remembered as an offset in the text, since the same row number may show other text once the
  // rows are found again.
  const qsizetype top =
      lineCount() > 0 ? starts_[static_cast<std::size_t>(firstVisibleLine())] : -1;
  goalX_ = -1;
  if (wrap_)
    wrapLines();
  else
    splitLines();
  // Has to come before the top row is restored: setValue clamps to the range, which until now is
  // that of the old rows.
  updateScrollBars();
  if (top >= 0) verticalScrollBar()->setValue(rowOf(top));
  viewport()->update();
}

void LineView::wrapLines() {
  longest_.clear();
  widest_ = 0;
  // Noted even when the view is too narrow to wrap, so that resizeEvent can tell whether the width
  // has changed since.
  wrappedWidth_ = viewport()->width();
  // A view with no room at all (a collapsed pane) keeps a row per line, not one per
  // character.
  if (wrappedWidth_ <= 2 * kMargin) return splitLines();
  wrapRows(text_, std::max(1, wrappedWidth_ - 2 * kMargin), charWidths(), starts_);
}

void LineView::splitLines() {
  starts_.clear();
  longest_.clear();
  if (!text_.isEmpty()) {
    // The longest lines by characters, kept in a small heap ordered shortest first.
    using Entry = std::pair<qsizetype, int>;  // length, line
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> longest;
    const QStringView all(text_);
    // A break at the very end still opens a last, empty row: "a\nb\n" gives the starts 0, 2 and 4.
    for (qsizetype start = 0;;) {
      const int index = static_cast<int>(starts_.size());
      starts_.push_back(start);
      const qsizetype end = all.indexOf(u'\n', start);
      const qsizetype length = (end < 0 ? all.size() : end) - start;
      // The top is the shortest line kept. Once the heap is full, a line gets in only when longer
      // than that one, which then drops out: if the shortest kept has 10 characters, another of 10
      // is passed over and one of 11 replaces it.
      if (longest.size() < kMeasured || length > longest.top().first) {
        longest.emplace(length, index);
        if (longest.size() > kMeasured) longest.pop();
      }
      if (end < 0) break;
      start = end + 1;
    }
    for (; !longest.empty(); longest.pop()) longest_.push_back(longest.top().second);
  }
  // Also run for an empty text, where it sets widest_ back to 0.
  measureLongest();
}

// The index must be that of an existing row; it is not checked. The result points into text_, so
// it must not be used after the text is replaced.
QStringView LineView::line(int index) const {
  const std::size_t i = static_cast<std::size_t>(index);
  qsizetype end = text_.size();
  if (i + 1 < starts_.size()) {
    // A row wrapped inside a line ends where the next begins; otherwise before the break.
    end = starts_[i + 1];
    // In "ab\ncd" row 1 starts at 3 and text_[2] is the break, so row 0 ends at 2 and reads "ab".
    if (text_[end - 1] == u'\n') --end;
  }
  return QStringView(text_).mid(starts_[i], end - starts_[i]);
}

void LineView::setSelection(qsizetype anchor, qsizetype caret) {
  // Set first, because moveCaret with extend on leaves the anchor as it finds it.
  anchor_ = std::clamp<qsizetype>(anchor, 0, text_.size());
  moveCaret(caret, true);
}

QString LineView::selectedText() const {
  return text_.mid(selectionStart(), selectionEnd() - selectionStart());
}

void LineView::selectAll() { setSelection(0, text_.size()); }

void LineView::copy() const {
  if (hasSelection()) QGuiApplication::clipboard()->setText(selectedText());
}

int LineView::firstVisibleLine() const { return verticalScrollBar()->value(); }

// At least 1, as visibleLines and lineAt divide by it.
int LineView::lineHeight() const { return std::max(1, fontMetrics().lineSpacing()); }

int LineView::visibleLines() const { return std::max(1, viewport()->height() / lineHeight()); }

int LineView::lineAt(int y) const {
  if (lineCount() == 0) return -1;
  // Division rounds toward zero, which would put points just above the view in its first row, so
  // negative values are rounded down by hand. With rows 16 high, y of -1 and -16 give -1, -17
  // gives -2, and 15 gives 0.
  const int offset = y < 0 ? -1 - (-1 - y) / lineHeight() : y / lineHeight();
  return std::clamp(firstVisibleLine() + offset, 0, lineCount() - 1);
}

CharWidths& LineView::charWidths() {
  if (!widths_) widths_ = std::make_unique<CharWidths>(font());
  return *widths_;
}

void LineView::measureLongest() {
  widest_ = 0;
  // Rounded up to whole pixels, so that the end of a row is not left outside the range: 120.2
  // counts as 121.
  for (int index : longest_)
    widest_ = std::max(widest_, static_cast<int>(std::ceil(rowWidth(line(index), charWidths()))));
}

void LineView::updateScrollBars() {
  QScrollBar* v = verticalScrollBar();
  // At the maximum the last row stands whole at the bottom: 100 rows with 30 fitting give 0 to 70.
  // When all rows fit, the range is 0 to 0.
  v->setRange(0, std::max(0, lineCount() - visibleLines()));
  v->setPageStep(visibleLines());
  v->setSingleStep(1);
  QScrollBar* h = horizontalScrollBar();
  // With word wrap on, contentWidth is the viewport's width, so this range is empty.
  h->setRange(0, std::max(0, contentWidth() - viewport()->width()));
  h->setPageStep(viewport()->width());
  h->setSingleStep(std::max(1, 2 * fontMetrics().averageCharWidth()));
}

qsizetype LineView::caretEnd(int row) const {
  const QStringView shown = line(row);
  const qsizetype end = starts_[static_cast<std::size_t>(row)] + shown.size();
  // A row that ends exactly where the next begins has no line break between them. That offset
  // already belongs to the next row, so the caret must stop one earlier: "aaa bbb" wrapped at 4
  // gives 3 for row 0.
  const bool wrapped = row + 1 < lineCount() && end == starts_[static_cast<std::size_t>(row) + 1];
  return wrapped ? end - 1 : end;
}

qreal LineView::xOf(int row, qsizetype position) {
  return xAt(line(row), position - starts_[static_cast<std::size_t>(row)], charWidths());
}

qsizetype LineView::positionAt(int row, int viewportX) {
  // From viewport pixels to pixels from the row's start, the reverse of the shift paintEvent
  // applies: a click at 50 with the bar at 100 is at 146 in the row.
  const qreal x = viewportX + horizontalScrollBar()->value() - kMargin;
  const qsizetype at = starts_[static_cast<std::size_t>(row)] + indexAt(line(row), x, charWidths());
  // A click beyond a wrapped row would otherwise give the start of the next row, and the caret
  // would show up there.
  return std::min(at, caretEnd(row));
}

qsizetype LineView::positionAt(QPoint viewportPoint) {
  const int row = lineAt(viewportPoint.y());
  return row < 0 ? 0 : positionAt(row, viewportPoint.x());
}

void LineView::moveCaret(qsizetype position, bool extend) {
  // goalX_ is left alone here; the callers decide whether a move keeps the column aimed at.
  caret_ = std::clamp<qsizetype>(position, 0, text_.size());
  if (!extend) anchor_ = caret_;
  scrollToCaret();
  viewport()->update();
}

void LineView::scrollToCaret() {
  // Without rows, rowOf would give -1, which is no index.
  if (lineCount() == 0) return;
  const int row = rowOf(caret_);
  scrollToLine(row);
  if (wrap_) return;
  // The caret's row may be wider than any measured yet.
  const int x = static_cast<int>(std::ceil(xOf(row, caret_)));
  if (x > widest_) {
    // The range must grow before the bar is moved below, or setValue would stop at the old
    // maximum.
    widest_ = x;
    updateScrollBars();
  }
  QScrollBar* h = horizontalScrollBar();
  // The caret is drawn at kMargin + x - value, so it is in sight while x lies between value and
  // value + room. In a viewport 308 wide room is 300; with the bar at 0 and x at 350 the bar goes
  // to 50.
  const int room = viewport()->width() - 2 * kMargin;
  if (x < h->value())
    h->setValue(x);
  else if (x > h->value() + room)
    h->setValue(x - room);
}

// Scrolls no further than needed: a row above becomes the first, a row below the last whole one.
// With 30 rows fitting and row 0 on top, row 30 moves the top to 1.
void LineView::scrollToLine(int index) {
  if (index < firstVisibleLine())
    verticalScrollBar()->setValue(index);
  else if (index >= firstVisibleLine() + visibleLines())
    verticalScrollBar()->setValue(index - visibleLines() + 1);
}

// Where the row's selected characters stand, in the viewport; a selected line break shows
// as a blank's width after the row. Empty when none are.
QRectF LineView::selectionArea(int row, int x, int top) {
  const qsizetype start = starts_[static_cast<std::size_t>(row)];
  const qsizetype end = start + line(row).size();
  // A selection that starts exactly at the row's end still counts, because it may hold the line
  // break. If there is no break, the area has no width and paintEvent skips it.
  if (!hasSelection() || selectionEnd() <= start || selectionStart() > end) return {};
  const qreal left = xOf(row, std::max(selectionStart(), start));
  qreal right = xOf(row, std::min(selectionEnd(), end));
  if (selectionEnd() > end && end < text_.size() && text_[end] == u'\n')
    right += charWidths().of(u' ');
  return QRectF(x + left, top, std::max<qreal>(0, right - left), lineHeight());
}

void LineView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.setFont(font());
  const int height = lineHeight();
  const int ascent = fontMetrics().ascent();
  // Where the rows start, and the part of them in sight, both from the viewport's left.
  const int x = kMargin - horizontalScrollBar()->value();
  // With the bar at 100, x is -96, so the part of each row in sight begins 96 pixels from the
  // row's start.
  const qreal left = -x, right = left + viewport()->width();
  const int first = firstVisibleLine();
  // One row more than fits whole: the one cut at the bottom.
  const int end = std::min(lineCount(), first + viewport()->height() / height + 1);
  std::vector<RowPiece> pieces;
  int widest = widest_;
  for (int i = first; i < end; ++i) {
    const int top = (i - first) * height;
    // Only what is in sight is laid out: a row may hold tens of thousands of characters.
    const QStringView row = line(i);
    const qreal width = visiblePieces(row, left, right, charWidths(), pieces);
    // Shared by the plain and the highlighted pass, so that the characters of both fall on the
    // same pixels.
    const auto drawPieces = [&] {
      for (const RowPiece& piece : pieces)
        painter.drawText(QPointF(x + piece.x, top + ascent),
                         row.mid(piece.start, piece.length).toString());
    };
    painter.setPen(palette().color(QPalette::Text));
    drawPieces();
    // The selected part again, over its highlight and clipped to it.
    if (const QRectF area = selectionArea(i, x, top); !area.isEmpty()) {
      painter.fillRect(area, palette().highlight());
      // Without this the clip would stay on and cut off the rows painted after this one.
      painter.save();
      painter.setClipRect(area);
      painter.setPen(palette().color(QPalette::HighlightedText));
      drawPieces();
      painter.restore();
    }
    widest = std::max(widest, static_cast<int>(std::ceil(width)));
  }
  if (hasFocus() && lineCount() > 0) {
    const int row = rowOf(caret_);
    // The caret's row may be out of sight, as the scroll bars move the view without moving the
    // caret.
    if (row >= first && row < end) {
      const qreal caretX = x + xOf(row, caret_);
      painter.setPen(palette().color(QPalette::Text));
      painter.drawLine(QPointF(caretX, (row - first) * height),
                       QPointF(caretX, (row - first + 1) * height - 1));
    }
  }
  // A row wider than any known so far extends the horizontal range. The width never shrinks here,
  // so the bar does not jump as wide rows leave the view.
  if (widest > widest_ && !wrap_) {
    widest_ = widest;
    updateScrollBars();
  }
}

void LineView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // A change of height alone leaves the rows as they are and alters just how many fit.
  if (wrap_ && viewport()->width() != wrappedWidth_)
    layOut();
  else
    updateScrollBars();
}

void LineView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    // Dropped before layOut, which would otherwise measure with the old font's widths.
    widths_.reset();
    layOut();
  }
}

bool LineView::event(QEvent* event) {
  // Then the keys reach keyPressEvent, which copies and selects the view's own rows.
  return claimEditKeys(event) || QAbstractScrollArea::event(event);
}

void LineView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) return copy();
  if (event->matches(QKeySequence::SelectAll)) return selectAll();
  const std::optional<CaretMove> move = caretMoveOf(*event);
  if (!move) return QAbstractScrollArea::keyPressEvent(event);
  // With no rows there is no row for the moves below to start from.
  if (lineCount() == 0) return;
  const bool extend = event->modifiers() & Qt::ShiftModifier;
  const int row = rowOf(caret_);
  const auto toRow = [&](int target) {
    // The column is taken at the first vertical move and kept. Starting at 200, Down through a row
    // 50 wide and Down again aims at 200, not 50.
    if (goalX_ < 0) goalX_ = xOf(row, caret_);
    target = std::clamp(target, 0, lineCount() - 1);
    // positionAt expects viewport pixels and takes the margin and scrolling out again.
    const int x = static_cast<int>(goalX_) + kMargin - horizontalScrollBar()->value();
    const qreal goal = goalX_;
    moveCaret(positionAt(target, x), extend);
    goalX_ = goal;
  };
  const auto to = [&](qsizetype position) {
    goalX_ = -1;
    moveCaret(position, extend);
  };
  switch (*move) {
    // Sideways moves start from the caret, not from the near edge of a selection; without Shift
    // the anchor follows and the selection closes.
    case CaretMove::Left:
      return to(characterLeftOf(text_, caret_));
    case CaretMove::Right:
      return to(characterRightOf(text_, caret_));
    case CaretMove::WordLeft:
      return to(wordLeftOf(text_, caret_));
    case CaretMove::WordRight:
      return to(wordRightOf(text_, caret_));
    case CaretMove::Up:
      return toRow(row - 1);
    case CaretMove::Down:
      return toRow(row + 1);
    case CaretMove::PageUp:
      // The view moves by a page before the caret does, which keeps the caret at its height in the
      // view: with 30 rows fitting, top row 40 and caret row 45 become 10 and 15. Near the start
      // the bar stops at 0 and toRow clamps the target.
      verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
      return toRow(row - visibleLines());
    case CaretMove::PageDown:
      verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
      return toRow(row + visibleLines());
    case CaretMove::RowStart:
      return to(starts_[static_cast<std::size_t>(row)]);
    case CaretMove::RowEnd:
      return to(caretEnd(row));
    case CaretMove::TextStart:
      return to(0);
    case CaretMove::TextEnd:
      return to(text_.size());
  }
}

void LineView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || lineCount() == 0)
    return QAbstractScrollArea::mousePressEvent(event);
  // The next move up or down takes its column from the place clicked.
  goalX_ = -1;
  moveCaret(positionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void LineView::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || lineCount() == 0)
    return QAbstractScrollArea::mouseMoveEvent(event);
  // Dragging above or below the view scrolls it, a row per move.
  const QPoint at = event->position().toPoint();
  const int first = firstVisibleLine();
  // However far the pointer is, the row is at most one outside those in sight: with row 10 on top
  // and 30 fitting, it lies between 9 and 40, and row 40 moves the top to 11.
  const int row = std::clamp(lineAt(at.y()), std::max(0, first - 1),
                             std::min(lineCount() - 1, first + visibleLines()));
  moveCaret(positionAt(row, at.x()), true);
}

void LineView::mouseReleaseEvent(QMouseEvent* event) {
  // Qt passes an ignored mouse event on to the parent widget, so releases of other buttons go
  // there.
  event->setAccepted(event->button() == Qt::LeftButton);
}

// A word, or the one character clicked when it is not in a word.
void LineView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || lineCount() == 0)
    return QAbstractScrollArea::mouseDoubleClickEvent(event);
  const int row = lineAt(event->position().toPoint().y());
  const qsizetype rowStart = starts_[static_cast<std::size_t>(row)];
  const qsizetype rowEnd = rowStart + line(row).size();
  const qreal x = event->position().x() + horizontalScrollBar()->value() - kMargin;
  // The character under the pointer, not the nearest place between two.
  qsizetype at = rowStart;
  // Adds up widths until the right edge passes x: with characters 8 wide and x at 19 the edges are
  // 8, 16 and 24, so the third is taken. A click in the left margin takes the first.
  for (qreal left = 0; at < rowEnd;) {
    qsizetype length = 0;
    left += charWidths().at(line(row), at - rowStart, left, length);
    if (x < left) break;
    at += length;
  }
  // Beyond the last character, or in an empty row, there is nothing to select, so just the caret
  // is placed.
  if (at >= rowEnd) return moveCaret(caretEnd(row), false);
  qsizetype start = at, end = at + 1;
  // The search stays within the row, so of a word broken by wrapping just the part in this row is
  // selected.
  if (isWordCharacter(text_[at])) {
    while (start > rowStart && isWordCharacter(text_[start - 1])) --start;
    while (end < rowEnd && isWordCharacter(text_[end])) ++end;
  }
  goalX_ = -1;
  setSelection(start, end);
}

void LineView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();  // the caret
}

void LineView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

// paintEvent places the rows from the scroll bars' values, so a repaint is all that scrolling
// needs.
void LineView::scrollContentsBy(int, int) { viewport()->update(); }

}  // namespace tagloom
