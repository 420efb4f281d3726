// The marks that follow the caret: the current line lightly shaded across the editor's
// width (every row of a wrapped line), and, with the caret in a tag's name, that tag and
// its partner. Both are painted under the text, the selection and any extra selections.
#pragma once

#include <QColor>
#include <QObject>
#include <QRectF>
#include <QTextCursor>
#include <optional>
#include <utility>
#include <vector>

#include "markup/tag_pairs.h"

class QTextDocument;

namespace tagloom {

class SourceEditor;

// The tag whose name holds `caret` and its partner, in page positions; the partner is
// looked for within kTagSearchReach characters of the caret.
std::optional<markup::TagPair> tagPairAt(const QTextDocument& document, int caret);

class CaretMarks : public QObject {
  Q_OBJECT
 public:
  explicit CaretMarks(SourceEditor& editor);

  void setCurrentLineShown(bool on);
  bool currentLineShown() const { return currentLine_; }

  // The tag pair marked now, in page positions.
  const std::optional<markup::TagPair>& tagPair() const { return pair_; }

  // Marks the caret's line and tag pair again.
  void refresh();

  static QColor currentLineColour();

  // The band's rows in viewport pixels that reach into `area`: every row of the caret's
  // line, across the width the editor paints text in. None when switched off.
  std::vector<QRectF> bandRows(const QRectF& area) const;
  // The tag pair's marks, [from, to) in page positions, the tag first.
  std::vector<std::pair<int, int>> pairMarks() const;
  static QColor tagPairColour();

  // Paints the band and the tag pair's marks into `area` of the viewport, before the
  // editor paints its text, the selection and any extra selections over them.
  void paintUnderText(const QRect& area) const;

 private:
  // The rectangles of [from, to) within one line, a row each, in viewport pixels; none
  // when that line is not on screen.
  std::vector<QRectF> spanRows(int from, int to) const;
  void repaintPair() const;
  // The rectangle of `line` in viewport pixels when any of it is on screen.
  std::optional<QRectF> shownRect(const QTextBlock& line) const;
  // Has the viewport repaint the rows of `line` across its width.
  void repaintRows(const QTextBlock& line) const;

  SourceEditor& editor_;
  bool currentLine_ = true;
  std::optional<markup::TagPair> pair_;
  // Where the band was last asked for: a cursor follows the line through edits.
  QTextCursor bandLine_;
  bool bandShown_ = false;
  std::vector<QTextCursor> pairMarks_;  // they follow the text through edits
};

}  // namespace tagloom
