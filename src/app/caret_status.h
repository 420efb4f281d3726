// The status bar's caret field: "Стр 12, Стлб 5" (both counted from 1, a column in
// characters of its line) and, with a selection, its length.
#pragma once

class QLabel;
class QString;
class QTextCursor;

namespace tagloom {

class SourceEditor;

// The field's text for `caret`. Costs the length of the caret's line, never the page's.
QString caretStatusText(const QTextCursor& caret);

// Keeps `field` showing the caret of `Memo1`.
void showCaretPosition(QLabel& field, SourceEditor& Memo1);

}  // namespace tagloom
