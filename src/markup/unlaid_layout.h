// The page's document layout: it lays nothing out. The editor's view measures and paints
// the rows it shows itself (markup/source_view.h), so an edit costs the document no
// layout of its lines, and a page without a view (loading, tests) none at all.
#pragma once

#include <QAbstractTextDocumentLayout>

namespace tagloom {

class UnlaidLayout : public QAbstractTextDocumentLayout {
 public:
  using QAbstractTextDocumentLayout::QAbstractTextDocumentLayout;
  void draw(QPainter*, const PaintContext&) override {}
  int hitTest(const QPointF&, Qt::HitTestAccuracy) const override { return -1; }
  int pageCount() const override { return 1; }
  QSizeF documentSize() const override { return {}; }
  QRectF frameBoundingRect(QTextFrame*) const override { return {}; }
  QRectF blockBoundingRect(const QTextBlock&) const override { return {}; }

 protected:
  void documentChanged(int, int, int) override {}
};

}  // namespace tagloom
