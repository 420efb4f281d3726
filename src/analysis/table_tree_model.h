// The "Таблица" tree as a read-only item model. It keeps its own copy of the run's tree
// in a few flat arrays, so showing a large table costs no object per node, and decodes a
// node's text only when the view asks for it. Rows are at the top level with their cells
// as children; cells found before any row, and the note on matches left out, are
// top-level nodes without children.
#pragma once

#include <QAbstractItemModel>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/view_text.h"

namespace tagloom {

class TableTreeModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  // How the page's bytes become the text shown.
  using Decode = std::function<QString(std::string_view bytes)>;
  explicit TableTreeModel(Decode decode, QObject* parent = nullptr);

  // Replaces what the model shows by the tree, in one reset.
  void show(const analysis::TreeModel& tree);

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  struct Span {
    std::size_t begin = 0, size = 0;
  };
  struct TopNode {
    Span text;
    std::size_t firstCell = 0, cellCount = 0;
  };
  Span keep(std::string_view text);
  std::string_view textOf(const QModelIndex& index) const;

  Decode decode_;
  std::string bytes_;  // every node's text, one after the other
  std::vector<TopNode> top_;
  std::vector<Span> cells_;  // the cells of all rows, row after row
};

}  // namespace tagloom
