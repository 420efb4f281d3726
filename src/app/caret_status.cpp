#include "app/caret_status.h"

#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>

#include "markup/source_editor.h"
#include "markup/text_stretch.h"

namespace tagloom {

QString caretStatusText(const QTextCursor& caret) {
  // A character outside the basic plane takes two positions and is one column. Only the
  // line up to the caret is read: a minified page's line is megabytes long.
  const int lineStart = caret.block().position();
  const TextStretch before = textStretch(*caret.document(), lineStart, caret.position());
  const std::u16string_view line = before.view();
  int pairs = 0;
  for (std::size_t i = 1; i < line.size(); ++i)
    pairs += QChar::isLowSurrogate(line[i]) && QChar::isHighSurrogate(line[i - 1]);
  const int column = int(line.size()) - pairs + 1;
  QString text = QString("Стр %1, Стлб %2").arg(caret.blockNumber() + 1).arg(column);
  if (caret.hasSelection())
    text += QString(", выделено %1").arg(caret.selectionEnd() - caret.selectionStart());
  return text;
}

void showCaretPosition(QLabel& field, SourceEditor& Memo1) {
  auto show = [&field, &Memo1] { field.setText(caretStatusText(Memo1.textCursor())); };
  QObject::connect(&Memo1, &SourceView::cursorPositionChanged, &field, show);
  QObject::connect(&Memo1, &SourceView::selectionChanged, &field, show);
  show();
}

}  // namespace tagloom
