#include "app/caret_status.h"

#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>

#include "markup/source_editor.h"

namespace tagloom {

QString caretStatusText(const QTextCursor& caret) {
  // A character outside the basic plane takes two positions and is one column.
  const QString before = caret.block().text().left(caret.positionInBlock());
  const int column = int(before.toUcs4().size()) + 1;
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
