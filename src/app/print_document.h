// Printing the editor's whole text: its font and the colours on screen, laid out over the
// printable area of each page with a new page wherever the text overflows.
#pragma once

#include <QString>

class QPrinter;

namespace tagloom {

class SourceEditor;

void printEditorText(SourceEditor& editor, QPrinter& printer, const QString& jobTitle);

}  // namespace tagloom
