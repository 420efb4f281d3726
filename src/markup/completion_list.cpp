#include "markup/completion_list.h"

#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

namespace tagloom {
namespace {

const QString kObsoleteMark = QStringLiteral(" — устаревший");
constexpr int kColumnPadding = 16;
constexpr int kWidestDescription = 420;  // pixels; a longer line is cut with an ellipsis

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
  setTextElideMode(Qt::ElideRight);
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  hide();
  connect(this, &QTreeWidget::itemClicked, this, [this] { emit offerClicked(); });
}

void CompletionList::setOffers(std::vector<markup::CompletionOffer> offers) {
  offers_ = std::move(offers);
  setUpdatesEnabled(false);
  clear();
  const QFontMetrics metrics = fontMetrics();
  int nameWidth = 0, descriptionWidth = 0;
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
    nameWidth = std::max(nameWidth, metrics.horizontalAdvance(name));
    descriptionWidth = std::max(descriptionWidth, metrics.horizontalAdvance(description));
    rows.append(row);
  }
  addTopLevelItems(rows);
  // The last column stretches over what the list had been: its width is taken from here.
  nameWidth += kColumnPadding;
  descriptionWidth = std::min(descriptionWidth, kWidestDescription) + kColumnPadding;
  setColumnWidth(0, nameWidth);
  if (!rows.isEmpty()) setCurrentItem(rows.front());
  const int rowHeight = rows.isEmpty() ? metrics.height() : sizeHintForRow(0);
  const int shown = std::min(int(rows.size()), kRowsShown);
  const int scrollBar = int(rows.size()) > kRowsShown ? verticalScrollBar()->sizeHint().width() : 0;
  resize(nameWidth + descriptionWidth + scrollBar + 2 * frameWidth(),
         shown * rowHeight + 2 * frameWidth());
  setUpdatesEnabled(true);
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
