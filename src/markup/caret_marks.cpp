/*
 * Works out the band of the caret's line and the marks of its tag pair, asks for repaints where
 * they change, and paints them. A caret move leads to refresh, which compares the new state with
 * the one last asked for and updates only the rows that differ. The paint itself comes later
 * through paintUnderText, which reads the caret and the mark cursors afresh. tagPairAt keeps caret
 * moves cheap: a short look back rules most places out before a stretch of the page is fetched and
 * searched.
 */
#include "markup/caret_marks.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <cmath>

#include "markup/source_editor.h"
#include "markup/text_stretch.h"

namespace tagloom {
namespace {

const QColor kCurrentLineColour(236, 243, 255);
const QColor kTagPairColour(255, 226, 140);

// The ASCII test is needed because isLetterOrNumber also accepts letters of other scripts, such as
// Cyrillic.
bool isNameCharacter(QChar c) {
  return c.unicode() < 128 && (c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':' ||
                               c == u'.');
}

// Whether `caret` can stand in a tag's name: after '<' or "</" and name characters only.
// Reads a few characters, so most caret moves need no stretch of the page.
bool mayBeInTagName(const QTextDocument& document, int caret) {
  constexpr int kLongestName = 64;
  int i = caret;
  while (i > 0 && caret - i < kLongestName && isNameCharacter(document.characterAt(i - 1))) --i;
  if (i > 0 && document.characterAt(i - 1) == u'/') --i;
  return i > 0 && document.characterAt(i - 1) == u'<';
}

}  // namespace

std::optional<markup::TagPair> tagPairAt(const QTextDocument& document, int caret) {
  if (!mayBeInTagName(document, caret)) return std::nullopt;
  TextStretch stretch =
      textStretch(document, caret - kTagSearchReach, caret + kTagSearchReach);
  std::optional<markup::TagPair> pair =
      markup::findTagPair(stretch.view(), std::size_t(caret - stretch.start));
  if (!pair) return std::nullopt;
  // findTagPair counts from the start of the stretch, so every position it gives has to be moved:
  // with a stretch from 1000, a tag at 480 is at 1480 in the page.
  const std::size_t start = std::size_t(stretch.start);
  for (markup::TextRange* r : {&pair->tag, &pair->partner}) {
    r->begin += start;
    r->end += start;
  }
  pair->partnerName += start;
  return pair;
}

CaretMarks::CaretMarks(SourceEditor& editor) : QObject(&editor), editor_(editor) {
  connect(&editor, &SourceView::cursorPositionChanged, this, &CaretMarks::refresh);
  // No signal comes for the place where the caret already stands, so the first marks are made
  // here.
  refresh();
}

void CaretMarks::setCurrentLineShown(bool on) {
  currentLine_ = on;
  refresh();
}

QColor CaretMarks::currentLineColour() { return kCurrentLineColour; }
QColor CaretMarks::tagPairColour() { return kTagPairColour; }

std::optional<QRectF> CaretMarks::shownRect(const QTextBlock& line) const {
  if (!line.isValid()) return std::nullopt;
  const QRectF rect = editor_.shownBlockRect(line);
  if (rect.bottom() < 0 || rect.top() > editor_.viewport()->height()) return std::nullopt;
  return rect;
}

std::vector<QRectF> CaretMarks::bandRows(const QRectF& area) const {
  std::vector<QRectF> rows;
  const QTextBlock line = editor_.textCursor().block();
  if (!currentLine_ || !line.isVisible()) return rows;
  const std::optional<QRectF> block = shownRect(line);
  if (!block) return rows;
  // Each row of the line across the viewport; a wrapped long line has thousands, and only
  // those reaching into `area` are counted out.
  const qreal height = editor_.fontMetrics().lineSpacing();
  // A line without a layout reports no rows and still gets one.
  const int count = std::max(1, line.lineCount());
  // Skips the rows above the area by division, which relies on equal row heights. With rows of 16,
  // a block at -160 and an area from 0 to 50, counting starts at row 10 and breaks at row 14,
  // whose top is 64.
  const int first = std::max(0, int(std::floor((area.top() - block->top()) / height)));
  for (int i = first; i < count; ++i) {
    const QRectF row(0, block->top() + i * height, editor_.viewport()->width(), height);
    if (row.top() > area.bottom()) break;
    if (row.bottom() < area.top()) continue;
    rows.push_back(row);
  }
  return rows;
}

std::vector<QRectF> CaretMarks::spanRows(int from, int to) const {
  return editor_.spanRects(from, to);
}

std::vector<std::pair<int, int>> CaretMarks::pairMarks() const {
  std::vector<std::pair<int, int>> spans;
  for (const QTextCursor& m : pairMarks_) spans.emplace_back(m.selectionStart(), m.selectionEnd());
  return spans;
}

void CaretMarks::paintUnderText(const QRect& area) const {
  const std::vector<QRectF> rows = bandRows(area);
  if (rows.empty() && pairMarks_.empty()) return;
  // Qt lets a widget be painted only during its paint event, so this has to be called from the
  // viewport's.
  QPainter painter(editor_.viewport());
  for (const QRectF& row : rows) painter.fillRect(row.intersected(area), kCurrentLineColour);
  for (const QTextCursor& m : pairMarks_)
    for (const QRectF& r : spanRows(m.selectionStart(), m.selectionEnd()))
      if (r.intersects(area)) painter.fillRect(r.intersected(area), kTagPairColour);
}

void CaretMarks::repaintRows(const QTextBlock& line) const {
  if (const std::optional<QRectF> rect = shownRect(line)) {
    QWidget* viewport = editor_.viewport();
    const QRectF across(0, rect->top(), viewport->width(), rect->height());
    viewport->update(across.toAlignedRect().intersected(viewport->rect()));
  }
}

void CaretMarks::repaintPair() const {
  for (const QTextCursor& m : pairMarks_)
    for (const QRectF& r : spanRows(m.selectionStart(), m.selectionEnd()))
      editor_.viewport()->update(r.toAlignedRect().adjusted(-1, 0, 1, 0));
}

void CaretMarks::refresh() {
  QTextDocument* document = editor_.document();
  const QTextCursor caret = editor_.textCursor();
  // The marks are painted under the text rather than given as extra selections: Qt draws
  // the whole line's text again for each selection, which a minified page's one line
  // makes cost hundreds of milliseconds a key.
  const QTextBlock line = caret.block();
  if (bandShown_ != currentLine_ || bandLine_.block() != line) {
    // The old line is repainted before bandLine_ moves on, as the cursor is the only record of
    // where the band was.
    if (bandShown_) repaintRows(bandLine_.block());
    if (currentLine_) repaintRows(line);
    bandLine_ = QTextCursor(line);
    bandShown_ = currentLine_;
  }
  pair_ = caret.hasSelection() ? std::nullopt : tagPairAt(*document, caret.position());
  std::vector<std::pair<int, int>> spans;
  if (pair_) {
    spans = {{int(pair_->tag.begin), int(pair_->tag.end)},
             {int(pair_->partner.begin), int(pair_->partner.end)}};
  }
  // The mark cursors have moved with the edits, so typing before an unchanged pair gives equal
  // spans and no repaint.
  if (spans == pairMarks()) return;
  // repaintPair reads pairMarks_, so it runs once before the old marks are cleared and again after
  // the new ones are in.
  repaintPair();
  pairMarks_.clear();
  for (const auto& [from, to] : spans) {
    // Cursors follow the text through edits.
    QTextCursor m(document);
    placeQuietly(m, from);
    placeQuietly(m, to, QTextCursor::KeepAnchor);
    pairMarks_.push_back(m);
  }
  repaintPair();
}

}  // namespace tagloom
