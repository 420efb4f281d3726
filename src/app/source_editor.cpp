/*
 * Sets up a plain-text editor with a fixed font, wrapping and scroll bars, and passes Qt's
 * textChanged on as its own signal. loadText and clearText reset the modified flag as their last
 * step, after the change signal has run its direct slots.
 */
#include "app/source_editor.h"

#include <QScrollBar>

namespace tagloom {

SourceEditor::SourceEditor(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName("Memo1");
  QFont font("Courier New");
  // Pixels keep the size independent of the screen's logical DPI, unlike points.
  font.setPixelSize(13);
  font.setStyleHint(QFont::Monospace);
  setFont(font);
  // The selection stays visible when another control has the focus.
  QPalette p = palette();
  p.setColor(QPalette::Inactive, QPalette::Highlight,
             p.color(QPalette::Active, QPalette::Highlight));
  p.setColor(QPalette::Inactive, QPalette::HighlightedText,
             p.color(QPalette::Active, QPalette::HighlightedText));
  setPalette(p);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Zero means no limit; a positive count would drop the oldest blocks and turn off undo.
  document()->setMaximumBlockCount(0);
  setUndoRedoEnabled(true);
  connect(this, &QPlainTextEdit::textChanged, this, &SourceEditor::Memo1Change);
}

void SourceEditor::loadText(const QString& text) {
  setPlainText(text);
  document()->setModified(false);
}

void SourceEditor::clearText() {
  clear();
  document()->setModified(false);
}

}  // namespace tagloom
