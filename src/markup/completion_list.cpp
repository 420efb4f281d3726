#include "markup/completion_list.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

namespace tagloom {
namespace {

const QString kObsoleteMark = QStringLiteral(" — устаревший");
constexpr int kColumnPadding = 16;
constexpr int kWidestDescription = 420;  // pixels; a longer line is cut off
constexpr int kTextMargin = 4;

// Each cell is one line of text drawn as it is: the style's own drawing lays every cell out
// anew on each paint, which made a keystroke with the list open cost milliseconds.
class PlainCells : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const bool chosen = option.state & QStyle::State_Selected;
    if (chosen) painter->fillRect(option.rect, option.palette.highlight());
    const QVariant colour = index.data(Qt::ForegroundRole);
    painter->setPen(chosen             ? option.palette.highlightedText().color()
                    : colour.isValid() ? colour.value<QBrush>().color()
                                       : option.palette.text().color());
    painter->save();
    painter->setClipRect(option.rect);
    const QFontMetrics& metrics = option.fontMetrics;
    const int baseline =
        option.rect.top() + (option.rect.height() + metrics.ascent() - metrics.descent()) / 2;
    painter->drawText(QPoint(option.rect.left() + kTextMargin, baseline),
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
  }
};

}  // namespace

CompletionList::CompletionList(QWidget* parent) : QTreeWidget(parent) {
  setColumnCount(2);
  header()->hide();
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setFocusPolicy(Qt::NoFocus);
  viewport()->setFocusPolicy(Qt::NoFocus);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setItemDelegate(new PlainCells(this));
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  hide();
  connect(this, &QTreeWidget::itemClicked, this, [this] { emit offerClicked(); });
}

void CompletionList::setOffers(std::vector<markup::CompletionOffer> offers) {
  offers_ = std::move(offers);
  clear();
  const QFontMetrics metrics = fontMetrics();
  // Measured once, on the longest of each column: measuring every row cost most of a
  // keystroke. The editor's font is fixed-pitch, so the longest is also the widest.
  QString longestName, longestDescription;
  QList<QTreeWidgetItem*> rows;
  rows.reserve(qsizetype(offers_.size()));
  // Descriptions in a grey between the text's colour and the background's.
  const QColor text = palette().color(QPalette::Text), base = palette().color(QPalette::Base);
  const QColor faint((text.red() + base.red()) / 2, (text.green() + base.green()) / 2,
                     (text.blue() + base.blue()) / 2);
  for (const markup::CompletionOffer& offer : offers_) {
    const QString name = QString::fromStdU16String(offer.name);
    QString description = QString::fromStdString(offer.description);
    if (offer.obsolete) description += kObsoleteMark;
    auto* row = new QTreeWidgetItem(QStringList{name, description});
    row->setForeground(1, faint);
    if (offer.obsolete) row->setForeground(0, faint);
    if (name.size() > longestName.size()) longestName = name;
    if (description.size() > longestDescription.size()) longestDescription = description;
    rows.append(row);
  }
  addTopLevelItems(rows);
  // The last column stretches over what the list had been: its width is taken from here.
  const int nameWidth = metrics.horizontalAdvance(longestName) + kColumnPadding;
  const int descriptionWidth =
      std::min(metrics.horizontalAdvance(longestDescription), kWidestDescription) + kColumnPadding;
  setColumnWidth(0, nameWidth);
  if (!rows.isEmpty()) setCurrentItem(rows.front());
  const int rowHeight = rows.isEmpty() ? metrics.height() : sizeHintForRow(0);
  const int shown = std::min(int(rows.size()), kRowsShown);
  const int scrollBar = int(rows.size()) > kRowsShown ? verticalScrollBar()->sizeHint().width() : 0;
  resize(nameWidth + descriptionWidth + scrollBar + 2 * frameWidth(),
         shown * rowHeight + 2 * frameWidth());
}

const markup::CompletionOffer* CompletionList::chosen() const {
  const int row = currentIndex().row();
  return row >= 0 && std::size_t(row) < offers_.size() ? &offers_[std::size_t(row)] : nullptr;
}

void CompletionList::moveChoice(int rows) {
  if (offers_.empty()) return;
  const int row = std::clamp(currentIndex().row() + rows, 0, int(offers_.size()) - 1);
  setCurrentItem(topLevelItem(row));
}

}  // namespace tagloom
