#include "markup/caret_marks.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>

#include "markup/source_editor.h"
#include "markup/text_stretch.h"

namespace tagloom {
namespace {

const QColor kCurrentLineColour(236, 243, 255);
const QColor kTagPairColour(255, 226, 140);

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
  const std::size_t start = std::size_t(stretch.start);
  for (markup::TextRange* r : {&pair->tag, &pair->partner}) {
    r->begin += start;
    r->end += start;
  }
  pair->partnerName += start;
  return pair;
}

CaretMarks::CaretMarks(SourceEditor& editor) : QObject(&editor), editor_(editor) {
  connect(&editor, &QPlainTextEdit::cursorPositionChanged, this, &CaretMarks::refresh);
  refresh();
}

void CaretMarks::setCurrentLineShown(bool on) {
  currentLine_ = on;
  refresh();
}

QColor CaretMarks::currentLineColour() { return kCurrentLineColour; }
QColor CaretMarks::tagPairColour() { return kTagPairColour; }

std::optional<QRectF> CaretMarks::shownRect(const QTextBlock& line) const {
  // Walks the lines on screen only: a line elsewhere may not be laid out, and laying out a
  // long one costs its length.
  QTextBlock block = editor_.firstShownBlock();
  if (!line.isValid() || line.blockNumber() < block.blockNumber()) return std::nullopt;
  const int bottom = editor_.viewport()->height();
  for (; block.isValid(); block = block.next()) {
    const QRectF rect = editor_.shownBlockRect(block);
    if (rect.top() > bottom) break;
    if (block == line) return rect;
  }
  return std::nullopt;
}

std::vector<QRectF> CaretMarks::bandRows(const QRectF& area) const {
  std::vector<QRectF> rows;
  const QTextBlock line = editor_.textCursor().block();
  if (!currentLine_ || !line.isVisible()) return rows;
  const std::optional<QRectF> block = shownRect(line);
  if (!block) return rows;
  // Across to where the editor stops painting its text: the wider of the page and the
  // viewport, less the document's margin, and the caret's width.
  const qreal margin = editor_.document()->documentMargin();
  const qreal pageWidth = editor_.document()->documentLayout()->documentSize().width();
  const int lastX = int(block->left() + std::max(qreal(editor_.viewport()->width()), pageWidth) -
                        margin + editor_.cursorWidth());
  const QTextLayout* layout = line.layout();
  const QPointF origin = block->topLeft() + layout->position();
  // A wrapped long line has thousands of rows: the first one reaching into `area` is
  // looked for by halves.
  int first = 0;
  for (int last = layout->lineCount() - 1; first < last;) {
    const int middle = (first + last) / 2;
    if (std::ceil(origin.y() + layout->lineAt(middle).rect().bottom()) < area.top())
      first = middle + 1;
    else
      last = middle;
  }
  for (int i = first; i < layout->lineCount(); ++i) {
    const QRectF row = layout->lineAt(i).rect().translated(origin);
    if (row.top() > area.bottom()) break;
    if (std::ceil(row.bottom()) < area.top()) continue;
    rows.push_back(QRectF(QPointF(row.left(), row.top()), QPointF(lastX + 1, std::ceil(row.bottom()))));
  }
  return rows;
}

std::vector<QRectF> CaretMarks::spanRows(int from, int to) const {
  std::vector<QRectF> rows;
  const QTextBlock line = editor_.document()->findBlock(from);
  const std::optional<QRectF> block = line.isVisible() ? shownRect(line) : std::nullopt;
  if (!block) return rows;
  const QTextLayout* layout = line.layout();
  const QPointF origin = block->topLeft() + layout->position();
  from -= line.position();
  to = std::min(to - line.position(), line.length() - 1);
  for (int i = std::max(0, layout->lineForTextPosition(from).lineNumber());
       i < layout->lineCount(); ++i) {
    const QTextLine row = layout->lineAt(i);
    if (row.textStart() >= to) break;
    const int start = std::max(from, row.textStart());
    const int end = std::min(to, row.textStart() + row.textLength());
    if (start >= end) continue;
    const QRectF r = row.rect().translated(origin);
    rows.push_back(QRectF(QPointF(origin.x() + row.cursorToX(start), r.top()),
                          QPointF(origin.x() + row.cursorToX(end), std::ceil(r.bottom()))));
  }
  return rows;
}

std::vector<std::pair<int, int>> CaretMarks::pairMarks() const {
  std::vector<std::pair<int, int>> spans;
  for (const QTextCursor& m : pairMarks_) spans.emplace_back(m.selectionStart(), m.selectionEnd());
  return spans;
}

void CaretMarks::paintUnderText(const QRect& area) const {
  const std::vector<QRectF> rows = bandRows(area);
  if (rows.empty() && pairMarks_.empty()) return;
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
  if (spans == pairMarks()) return;
  repaintPair();
  pairMarks_.clear();
  for (const auto& [from, to] : spans) {
    // Cursors follow the text through edits.
    QTextCursor m(document);
    m.setPosition(from);
    m.setPosition(to, QTextCursor::KeepAnchor);
    pairMarks_.push_back(m);
  }
  repaintPair();
}

}  // namespace tagloom
