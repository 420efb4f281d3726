#include "app/print_document.h"

#include <QPlainTextEdit>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include "highlight/markup_highlighter.h"
#include "markup/source_editor.h"

namespace tagloom {

void printEditorText(SourceEditor& editor, QPrinter& printer, const QString& jobTitle) {
  printer.setDocName(jobTitle);
  printer.setFullPage(false);  // the printable area of each page

  // The colours on screen live in the blocks' layouts (the highlighter's formats), not in
  // the document: every block gets them, then they are copied over run by run.
  const QTextDocument& page = editor.wholePage();
  highlight::completeColouring(editor);
  QTextDocument copy;
  // A font sized in screen pixels would come out tiny at printer resolution.
  QFont font = editor.font();
  if (font.pixelSize() > 0) font.setPointSizeF(font.pixelSize() * 72.0 / editor.logicalDpiY());
  copy.setDefaultFont(font);
  QTextCursor out(&copy);
  QTextCharFormat plain;
  plain.setForeground(editor.palette().color(QPalette::Text));
  bool first = true;
  for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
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
  // Paged to the printable area in screen units, with no margin of its own: printing
  // then lays it out exactly there and adds no page numbers.
  QSizeF area = printer.pageRect(QPrinter::Point).size() * (editor.logicalDpiY() / 72.0);
  copy.setDocumentMargin(0);
  copy.setPageSize(area);
  copy.print(&printer);
}

}  // namespace tagloom
