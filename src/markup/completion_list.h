// The list of the completion offers shown under the caret: a name and its line of
// description per row, an obsolete item marked so. It never takes the focus: the editor
// keeps it and hands over the keys that move through the list.
#pragma once

#include <QTreeWidget>
#include <vector>

#include "markup/completion_offers.h"

namespace tagloom {

class CompletionList : public QTreeWidget {
  Q_OBJECT
 public:
  explicit CompletionList(QWidget* parent);

  // Fills the list, the first row chosen; sized for up to kRowsShown rows.
  void setOffers(std::vector<markup::CompletionOffer> offers);
  const markup::CompletionOffer* chosen() const;
  // Moves the choice by `rows` (negative: up), stopping at the ends.
  void moveChoice(int rows);
  int rowsShown() const { return kRowsShown; }

 signals:
  void offerClicked();

 private:
  static constexpr int kRowsShown = 10;
  std::vector<markup::CompletionOffer> offers_;
};

}  // namespace tagloom
