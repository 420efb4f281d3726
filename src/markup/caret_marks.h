// The marks that follow the caret: the current line lightly shaded across the editor's
// width (every row of a wrapped line), and, with the caret in a tag's name, that tag and
// its partner. The shade is a band painted under the text; the tag pair lives among the
// editor's extra selections beside any others, which it leaves in place.
#pragma once

#include <QColor>
#include <QObject>
#include <QRectF>
#include <QTextCursor>
#include <optional>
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
  // Paints the band into `area` of the viewport, before the editor paints its text, the
  // selection and the other marks over it.
  void paintBand(const QRect& area) const;

 private:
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
};

}  // namespace tagloom
