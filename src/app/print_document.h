// Printing the editor's whole text: its font and the colours on screen, laid out over the
// printable area of each page with a new page wherever the text overflows.
#pragma once

#include <QString>

class QPlainTextEdit;
class QPrinter;

namespace tagloom {

void printEditorText(const QPlainTextEdit& editor, QPrinter& printer, const QString& jobTitle);

}  // namespace tagloom
