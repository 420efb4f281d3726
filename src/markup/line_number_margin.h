// The line numbers at the editor's left: one number per line of the page (a wrapped line
// keeps one number, beside its first row), in the editor's font, the caret's line marked.
// Only the lines on screen are visited, so the page's size costs nothing.
#pragma once

#include <QMap>
#include <QString>
#include <QWidget>
#include <vector>

namespace tagloom {

class SourceEditor;

class LineNumberMargin : public QWidget {
  Q_OBJECT
 public:
  explicit LineNumberMargin(SourceEditor& editor);

  // Shows or hides the margin; the editor's text takes the room it leaves.
  void setShown(bool on);
  bool isShown() const { return shown_; }

  // The width the numbers of the page need: the digits of its last line's number and a
  // little room on either side.
  int neededWidth() const;

  // Before a text of `lines` lines replaces the page (0 once it is in): the margin takes
  // their width while the editor is still empty, since widening it afterwards would lay
  // out every line of the new text again.
  void expectLines(int lines);

  // A number on screen: its line (from 1), the top of that line's first row and the row's
  // height, in the margin's pixels; `current`: the caret's line.
  struct Number {
    int line, top, height;
    bool current;
  };
  // The numbers of the lines whose first row meets the rows [top, bottom].
  std::vector<Number> numbersBetween(int top, int bottom) const;

  // Lines (from 1) marked beside their numbers, each with the text its mark shows as a
  // tooltip; the marks' owner keeps them true to the text.
  void setMarks(QMap<int, QString> marks);
  const QMap<int, QString>& marks() const { return marks_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fitToEditor();

  SourceEditor& editor_;
  bool shown_ = true;
  int currentLine_ = -1;  // the block number last marked
  int marginWidth_ = -1;  // the room last kept for the numbers
  int expectedLines_ = 0; // the lines of a text being loaded
  QMap<int, QString> marks_;
};

}  // namespace tagloom
