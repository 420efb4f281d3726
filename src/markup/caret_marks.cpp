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

// Tells this part's extra selections from those of others.
constexpr int kOwnMark = QTextFormat::UserProperty + 1407;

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

QTextEdit::ExtraSelection mark(QTextDocument* document, int from, int to, const QColor& colour) {
  QTextEdit::ExtraSelection s;
  s.cursor = QTextCursor(document);
  s.cursor.setPosition(from);
  s.cursor.setPosition(to, QTextCursor::KeepAnchor);
  s.format.setBackground(colour);
  s.format.setProperty(kOwnMark, true);
  return s;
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
  for (int i = 0; i < layout->lineCount(); ++i) {
    const QRectF row = layout->lineAt(i).rect().translated(origin);
    if (row.top() > area.bottom()) break;
    if (std::ceil(row.bottom()) < area.top()) continue;
    rows.push_back(QRectF(QPointF(row.left(), row.top()), QPointF(lastX + 1, std::ceil(row.bottom()))));
  }
  return rows;
}

void CaretMarks::paintBand(const QRect& area) const {
  const std::vector<QRectF> rows = bandRows(area);
  if (rows.empty()) return;
  QPainter painter(editor_.viewport());
  for (const QRectF& row : rows) painter.fillRect(row.intersected(area), kCurrentLineColour);
}

void CaretMarks::repaintRows(const QTextBlock& line) const {
  if (const std::optional<QRectF> rect = shownRect(line)) {
    QWidget* viewport = editor_.viewport();
    const QRectF across(0, rect->top(), viewport->width(), rect->height());
    viewport->update(across.toAlignedRect().intersected(viewport->rect()));
  }
}

void CaretMarks::refresh() {
  QList<QTextEdit::ExtraSelection> marks;
  for (const auto& s : editor_.extraSelections())
    if (!s.format.hasProperty(kOwnMark)) marks << s;
  QTextDocument* document = editor_.document();
  const QTextCursor caret = editor_.textCursor();
  // The band is painted under the text rather than given as a full-width selection: Qt
  // draws the whole line's text again for each selection, which a minified page's one
  // line makes cost hundreds of milliseconds a key.
  const QTextBlock line = caret.block();
  if (bandShown_ != currentLine_ || bandLine_.block() != line) {
    if (bandShown_) repaintRows(bandLine_.block());
    if (currentLine_) repaintRows(line);
    bandLine_ = QTextCursor(line);
    bandShown_ = currentLine_;
  }
  pair_ = caret.hasSelection() ? std::nullopt : tagPairAt(*document, caret.position());
  if (pair_) {
    marks << mark(document, int(pair_->tag.begin), int(pair_->tag.end), kTagPairColour);
    marks << mark(document, int(pair_->partner.begin), int(pair_->partner.end), kTagPairColour);
  }
  editor_.setExtraSelections(marks);
}

}  // namespace tagloom
