#include "markup/text_stretch.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace tagloom {

QString withPlainBreaks(QString text) {
  text.replace(QChar::ParagraphSeparator, u'\n');
  text.replace(QChar::LineSeparator, u'\n');
  return text;
}

void placeQuietly(QTextCursor& cursor, int position, QTextCursor::MoveMode mode) {
  // Inside an edit block a cursor leaves out working out its x in the line's layout, which
  // itemizes the whole line; nothing is edited, so no undo step comes of it. A short line
  // costs nothing either way.
  constexpr int kLongLine = 4096;
  const bool longLine = cursor.document()->findBlock(position).length() > kLongLine;
  if (longLine) cursor.beginEditBlock();
  cursor.setPosition(position, mode);
  if (longLine) cursor.endEditBlock();
}

TextStretch textStretch(const QTextDocument& document, int from, int to) {
  const int last = document.characterCount() - 1;  // the document's final separator is no text
  from = std::clamp(from, 0, last);
  to = std::clamp(to, from, last);
  // A cursor's selection copies only the stretch, however long the lines around it are.
  QTextCursor cursor(const_cast<QTextDocument*>(&document));
  placeQuietly(cursor, from);
  placeQuietly(cursor, to, QTextCursor::KeepAnchor);
  return {withPlainBreaks(cursor.selectedText()), from};
}

}  // namespace tagloom
