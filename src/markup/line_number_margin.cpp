/*
 * Keeps a strip at the editor's left in step with its line count, font and size, and draws the
 * numbers and marks in it. The editor's signals and filtered events end either in a repaint or in
 * fitToEditor, which has the editor reserve the room and then places the strip there. Painting and
 * tooltips both ask numbersBetween which lines stand at given heights.
 */
#include "markup/line_number_margin.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>
#include <QToolTip>
#include <algorithm>

#include "markup/source_editor.h"

namespace tagloom {
namespace {

constexpr int kPadding = 4;  // pixels left and right of the numbers

// Anything below 10, 0 included, counts as one digit; 1000 passes through 100, 10 and 1 and gives
// 4.
int digitsOf(int number) {
  int digits = 1;
  for (; number >= 10; number /= 10) ++digits;
  return digits;
}

}  // namespace

LineNumberMargin::LineNumberMargin(SourceEditor& editor) : QWidget(&editor), editor_(editor) {
  setObjectName("LineNumbers");
  setFont(editor.font());
  // QWidget has no signals for a new font or size, so eventFilter picks those up.
  editor.installEventFilter(this);
  connect(&editor, &SourceView::blockCountChanged, this, [this] { fitToEditor(); });
  connect(&editor, &SourceView::updateRequest, this, [this](const QRect& rect, int dy) {
    if (dy != 0)
      scroll(0, dy);
    else
      update(0, rect.y(), width(), rect.height());
  });
  // Only the rows of the old and the new current line need painting.
  connect(&editor, &SourceView::cursorPositionChanged, this, [this] {
    const int line = editor_.textCursor().blockNumber();
    if (line == currentLine_) return;
    currentLine_ = line;
    update();
  });
  fitToEditor();
}

void LineNumberMargin::setShown(bool on) {
  shown_ = on;
  fitToEditor();
}

int LineNumberMargin::neededWidth() const {
  // While a text is awaited the larger count wins: 1 line now and 1200 expected give four digits,
  // so the width is 8 pixels plus four nines.
  const int lines = std::max(editor_.document()->blockCount(), expectedLines_);
  return 2 * kPadding + fontMetrics().horizontalAdvance(u'9') * digitsOf(lines);
}

void LineNumberMargin::expectLines(int lines) {
  expectedLines_ = lines;
  fitToEditor();
}

void LineNumberMargin::fitToEditor() {
  // Hidden, the strip gives its room back with width 0. marginWidth_ starts at -1, so the first
  // call always sets the editor's margin.
  const int width = shown_ ? neededWidth() : 0;
  // Setting the margin lays the editor out again: only when the digits change.
  if (width != marginWidth_) editor_.setLeftMargin(width);
  marginWidth_ = width;
  const QRect area = editor_.contentsRect();
  setGeometry(area.left(), area.top(), width, area.height());
  setVisible(shown_);
}

bool LineNumberMargin::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &editor_) {
    // The font comes first, since fitToEditor measures the digits in this widget's own font.
    if (event->type() == QEvent::FontChange) setFont(editor_.font());
    if (event->type() == QEvent::FontChange || event->type() == QEvent::Resize) fitToEditor();
  }
  // The editor must still handle the event itself; true would stop it here.
  return false;
}

std::vector<LineNumberMargin::Number> LineNumberMargin::numbersBetween(int top,
                                                                       int bottom) const {
  std::vector<Number> numbers;
  const int current = editor_.textCursor().blockNumber();
  const int rowHeight = fontMetrics().height();
  QTextBlock block = editor_.firstShownBlock();
  int line = block.blockNumber();
  while (block.isValid()) {
    const QRectF rect = editor_.shownBlockRect(block);
    if (rect.top() > bottom) break;
    // A hidden block gets no number but is still counted below, so later lines keep their true
    // numbers.
    if (block.isVisible() && rect.bottom() >= top)
      numbers.push_back({line + 1, int(rect.top()), rowHeight, line == current});
    block = block.next();
    ++line;
  }
  return numbers;
}

void LineNumberMargin::setMarks(QMap<int, QString> marks) {
  if (marks.isEmpty() && marks_.isEmpty()) return;
  marks_ = std::move(marks);
  update();
}

bool LineNumberMargin::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const auto numbers = numbersBetween(help->pos().y(), help->pos().y());
    const QString tip = numbers.empty() ? QString() : marks_.value(numbers.front().line);
    if (tip.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), tip, this);
    return true;
  }
  return QWidget::event(event);
}

void LineNumberMargin::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QPalette& colours = editor_.palette();
  painter.fillRect(event->rect(), colours.color(QPalette::Window));
  painter.setPen(colours.color(QPalette::Mid));
  painter.drawLine(width() - 1, event->rect().top(), width() - 1, event->rect().bottom());
  // Height 0 puts the bottom edge at -1, so a row with top 30 and height 16 becomes 30 to 45,
  // exactly 16 pixels.
  const QRect numberArea(0, 0, width() - kPadding, 0);
  for (const Number& n : numbersBetween(event->rect().top(), event->rect().bottom())) {
    if (marks_.contains(n.line))
      painter.fillRect(0, n.top + 1, kPadding - 1, n.height - 2, QColor(0xD0, 0x30, 0x30));
    painter.setPen(colours.color(n.current ? QPalette::Text : QPalette::PlaceholderText));
    painter.drawText(numberArea.adjusted(0, n.top, 0, n.top + n.height),
                     Qt::AlignRight | Qt::AlignTop, QString::number(n.line));
  }
}

}  // namespace tagloom
