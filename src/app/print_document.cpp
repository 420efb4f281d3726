#include "app/print_document.h"

#include <QWidget>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include "highlight/markup_highlighter.h"
#include "markup/page.h"

namespace tagloom {

std::unique_ptr<QTextDocument> printedCopy(Page& page, const QWidget& view) {
  // The colours on screen live in the blocks' layouts (the highlighter's formats), not in
  // the document: every block gets them, then they are copied over run by run.
  const QTextDocument& whole = page.whole();
  highlight::completeColouring(view);
  auto copy = std::make_unique<QTextDocument>();
  // A font sized in screen pixels would come out tiny at printer resolution.
  QFont font = view.font();
  if (font.pixelSize() > 0) font.setPointSizeF(font.pixelSize() * 72.0 / view.logicalDpiY());
  copy->setDefaultFont(font);
  QTextCursor out(copy.get());
  QTextCharFormat plain;
  plain.setForeground(view.palette().color(QPalette::Text));
  bool first = true;
  for (QTextBlock block = whole.begin(); block.isValid(); block = block.next()) {
    if (!first) out.insertBlock();
    first = false;
    const QString text = block.text();
    int at = 0;
    for (const auto& range : block.layout()->formats()) {
      if (range.start > at) out.insertText(text.mid(at, range.start - at), plain);
      QTextCharFormat f = plain;
      if (range.format.hasProperty(QTextFormat::ForegroundBrush))
        f.setForeground(range.format.foreground());
      out.insertText(text.mid(range.start, range.length), f);
      at = range.start + range.length;
    }
    if (at < text.size()) out.insertText(text.mid(at), plain);
  }
  return copy;
}

void printPage(Page& page, const QWidget& view, QPrinter& printer,
               const QString& jobTitle) {
  printer.setDocName(jobTitle);
  printer.setFullPage(false);  // the printable area of each page
  const std::unique_ptr<QTextDocument> copy = printedCopy(page, view);
  // Paged to the printable area in screen units, with no margin of its own: printing
  // then lays it out exactly there and adds no page numbers.
  QSizeF area = printer.pageRect(QPrinter::Point).size() * (view.logicalDpiY() / 72.0);
  copy->setDocumentMargin(0);
  copy->setPageSize(area);
  copy->print(&printer);
}

}  // namespace tagloom
