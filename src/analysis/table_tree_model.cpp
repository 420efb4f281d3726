/*
 * Flattens an analysis tree into one byte string and two arrays, and answers a view's queries from
 * them. show copies everything within one model reset; afterwards index stores a cell's parent row
 * in the internal id, from which parent, rowCount and textOf tell cells and top-level nodes apart.
 * Text stays in page bytes until data passes it to the decode_ callback.
 */
#include "analysis/table_tree_model.h"

namespace tagloom {

// An index's internal id is 0 for a top-level node and its row's number plus 1 for a cell.

TableTreeModel::TableTreeModel(Decode decode, QObject* parent)
    : QAbstractItemModel(parent), decode_(std::move(decode)) {}

TableTreeModel::Span TableTreeModel::keep(std::string_view text) {
  Span span{bytes_.size(), text.size()};
  bytes_.append(text);
  return span;
}

void TableTreeModel::show(const analysis::TreeModel& tree) {
  beginResetModel();
  bytes_.clear();
  top_.clear();
  cells_.clear();
  // Totals are counted first so that each array is reserved once and does not regrow while it is
  // filled.
  std::size_t bytes = 0, cells = 0;
  for (const analysis::TreeNode& node : tree.nodes()) {
    bytes += node.text.size();
    cells += node.children.size();
    for (const std::string& cell : node.children) bytes += cell.size();
  }
  const auto leftOut = tree.leftOutNode();
  bytes_.reserve(bytes + (leftOut ? leftOut->size() : 0));
  top_.reserve(tree.nodes().size() + 1);
  cells_.reserve(cells);
  for (const analysis::TreeNode& node : tree.nodes()) {
    // cells_.size() is taken before the row's cells are appended, so rows of 2 and 3 cells get
    // firstCell 0 and 2.
    top_.push_back({keep(node.text), cells_.size(), node.children.size()});
    for (const std::string& cell : node.children) cells_.push_back(keep(cell));
  }
  if (leftOut) top_.push_back({keep(*leftOut), cells_.size(), 0});
  endResetModel();
}

QModelIndex TableTreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (!hasIndex(row, column, parent)) return {};
  return createIndex(row, column, parent.isValid() ? quintptr(parent.row()) + 1 : 0);
}

QModelIndex TableTreeModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || child.internalId() == 0) return {};
  // A cell with id 3 has the top-level node in row 2 as its parent.
  return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int TableTreeModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return int(top_.size());
  if (parent.column() != 0 || parent.internalId() != 0) return 0;  // cells have no children
  return int(top_[std::size_t(parent.row())].cellCount);
}

int TableTreeModel::columnCount(const QModelIndex&) const { return 1; }

std::string_view TableTreeModel::textOf(const QModelIndex& index) const {
  const Span span = index.internalId() == 0
                        ? top_[std::size_t(index.row())].text
                        : cells_[top_[index.internalId() - 1].firstCell + std::size_t(index.row())];
  return std::string_view(bytes_).substr(span.begin, span.size);
}

QVariant TableTreeModel::data(const QModelIndex& index, int role) const {
  // The index has to be checked before textOf, which uses its row and id directly as array
  // positions.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole) return {};
  return decode_(textOf(index));
}

}  // namespace tagloom
