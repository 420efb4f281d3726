// Memo1, the source editor: a plain-text editor whose every text change raises
// `Memo1Change` once, synchronously, inside the edit that caused it.
#pragma once

#include <QPlainTextEdit>

namespace tagloom {

class SourceEditor : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit SourceEditor(QWidget* parent = nullptr);

  // Replaces the whole text as a loaded file: one change event, undo history dropped,
  // modified flag clear.
  void loadText(const QString& text);
  // Removes the whole text; the modified flag becomes clear.
  void clearText();

 signals:
  // Raised once for every change of the text (never for colouring).
  void Memo1Change();
};

}  // namespace tagloom
