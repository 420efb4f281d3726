/*
 * Shows a list of problems under a one-line summary and reports which place the user wants to go
 * to. The model reads its rows straight from a shared, constant list; the panel swaps that list,
 * sets the summary and hides the rows when there are none. Once the text changes, markStale()
 * greys the rows and stops jumps until showProblems() brings a new result. Choosing a row and
 * closing the panel go out as signals, so the panel itself does not touch the editor.
 */
#include "validation/problems_panel.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "base/close_caption.h"
#include "validation/messages.h"
#include "validation/plain_tip.h"

namespace tagloom::validation {
namespace {

// The order must match the titles in headerData(); ColumnCount counts the entries before it, so it
// must stay last.
enum Column { LevelColumn, LineColumn, ColumnColumn, MessageColumn, ColumnCount };

QStyle::StandardPixmap levelPicture(Level level) {
  switch (level) {
    case Level::Error:
      return QStyle::SP_MessageBoxCritical;
    case Level::Warning:
      return QStyle::SP_MessageBoxWarning;
    case Level::Note:
      return QStyle::SP_MessageBoxInformation;
  }
  return QStyle::SP_MessageBoxInformation;
}

// The size is passed because a string_view need not end in a zero byte.
QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

// The rows over the problems as the validator made them: a page's tens of thousands of
// problems cost nothing until they are on screen.
class ProblemsModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  void setProblems(std::shared_ptr<const Problems> problems) {
    // The list and the flag change between the two reset calls, so the view drops its old indexes
    // before it asks for rows again.
    beginResetModel();
    problems_ = std::move(problems);
    stale_ = false;
    endResetModel();
  }
  void setStale() {
    stale_ = true;
    // dataChanged repaints without a reset, so the current row stays. Without the guard an empty
    // list would ask for row -1.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
  }
  const Problem& problem(int row) const { return (*problems_)[std::size_t(row)]; }

  // A valid parent gets 0 rows: the tree view would otherwise find the whole list again beneath
  // each row.
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() || !problems_ ? 0 : int(problems_->size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : ColumnCount;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    const Problem& p = problem(index.row());
    if (role == Qt::DisplayRole) {
      switch (index.column()) {
        case LevelColumn:
          return fromUtf8(levelName(p.level));
        case LineColumn:
          return p.line;
        case ColumnColumn:
          return p.column;
        case MessageColumn:
          return fromUtf8(p.message);
      }
    }
    if (role == Qt::DecorationRole && index.column() == LevelColumn)
      return QApplication::style()->standardIcon(levelPicture(p.level));
    if (role == Qt::ForegroundRole && stale_)
      return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
    if (role == Qt::ToolTipRole && index.column() == MessageColumn)
      return plainTip(fromUtf8(p.message));
    return {};
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const kTitles[] = {"Уровень", "Строка", "Столбец", "Сообщение"};
    return QString::fromUtf8(kTitles[section]);
  }

 private:
  // Shared with PageValidation, which keeps the same list as its last result.
  std::shared_ptr<const Problems> problems_;
  // Greys the rows; the panel has a flag of its own that stops jumps.
  bool stale_ = false;
};

ProblemsPanel::ProblemsPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("ValidationPanel");
  summary_ = new QLabel;
  summary_->setObjectName("ValidationSummary");
  close_ = new QToolButton;
  close_->setObjectName("ValidationClose");
  close_->setAutoRaise(true);
  close_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  close_->setToolTip(kCloseCaption);
  model_ = new ProblemsModel(this);
  rows_ = new QTreeView;
  rows_->setObjectName("ValidationRows");
  rows_->setModel(model_);
  rows_->setRootIsDecorated(false);
  // Lets the view take one row's height for all instead of measuring tens of thousands.
  rows_->setUniformRowHeights(true);
  rows_->setAllColumnsShowFocus(true);
  rows_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  rows_->header()->setStretchLastSection(true);
  rows_->header()->setSectionResizeMode(QHeaderView::Interactive);

  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(4, 0, 0, 0);
  bar->addWidget(summary_, 1);
  bar->addWidget(close_);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 2, 0, 0);
  column->setSpacing(0);
  column->addLayout(bar);
  column->addWidget(rows_, 1);
  // About eight rows: the editor keeps most of the page.
  setFixedHeight(rows_->fontMetrics().height() * 8 + summary_->sizeHint().height() + 24);

  // A double click also activates: one signal serves both.
  connect(rows_, &QTreeView::activated, this, &ProblemsPanel::activate);
  connect(close_, &QToolButton::clicked, this, &ProblemsPanel::close);
  hide();
}

ProblemsPanel::~ProblemsPanel() = default;

void ProblemsPanel::showChecking() { summary_->setText("Идёт проверка разметки..."); }

void ProblemsPanel::showProblems(std::shared_ptr<const Problems> problems) {
  stale_ = false;
  // Read before the list is moved into the model, which leaves `problems` null.
  const bool none = problems->empty();
  summary_->setText(none ? QString("Ошибок не найдено")
                         : QString("Найдено проблем: %1").arg(problems->size()));
  model_->setProblems(std::move(problems));
  rows_->setVisible(!none);
  if (!none) {
    for (int c : {LevelColumn, LineColumn, ColumnColumn}) rows_->resizeColumnToContents(c);
    // With a current row, Enter works as soon as PageValidation moves the focus here.
    rows_->setCurrentIndex(model_->index(0, 0));
  }
}

void ProblemsPanel::showFailure(const QString& reason) {
  model_->setProblems(std::make_shared<const Problems>());
  rows_->hide();
  summary_->setText(reason);
}

void ProblemsPanel::markStale() {
  // Called at each change of the text; the early return spares repainting the rows for the changes
  // that follow the first.
  if (stale_) return;
  stale_ = true;
  model_->setStale();
  summary_->setText("Текст изменён после проверки");
}

QString ProblemsPanel::summary() const { return summary_->text(); }

int ProblemsPanel::rowCount() const { return model_->rowCount(); }

void ProblemsPanel::activate(const QModelIndex& index) {
  // The rows of an older text no longer say where their problems are.
  if (stale_ || !index.isValid()) return;
  const Problem& p = model_->problem(index.row());
  emit jumpRequested(p.line, p.column);
}

// Hides the panel but keeps its rows. The signal comes after hide(), so the panel is already gone
// when PageValidation's handler gives the editor the focus.
void ProblemsPanel::close() {
  hide();
  emit closed();
}

// Keys the focused child leaves unhandled arrive here, so Escape closes the panel from the list
// too.
void ProblemsPanel::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace tagloom::validation
