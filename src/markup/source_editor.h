// Memo1, the source editor: the view of the page (markup/page.h). It shows what of the
// page has come so far, takes the user's typing, and holds the caret; the commands read
// and change the page through the page itself.
#pragma once

#include <QTextBlock>
#include <functional>

#include "markup/page.h"
#include "markup/source_view.h"

namespace tagloom {

class CaretMarks;
class EditorZoom;
class LineNumberMargin;
class TagCompletion;

class SourceEditor : public SourceView, public PageView {
  Q_OBJECT
 public:
  explicit SourceEditor(Page& page, QWidget* parent = nullptr);
  ~SourceEditor() override;

  // The page shown; commands read and change it there.
  Page& page() const { return page_; }

  // The aids around the text, each its own part: the line numbers at the left, the marks
  // of the current line and the tag pair, closing tags as they are typed, the zoom.
  LineNumberMargin& lineNumbers() const { return *lineNumbers_; }
  CaretMarks& caretMarks() const { return *caretMarks_; }
  TagCompletion& tagCompletion() const { return *tagCompletion_; }
  EditorZoom& zoom() const { return *zoom_; }

  // For the margin: the first block on screen, a block's rectangle in viewport pixels,
  // and the room kept free left of the viewport.
  QTextBlock firstShownBlock() const { return firstVisibleBlock(); }
  QRectF shownBlockRect(const QTextBlock& block) const { return blockRect(block); }
  void setLeftMargin(int width) { setViewportMargins(width, 0, 0, 0); }

  // PageView.
  QTextCursor viewCaret() const override { return textCursor(); }
  void showCaret(const QTextCursor& caret, Reveal how) override;
  bool isReadOnly() const override { return SourceView::isReadOnly(); }
  void expectLines(int lines) override;
  void appendPiece(const std::function<void()>& insert) override;
  void piecesDone() override;
  QWidget& surface() override { return *viewport(); }
  bool takesDuringLoad(const QObject* receiver, const QEvent& event) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Page& page_;
  LineNumberMargin* lineNumbers_ = nullptr;  // a child widget
  CaretMarks* caretMarks_ = nullptr;         // child objects
  TagCompletion* tagCompletion_ = nullptr;
  EditorZoom* zoom_ = nullptr;
};

}  // namespace tagloom
