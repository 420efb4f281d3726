// The marks that follow the caret: the current line lightly shaded across the editor's
// width (every row of a wrapped line), and, with the caret in a tag's name, that tag and
// its partner. They live among the editor's extra selections beside any others, which
// they leave in place.
#pragma once

#include <QObject>
#include <optional>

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

 private:
  SourceEditor& editor_;
  bool currentLine_ = true;
  std::optional<markup::TagPair> pair_;
};

}  // namespace tagloom
