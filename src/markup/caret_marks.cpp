#include "markup/caret_marks.h"

#include <QTextBlock>
#include <QTextDocument>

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

void CaretMarks::refresh() {
  QList<QTextEdit::ExtraSelection> marks;
  for (const auto& s : editor_.extraSelections())
    if (!s.format.hasProperty(kOwnMark)) marks << s;
  QTextDocument* document = editor_.document();
  const QTextCursor caret = editor_.textCursor();
  if (currentLine_) {
    // The whole line, so that each of its rows is shaded when it wraps.
    const QTextBlock line = caret.block();
    QTextEdit::ExtraSelection s = mark(document, line.position(),
                                       line.position() + line.length() - 1, kCurrentLineColour);
    s.format.setProperty(QTextFormat::FullWidthSelection, true);
    marks << s;
  }
  pair_ = caret.hasSelection() ? std::nullopt : tagPairAt(*document, caret.position());
  if (pair_) {
    marks << mark(document, int(pair_->tag.begin), int(pair_->tag.end), kTagPairColour);
    marks << mark(document, int(pair_->partner.begin), int(pair_->partner.end), kTagPairColour);
  }
  editor_.setExtraSelections(marks);
}

}  // namespace tagloom
