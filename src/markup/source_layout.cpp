#include "markup/source_layout.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace tagloom {
namespace {

// The width a laid-out line asks of the page, margins included.
qreal widthOf(const QTextLayout& layout, qreal margin) {
  qreal width = 0;
  for (int i = 0; i < layout.lineCount(); ++i)
    width = std::max(width, layout.lineAt(i).naturalTextWidth() + 2 * margin);
  return width;
}

}  // namespace

SourceLayout::SourceLayout(QTextDocument* document)
    : QPlainTextDocumentLayout(document), blockCount_(document->blockCount()) {
  // Qt's layout lays out anew (a new width, font or wrap) or repaints everything: the
  // width kept for the line laid out here may be stale.
  connect(this, &QAbstractTextDocumentLayout::update, this, [this] { widestLine_ = -1; });
}

void SourceLayout::documentChanged(int from, int removed, int added) {
  QTextDocument* doc = document();
  if (doc->blockCount() != blockCount_) widestLine_ = -1;  // lines came or went
  const QTextBlock block = doc->findBlock(from);
  // What changed lies in one line when the added text holds no line break (it ends before
  // the line's own break) and the page kept its count of lines, so that the removed text
  // held none either; or when it is a new look of the line (newLook).
  const bool withinOneLine = block.isValid() && block.length() > 0 &&
                             doc->blockCount() == blockCount_ &&
                             (newLook_ || from + added <= block.position() + block.length() - 1);
  if (!withinOneLine || !layOutWidestLine(block)) {
    if (block.blockNumber() == widestLine_) widestLine_ = -1;
    QPlainTextDocumentLayout::documentChanged(from, removed, added);
  }
  blockCount_ = doc->blockCount();
}

void SourceLayout::newLook(const QTextBlock& block) {
  newLook_ = true;
  document()->markContentsDirty(block.position(), block.length());
  newLook_ = false;
}

bool SourceLayout::layOutWidestLine(const QTextBlock& block) {
  QTextDocument* doc = document();
  QTextLayout* layout = block.layout();
  const qreal margin = doc->documentMargin();
  const qreal widest = documentSize().width();
  // The lines laid out before the change are still there, unless a new look took them:
  // only a line as wide as the widest can send Qt's layout through the whole page.
  if (block.blockNumber() != widestLine_) {
    if (layout->lineCount() == 0 || widthOf(*layout, margin) < widest) return false;
    widestLine_ = block.blockNumber();
    lineWidth_ = layout->lineAt(0).width();  // the view's, less the margins
  }
  // The line's rows as last laid out (kept by the block when a new look takes its lines).
  const int rowsBefore = block.lineCount();

  layout->setTextOption(doc->defaultTextOption());
  qreal height = 0;
  layout->beginLayout();
  for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
    line.setLeadingIncluded(true);
    line.setLineWidth(lineWidth_);
    line.setPosition(QPointF(margin, height));
    height += line.height();
    if (line.leading() < 0) height += std::ceil(line.leading());
  }
  layout->endLayout();
  QTextBlock(block).setLineCount(block.isVisible() ? layout->lineCount() : 0);
  const bool rowsChanged = block.lineCount() != rowsBefore;

  // Wider than the widest: Qt's layout learns the page's new width (it takes the rows laid
  // out here for the line's old ones, so it repaints no more than the line).
  if (widthOf(*layout, margin) > widest) {
    QPlainTextDocumentLayout::documentChanged(block.position(), 0, 1);
  } else if (rowsChanged) {
    emit documentSizeChanged(documentSize());
  }
  // A line of other rows moves every line below it.
  if (rowsChanged)
    emit update(QRectF(0., -margin, 1000000000., 1000000000.));
  else
    emit updateBlock(block);
  return true;
}

}  // namespace tagloom
