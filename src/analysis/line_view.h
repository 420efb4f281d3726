// A read-only view of many lines that never wrap, for the analysis listings: a large page
// gives hundreds of thousands of lines, which a text editor widget lays out one block at a
// time. This view keeps the text as one string with the start of every line, paints only
// the lines in sight, and lets the user select whole lines and copy them.
#pragma once

#include <QAbstractScrollArea>
#include <QString>
#include <vector>

namespace tagloom {

class LineView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit LineView(QWidget* parent = nullptr);

  // Shows text, its lines split at '\n'; the selection is dropped and the view returns to
  // the top left.
  void setPlainText(QString text);
  void clear() { setPlainText({}); }
  // The lines joined with '\n', as set.
  QString toPlainText() const { return text_; }
  // No lines for an empty text; otherwise one more than its line breaks.
  int lineCount() const { return static_cast<int>(starts_.size()); }
  QStringView line(int index) const;

  // The selected lines, first and last, both -1 when none are.
  int selectionFirst() const;
  int selectionLast() const;
  QString selectedText() const;
  void selectAll();
  // Puts the selected lines on the clipboard; nothing selected leaves it as it is.
  void copy() const;

  // The width the horizontal scroll bar spans, in pixels, margins included.
  int contentWidth() const { return widest_ + 2 * kMargin; }
  int firstVisibleLine() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  static constexpr int kMargin = 4;

  int lineHeight() const;
  int visibleLines() const;  // lines that fit whole, at least 1
  int lineAt(int y) const;   // clamped to the lines there are
  void measureLongest();
  void updateScrollBars();
  void select(int anchor, int current);
  void scrollToLine(int index);

  QString text_;
  std::vector<qsizetype> starts_;  // where each line begins in text_
  // The lines with the most characters, measured when the text is set; measuring all of
  // them takes seconds on a large page. A shorter line of wider letters can be wider
  // still: the width grows when such a line is painted.
  std::vector<int> longest_;
  int widest_ = 0;
  int anchor_ = -1, current_ = -1;  // selection: the line it started at and where it ends
};

}  // namespace tagloom
