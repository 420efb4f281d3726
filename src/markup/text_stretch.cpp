#include "markup/text_stretch.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace tagloom {

QString withPlainBreaks(QString text) {
  text.replace(QChar::ParagraphSeparator, u'\n');
  text.replace(QChar::LineSeparator, u'\n');
  return text;
}

TextStretch textStretch(const QTextDocument& document, int from, int to) {
  const int last = document.characterCount() - 1;  // the document's final separator is no text
  from = std::clamp(from, 0, last);
  to = std::clamp(to, from, last);
  // A cursor's selection copies only the stretch, however long the lines around it are.
  QTextCursor cursor(const_cast<QTextDocument*>(&document));
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  return {withPlainBreaks(cursor.selectedText()), from};
}

}  // namespace tagloom
