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

#include "analysis/row_layout.h"

namespace tagloom {
namespace {

// Lines measured when the text is set: enough that the widest of a listing is nearly
// always among them, few enough to cost milliseconds even when each is as long as an
// entry may be.
constexpr std::size_t kMeasured = 64;

// The keys that scroll: which bar, and how far.
struct ScrollKey {
  Qt::KeyboardModifiers modifiers;
  Qt::Key key;
  Qt::Orientation bar;
  QAbstractSlider::SliderAction action;
};

const ScrollKey kScrollKeys[] = {
    {Qt::NoModifier, Qt::Key_Up, Qt::Vertical, QAbstractSlider::SliderSingleStepSub},
    {Qt::NoModifier, Qt::Key_Down, Qt::Vertical, QAbstractSlider::SliderSingleStepAdd},
    {Qt::NoModifier, Qt::Key_PageUp, Qt::Vertical, QAbstractSlider::SliderPageStepSub},
    {Qt::NoModifier, Qt::Key_PageDown, Qt::Vertical, QAbstractSlider::SliderPageStepAdd},
    {Qt::ControlModifier, Qt::Key_Home, Qt::Vertical, QAbstractSlider::SliderToMinimum},
    {Qt::ControlModifier, Qt::Key_End, Qt::Vertical, QAbstractSlider::SliderToMaximum},
    {Qt::NoModifier, Qt::Key_Left, Qt::Horizontal, QAbstractSlider::SliderSingleStepSub},
    {Qt::NoModifier, Qt::Key_Right, Qt::Horizontal, QAbstractSlider::SliderSingleStepAdd},
    {Qt::NoModifier, Qt::Key_Home, Qt::Horizontal, QAbstractSlider::SliderToMinimum},
    {Qt::NoModifier, Qt::Key_End, Qt::Horizontal, QAbstractSlider::SliderToMaximum},
};

}  // namespace

bool claimEditKeys(QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (!key->matches(QKeySequence::Copy) && !key->matches(QKeySequence::SelectAll)) return false;
  event->accept();
  return true;
}

LineView::LineView(QWidget* parent) : QAbstractScrollArea(parent) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setCursor(Qt::IBeamCursor);
  updateScrollBars();
}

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
  anchor_ = current_ = -1;
  starts_.clear();
  layOut();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
}

int LineView::rowOf(qsizetype position) const {
  return static_cast<int>(std::upper_bound(starts_.begin(), starts_.end(), position) -
                          starts_.begin()) -
         1;
}

void LineView::layOut() {
  const auto at = [this](int row) { return row < 0 ? -1 : starts_[static_cast<std::size_t>(row)]; };
  const qsizetype top = at(lineCount() > 0 ? firstVisibleLine() : -1);
  const qsizetype anchor = at(anchor_), current = at(current_);
  if (wrap_)
    wrapLines();
  else
    splitLines();
  updateScrollBars();
  if (top >= 0) verticalScrollBar()->setValue(rowOf(top));
  if (anchor >= 0) anchor_ = rowOf(anchor), current_ = rowOf(current);
  viewport()->update();
}

void LineView::wrapLines() {
  longest_.clear();
  widest_ = 0;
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
    for (qsizetype start = 0;;) {
      const int index = static_cast<int>(starts_.size());
      starts_.push_back(start);
      const qsizetype end = all.indexOf(u'\n', start);
      const qsizetype length = (end < 0 ? all.size() : end) - start;
      if (longest.size() < kMeasured || length > longest.top().first) {
        longest.emplace(length, index);
        if (longest.size() > kMeasured) longest.pop();
      }
      if (end < 0) break;
      start = end + 1;
    }
    for (; !longest.empty(); longest.pop()) longest_.push_back(longest.top().second);
  }
  measureLongest();
}

QStringView LineView::line(int index) const {
  const std::size_t i = static_cast<std::size_t>(index);
  qsizetype end = text_.size();
  if (i + 1 < starts_.size()) {
    // A row wrapped inside a line ends where the next begins; otherwise before the break.
    end = starts_[i + 1];
    if (text_[end - 1] == u'\n') --end;
  }
  return QStringView(text_).mid(starts_[i], end - starts_[i]);
}

int LineView::selectionFirst() const { return std::min(anchor_, current_); }
int LineView::selectionLast() const { return std::max(anchor_, current_); }

QString LineView::selectedText() const {
  if (anchor_ < 0) return {};
  const QStringView last = line(selectionLast());
  const qsizetype start = starts_[static_cast<std::size_t>(selectionFirst())];
  return text_.mid(start, last.data() + last.size() - (text_.constData() + start));
}

void LineView::selectAll() {
  if (lineCount() > 0) select(0, lineCount() - 1);
}

void LineView::copy() const {
  if (anchor_ >= 0) QGuiApplication::clipboard()->setText(selectedText());
}

int LineView::firstVisibleLine() const { return verticalScrollBar()->value(); }

int LineView::lineHeight() const { return std::max(1, fontMetrics().lineSpacing()); }

int LineView::visibleLines() const { return std::max(1, viewport()->height() / lineHeight()); }

int LineView::lineAt(int y) const {
  if (lineCount() == 0) return -1;
  const int offset = y < 0 ? -1 - (-1 - y) / lineHeight() : y / lineHeight();
  return std::clamp(firstVisibleLine() + offset, 0, lineCount() - 1);
}

CharWidths& LineView::charWidths() {
  if (!widths_) widths_ = std::make_unique<CharWidths>(font());
  return *widths_;
}

void LineView::measureLongest() {
  widest_ = 0;
  for (int index : longest_)
    widest_ = std::max(widest_, static_cast<int>(std::ceil(rowWidth(line(index), charWidths()))));
}

void LineView::updateScrollBars() {
  QScrollBar* v = verticalScrollBar();
  v->setRange(0, std::max(0, lineCount() - visibleLines()));
  v->setPageStep(visibleLines());
  v->setSingleStep(1);
  QScrollBar* h = horizontalScrollBar();
  h->setRange(0, std::max(0, contentWidth() - viewport()->width()));
  h->setPageStep(viewport()->width());
  h->setSingleStep(std::max(1, 2 * fontMetrics().averageCharWidth()));
}

void LineView::select(int anchor, int current) {
  anchor_ = anchor;
  current_ = current;
  viewport()->update();
}

void LineView::scrollToLine(int index) {
  if (index < firstVisibleLine())
    verticalScrollBar()->setValue(index);
  else if (index >= firstVisibleLine() + visibleLines())
    verticalScrollBar()->setValue(index - visibleLines() + 1);
}

void LineView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.setFont(font());
  const int height = lineHeight();
  const int ascent = fontMetrics().ascent();
  // Where the rows start, and the part of them in sight, both from the viewport's left.
  const int x = kMargin - horizontalScrollBar()->value();
  const qreal left = -x, right = left + viewport()->width();
  const int first = firstVisibleLine();
  // One row more than fits whole: the one cut at the bottom.
  const int end = std::min(lineCount(), first + viewport()->height() / height + 1);
  const int selectedFirst = selectionFirst(), selectedLast = selectionLast();
  std::vector<RowPiece> pieces;
  int widest = widest_;
  for (int i = first; i < end; ++i) {
    const int top = (i - first) * height;
    const bool selected = anchor_ >= 0 && i >= selectedFirst && i <= selectedLast;
    if (selected)
      painter.fillRect(QRect(0, top, viewport()->width(), height), palette().highlight());
    painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    // Only what is in sight is laid out: a row may hold tens of thousands of characters.
    const QStringView row = line(i);
    const qreal width = visiblePieces(row, left, right, charWidths(), pieces);
    for (const RowPiece& piece : pieces)
      painter.drawText(QPointF(x + piece.x, top + ascent),
                       row.mid(piece.start, piece.length).toString());
    widest = std::max(widest, static_cast<int>(std::ceil(width)));
  }
  if (widest > widest_ && !wrap_) {
    widest_ = widest;
    updateScrollBars();
  }
}

void LineView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (wrap_ && viewport()->width() != wrappedWidth_)
    layOut();
  else
    updateScrollBars();
}

void LineView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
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
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  for (const ScrollKey& k : kScrollKeys) {
    if (k.key != event->key() || k.modifiers != modifiers) continue;
    QScrollBar* bar = k.bar == Qt::Vertical ? verticalScrollBar() : horizontalScrollBar();
    bar->triggerAction(k.action);
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

void LineView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || lineCount() == 0)
    return QAbstractScrollArea::mousePressEvent(event);
  const int index = lineAt(event->position().toPoint().y());
  if (event->modifiers() & Qt::ShiftModifier && anchor_ >= 0)
    select(anchor_, index);
  else
    select(index, index);
}

void LineView::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || anchor_ < 0)
    return QAbstractScrollArea::mouseMoveEvent(event);
  // Dragging above or below the view scrolls it, a line per move.
  const int first = firstVisibleLine();
  const int index = std::clamp(lineAt(event->position().toPoint().y()), std::max(0, first - 1),
                               std::min(lineCount() - 1, first + visibleLines()));
  scrollToLine(index);
  select(anchor_, index);
}

void LineView::mouseReleaseEvent(QMouseEvent* event) {
  event->setAccepted(event->button() == Qt::LeftButton);
}

void LineView::scrollContentsBy(int, int) { viewport()->update(); }

}  // namespace tagloom
