// Printing the whole page as `view` shows it: its font and the colours on screen, laid
// out over the printable area of each page with a new page wherever the text overflows.
#pragma once

#include <QString>
#include <QTextDocument>
#include <memory>

class QWidget;
class QPrinter;

namespace tagloom {

class Page;

// The text printed: the whole page with the view's font (in points) and colours.
std::unique_ptr<QTextDocument> printedCopy(Page& page, const QWidget& view);

void printPage(Page& page, const QWidget& view, QPrinter& printer,
               const QString& jobTitle);

}  // namespace tagloom
