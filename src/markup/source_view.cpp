#include "markup/source_view.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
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

#include "base/caret_keys.h"
#include "base/row_layout.h"
#include "markup/text_stretch.h"

namespace tagloom {
namespace {

// The document's layout while the view shows it: it lays nothing out (the view measures
// and paints what it shows itself), so an edit costs the document no layout of its lines.
class UnlaidLayout : public QAbstractTextDocumentLayout {
 public:
  using QAbstractTextDocumentLayout::QAbstractTextDocumentLayout;
  void draw(QPainter*, const PaintContext&) override {}
  int hitTest(const QPointF&, Qt::HitTestAccuracy) const override { return -1; }
  int pageCount() const override { return 1; }
  QSizeF documentSize() const override { return {}; }
  QRectF frameBoundingRect(QTextFrame*) const override { return {}; }
  QRectF blockBoundingRect(const QTextBlock&) const override { return {}; }

 protected:
  void documentChanged(int, int, int) override {}
};

// Blocks measured and kept between edits: the ones on screen and the caret's.
constexpr std::size_t kMeasuredKept = 256;
// How far apart the places kept within a long unwrapped row are, in characters.
constexpr qsizetype kPlaceStride = 4096;
// Pieces of text shaped for painting and kept.
constexpr qsizetype kShapedKept = 4096;

// The place kept nearest before `index` in the row, or the row's start.
RowPlace placeBefore(const std::vector<RowPlace>& places, qsizetype index,
                            qsizetype rowStart) {
  const auto after = std::upper_bound(places.begin(), places.end(), index,
                                      [](qsizetype i, const RowPlace& p) { return i < p.index; });
  if (after == places.begin() || (after - 1)->index < rowStart) return {rowStart, 0};
  return *(after - 1);
}

}  // namespace

SourceView::SourceView(QTextDocument& document, QWidget* parent)
    : QAbstractScrollArea(parent), document_(document), caret_(&document) {
  document_.setDocumentLayout(new UnlaidLayout(&document_));
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  connect(&document_, &QTextDocument::contentsChange, this, &SourceView::contentsChanged);
  remeasureAll();
}

SourceView::~SourceView() = default;

CharWidths& SourceView::charWidths() const {
  if (!widths_) widths_ = std::make_unique<CharWidths>(font(), tabStop_);
  return *widths_;
}

int SourceView::rowHeight() const { return std::max(1, fontMetrics().lineSpacing()); }

int SourceView::visibleRows() const { return std::max(1, viewport()->height() / rowHeight()); }

qreal SourceView::wrapWidth() const { return std::max(1, viewport()->width() - 2 * kMargin); }

int SourceView::firstVisibleRow() const { return verticalScrollBar()->value(); }

const SourceView::Measured& SourceView::measured(const QTextBlock& block) const {
  const int number = block.blockNumber();
  for (const Measured& m : measured_)
    if (m.blockNumber == number) return m;
  if (measured_.size() >= kMeasuredKept) measured_.erase(measured_.begin());
  Measured m;
  m.blockNumber = number;
  m.text = block.text();
  if (wrap_) {
    wrapRows(m.text, wrapWidth(), charWidths(), m.starts);
    if (m.starts.empty()) m.starts.push_back(0);
  } else {
    m.starts = {0};
    placeAlong(m, {0, 0});
  }
  countRows(block, m);
  measured_.push_back(std::move(m));
  return measured_.back();
}

void SourceView::countRows(const QTextBlock& block, const Measured& m) const {
  // The document counts the block's rows from now on.
  const int rows = static_cast<int>(m.starts.size());
  if (block.lineCount() != rows) QTextBlock(block).setLineCount(rows);
}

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
    x += charWidths().at(m.text, i, x, length);
  }
  m.width = x;
}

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
  if (found == measured_.end() || at + removed > found->text.size()) return false;
  Measured& m = *found;
  const qsizetype delta = added - removed;
  CharWidths& widths = charWidths();
  // Unwrapped and placed along: where the change starts and where the text after it
  // stood before.
  const bool placed = !wrap_ && !m.places.empty();
  const RowPlace before = placed ? placeBefore(m.places, at, 0) : RowPlace{};
  const RowPlace edit{at, placed ? xAt(m.text, at, widths, before) : 0};
  const qreal oldAfter = placed ? xAt(m.text, at + removed, widths, edit) : 0;

  QString inserted;
  inserted.reserve(added);
  for (int i = 0; i < added; ++i) inserted += document_.characterAt(from + i);
  m.text.replace(at, removed, inserted);
  if (m.text.size() != block.length() - 1) return false;

  if (wrap_) {
    // Rows from the one before the change's (a shorter word may now fit there) until a
    // row starts where an old one did, the text after it the same: the rest are the old
    // ones moved by the change.
    const std::vector<qsizetype> old = std::move(m.starts);
    const std::size_t first = static_cast<std::size_t>(
        std::max<std::ptrdiff_t>(0, std::upper_bound(old.begin(), old.end(), at) - old.begin() - 2));
    m.starts.assign(old.begin(), old.begin() + std::ptrdiff_t(first) + 1);
    auto oldNext = std::upper_bound(old.begin(), old.end(), at + removed);
    for (qsizetype start = old[first];;) {
      const qsizetype next = nextRowStart(m.text, start, wrapWidth(), widths);
      if (next >= m.text.size()) break;
      while (oldNext != old.end() && *oldNext + delta < next) ++oldNext;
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
    const qreal newAfter = xAt(m.text, at + added, widths, edit);
    if (QStringView(m.text).sliced(at + added).contains(u'\t')) {
      placeAlong(m, before);  // tab stops after the change move by more than the change
    } else {
      // Every character after the change moves by as much as the change widened the line.
      const qreal dx = newAfter - oldAfter;
      std::erase_if(m.places, [&](const RowPlace& p) { return p.index > at && p.index <= at + removed; });
      for (RowPlace& p : m.places)
        if (p.index > at) p.index += delta, p.x += dx;
      m.width += dx;
    }
  } else {
    m.width = rowWidth(m.text, widths);
  }
  countRows(block, m);
  if (!wrap_) widest_ = std::max(widest_, m.width);
  return true;
}

void SourceView::remeasure(int from, int length) {
  QTextBlock block = document_.findBlock(from);
  const QTextBlock last = document_.findBlock(from + length);
  for (; block.isValid(); block = block.next()) {
    const Measured& m = measured(block);
    if (!wrap_) widest_ = std::max(widest_, m.width);
    if (block == last) break;
  }
}

void SourceView::remeasureAll() {
  measured_.clear();
  widest_ = 0;
  blockCount_ = document_.blockCount();
  wrappedTo_ = viewport()->width();
  for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
    // One at a time: the kept ones are for the screen.
    const Measured& m = measured(block);
    if (!wrap_) widest_ = std::max(widest_, m.width);
    measured_.clear();
  }
  updateScrollBars();
  viewport()->update();
}

void SourceView::contentsChanged(int from, int removed, int added) {
  // An edit within a line patches what was measured of it; any other measures the lines
  // it touched again.
  if (!patchMeasured(from, removed, added)) {
    measured_.clear();
    remeasure(from, added);
  }
  blockCount_ = document_.blockCount();
  updateScrollBars();
  viewport()->update();
}

SourceView::Row SourceView::rowAt(int documentRow) const {
  const int rows = std::max(1, document_.lineCount());
  const int n = std::clamp(documentRow, 0, rows - 1);
  QTextBlock block = document_.findBlockByLineNumber(n);
  if (!block.isValid()) block = document_.lastBlock();
  const Measured& m = measured(block);
  const int index =
      std::clamp(n - block.firstLineNumber(), 0, static_cast<int>(m.starts.size()) - 1);
  const std::size_t i = static_cast<std::size_t>(index);
  Row row;
  row.block = block;
  row.start = m.starts[i];
  row.last = i + 1 == m.starts.size();
  row.end = row.last ? m.text.size() : m.starts[i + 1];
  row.index = index;
  return row;
}

int SourceView::documentRowOf(const QTextCursor& at) const {
  return at.block().firstLineNumber() + rowOf(at).index;
}

SourceView::Row SourceView::rowOf(const QTextCursor& at) const {
  const QTextBlock block = at.block();
  const Measured& m = measured(block);
  const auto next = std::upper_bound(m.starts.begin(), m.starts.end(), at.positionInBlock());
  return rowAt(block.firstLineNumber() + static_cast<int>(next - m.starts.begin()) - 1);
}

qreal SourceView::xOf(const Row& row, qsizetype index) const {
  const Measured& m = measured(row.block);
  const QStringView text = QStringView(m.text).first(row.end);
  const RowPlace from = placeBefore(m.places, index, row.start);
  // The rows of a wrapped line start at x 0 each.
  return xAt(text, index, charWidths(), {from.index, from.x});
}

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

qsizetype SourceView::caretEnd(const Row& row) const {
  return row.last || row.end == row.start ? row.end : row.end - 1;
}

int SourceView::positionIn(const Row& row, qreal viewportX) const {
  const qreal x = viewportX + horizontalScrollBar()->value() - kMargin;
  return row.block.position() + static_cast<int>(std::min(indexIn(row, x), caretEnd(row)));
}

int SourceView::positionAt(QPoint point) const {
  const int offset = point.y() < 0 ? -1 - (-1 - point.y()) / rowHeight() : point.y() / rowHeight();
  return positionIn(rowAt(firstVisibleRow() + offset), point.x());
}

QTextCursor SourceView::cursorForPosition(QPoint point) const {
  QTextCursor at(&document_);
  at.setPosition(positionAt(point));
  return at;
}

QRect SourceView::cursorRect() const {
  const Row row = rowOf(caret_);
  const int top = (documentRowOf(caret_) - firstVisibleRow()) * rowHeight();
  const qreal x = kMargin - horizontalScrollBar()->value() + xOf(row, caret_.positionInBlock());
  return QRect(static_cast<int>(x), top, 1, rowHeight());
}

void SourceView::setTextCursor(const QTextCursor& caret) {
  caret_ = caret;
  goalX_ = -1;
  caretChanged();
  ensureCaretVisible();
}

void SourceView::setWordWrap(bool on) {
  if (on == wrap_) return;
  wrap_ = on;
  setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
  horizontalScrollBar()->setValue(0);
  remeasureAll();
  ensureCaretVisible();
}

void SourceView::setTabStopDistance(qreal pixels) {
  tabStop_ = pixels;
  widths_.reset();
  remeasureAll();
}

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

void SourceView::ensureCaretVisible() {
  const int row = documentRowOf(caret_);
  if (row < firstVisibleRow())
    verticalScrollBar()->setValue(row);
  else if (row >= firstVisibleRow() + visibleRows())
    verticalScrollBar()->setValue(row - visibleRows() + 1);
  if (wrap_) return;
  const int x = static_cast<int>(std::ceil(xOf(rowOf(caret_), caret_.positionInBlock())));
  QScrollBar* h = horizontalScrollBar();
  const int room = viewport()->width() - 2 * kMargin;
  if (x < h->value())
    h->setValue(x);
  else if (x > h->value() + room)
    h->setValue(x - room);
}

void SourceView::caretChanged() {
  restartBlink();
  viewport()->update();
  const bool moved = caret_.position() != lastPosition_;
  const bool selection = caret_.anchor() != lastAnchor_ || (moved && caret_.hasSelection());
  lastPosition_ = caret_.position();
  lastAnchor_ = caret_.anchor();
  if (moved) emit cursorPositionChanged();
  if (selection) emit selectionChanged();
}

void SourceView::placeCaret(int position, QTextCursor::MoveMode mode) {
  // Inside an edit block a cursor leaves out working out its x in the block's layout, which
  // would itemize the whole line; nothing is edited, so no undo step comes of it.
  caret_.beginEditBlock();
  caret_.setPosition(position, mode);
  caret_.endEditBlock();
}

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
  lastEdit_ = kind;
  revisionAfterEdit_ = document_.revision();
  positionAfterEdit_ = caret_.position();
  goalX_ = -1;
  caretChanged();
  ensureCaretVisible();
}

void SourceView::moveCaret(int position, bool extend, bool keepGoal) {
  position = std::clamp(position, 0, document_.characterCount() - 1);
  placeCaret(position, extend ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
  if (!keepGoal) goalX_ = -1;
  caretChanged();
  ensureCaretVisible();
}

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
  viewport()->update(cursorRect());
}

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
        if (underline) {
          QFont f = font();
          f.setUnderline(true);
          painter.setFont(f);
          painter.drawText(QPointF(x0 + x, top + ascent), part);
          painter.setFont(font());
        } else {
          painter.drawStaticText(QPointF(x0 + x, top), shaped(part));
        }
        x = xAt(text, next, charWidths(), {at, x});
        at = next;
      }
    }
  };
  drawPieces(nullptr);

  // The selected part, over its highlight.
  const int selStart = caret_.selectionStart(), selEnd = caret_.selectionEnd();
  const int rowStart = row.block.position() + static_cast<int>(row.start);
  const int rowEnd = row.block.position() + static_cast<int>(row.end);
  if (selStart == selEnd || selEnd <= rowStart || selStart > rowEnd) return;
  const qsizetype a = std::max(selStart, rowStart) - row.block.position();
  const qsizetype b = std::min(selEnd, rowEnd) - row.block.position();
  qreal l = xOf(row, a), r = xOf(row, b);
  // A selected line break shows as a blank's width after the line.
  if (row.last && selEnd > rowEnd) r += charWidths().of(u' ');
  const QRectF area(x0 + l, top, std::max<qreal>(0, r - l), rowHeight());
  painter.fillRect(area, palette().highlight());
  painter.save();
  painter.setClipRect(area);
  const QColor selected = palette().color(QPalette::HighlightedText);
  drawPieces(&selected);
  painter.restore();
}

const QStaticText& SourceView::shaped(const QString& text) const {
  auto found = shaped_.find(text);
  if (found != shaped_.end()) return *found;
  // The pieces of a screen or two: the rows scrolled to and back come from here, and so
  // does every row but the edited one after a key.
  if (shaped_.size() > kShapedKept) shaped_.clear();
  QStaticText shaped(text);
  shaped.setTextFormat(Qt::PlainText);
  shaped.prepare(QTransform(), font());
  return *shaped_.insert(text, shaped);
}

void SourceView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.setFont(font());
  measuredByPaint_ = 0;
  const qreal left = horizontalScrollBar()->value() - kMargin;
  const qreal right = left + viewport()->width();
  const int first = firstVisibleRow();
  const int rows = document_.lineCount();
  // One row more than fits whole: the one cut at the bottom.
  const int end = std::min(rows, first + viewport()->height() / rowHeight() + 1);
  for (int i = first; i < end; ++i) paintRow(painter, rowAt(i), (i - first) * rowHeight(), left, right);
  if (hasFocus() && caretShown_) {
    const QRect caret = cursorRect();
    painter.fillRect(caret, palette().color(QPalette::Text));
  }
}

void SourceView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (wrap_ && viewport()->width() != wrappedTo_) {
    // The rows are counted again for the new width; the caret's stays in sight.
    remeasureAll();
    ensureCaretVisible();
  } else {
    updateScrollBars();
  }
}

void SourceView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    widths_.reset();
    shaped_.clear();
    remeasureAll();
  }
}

bool SourceView::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // Typing and the editing keys are the view's, not the window's shortcuts.
    auto* key = static_cast<QKeyEvent*>(event);
    const bool typing = !key->text().isEmpty() && key->text().front().isPrint() &&
                        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (typing || key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) ||
        key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Undo) ||
        key->matches(QKeySequence::Redo) || key->matches(QKeySequence::SelectAll) ||
        caretMoveOf(*key)) {
      event->accept();
      return true;
    }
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
  const bool extend = event->modifiers() & Qt::ShiftModifier;
  const Row row = rowOf(caret_);
  const Measured& m = measured(caret_.block());
  const int blockStart = caret_.block().position();
  const qsizetype index = caret_.positionInBlock();
  const int last = document_.characterCount() - 1;
  const auto toRow = [&](int target) {
    if (goalX_ < 0) goalX_ = xOf(row, index);
    const qreal goal = goalX_;
    const int viewportX = static_cast<int>(goal) + kMargin - horizontalScrollBar()->value();
    const int rows = std::max(1, document_.lineCount());
    if (target < 0) return moveCaret(0, extend);
    if (target >= rows) return moveCaret(last, extend);
    moveCaret(positionIn(rowAt(target), viewportX), extend, true);
    goalX_ = goal;
  };
  // Without Shift, Left and Right first drop the selection at its edge.
  if (!extend && caret_.hasSelection() && (*move == CaretMove::Left || *move == CaretMove::Right)) {
    moveCaret(*move == CaretMove::Left ? caret_.selectionStart() : caret_.selectionEnd(), false);
    return true;
  }
  const int here = documentRowOf(caret_);
  switch (*move) {
    case CaretMove::Left:
      moveCaret(index == 0 ? blockStart - 1 : blockStart + int(characterLeftOf(m.text, index)),
                extend);
      break;
    case CaretMove::Right:
      moveCaret(index == m.text.size() ? blockStart + int(index) + 1
                                       : blockStart + int(characterRightOf(m.text, index)),
                extend);
      break;
    case CaretMove::WordLeft:
      moveCaret(index == 0 ? blockStart - 1 : blockStart + int(wordLeftOf(m.text, index)), extend);
      break;
    case CaretMove::WordRight:
      moveCaret(index == m.text.size() ? blockStart + int(index) + 1
                                       : blockStart + int(wordRightOf(m.text, index)),
                extend);
      break;
    case CaretMove::Up:
      toRow(here - 1);
      break;
    case CaretMove::Down:
      toRow(here + 1);
      break;
    case CaretMove::PageUp:
      verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
      toRow(std::max(0, here - visibleRows()));
      break;
    case CaretMove::PageDown:
      verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
      toRow(std::min(std::max(1, document_.lineCount()) - 1, here + visibleRows()));
      break;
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
  return true;
}

bool SourceView::editKey(QKeyEvent* event) {
  const auto copySelection = [this] {
    if (caret_.hasSelection())
      QGuiApplication::clipboard()->setText(withPlainBreaks(caret_.selectedText()));
  };
  const auto undoRedo = [this](bool undo) {
    if (undo)
      document_.undo(&caret_);
    else
      document_.redo(&caret_);
    lastEdit_ = EditKind::Other;
    goalX_ = -1;
    caretChanged();
    ensureCaretVisible();
    return true;
  };
  if (event->matches(QKeySequence::Copy)) {
    copySelection();
    return true;
  }
  if (event->matches(QKeySequence::SelectAll)) {
    placeCaret(0, QTextCursor::MoveAnchor);
    moveCaret(document_.characterCount() - 1, true);
    return true;
  }
  if (event->matches(QKeySequence::Undo)) return undoRedo(true);
  if (event->matches(QKeySequence::Redo)) return undoRedo(false);
  if (event->matches(QKeySequence::Cut)) {
    if (!caret_.hasSelection()) return true;
    copySelection();
    editAtCaret(EditKind::Other, [this] { caret_.removeSelectedText(); });
    return true;
  }
  if (event->matches(QKeySequence::Paste)) {
    const QString text = QGuiApplication::clipboard()->text();
    if (!text.isEmpty()) editAtCaret(EditKind::Other, [&] { caret_.insertText(text); });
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
        const int to = caret_.block().position() +
                       int(index < m.text.size() ? characterRightOf(m.text, index) : index + 1);
        if (to > document_.characterCount() - 1) return true;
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
      editAtCaret(EditKind::Other, [this] { caret_.insertBlock(); });
      return true;
    case Qt::Key_Tab:
      editAtCaret(EditKind::Typing, [this] { caret_.insertText(QStringLiteral("\t")); });
      return true;
    default:
      break;
  }
  const QString text = event->text();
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
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  moveCaret(positionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void SourceView::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return QAbstractScrollArea::mouseMoveEvent(event);
  // Dragging above or below the view scrolls it, a row per move.
  const QPoint at = event->position().toPoint();
  const int rows = std::max(1, document_.lineCount());
  const int offset = at.y() < 0 ? -1 : std::min(at.y() / rowHeight(), visibleRows());
  const int row = std::clamp(firstVisibleRow() + offset, 0, rows - 1);
  moveCaret(positionIn(rowAt(row), at.x()), true);
}

void SourceView::mouseReleaseEvent(QMouseEvent* event) {
  event->setAccepted(event->button() == Qt::LeftButton);
}

// A word, or the one character clicked when it is not in a word.
void SourceView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseDoubleClickEvent(event);
  QTextCursor at = cursorForPosition(event->position().toPoint());
  const QString text = measured(at.block()).text;
  qsizetype start = at.positionInBlock(), end = start;
  while (start > 0 && isWordCharacter(text[start - 1])) --start;
  while (end < text.size() && isWordCharacter(text[end])) ++end;
  if (start == end) end = characterRightOf(text, end);
  const int blockStart = at.block().position();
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
  blink_.stop();
  viewport()->update();
}

void SourceView::scrollContentsBy(int, int) { viewport()->update(); }

}  // namespace tagloom
