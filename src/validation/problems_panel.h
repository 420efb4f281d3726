// The panel of problems below the editor: a row per problem (level, line, column,
// message), a line that sums them up, a close button. Activating a row (double click,
// Enter) asks for a jump to its place; Escape or the close button hides the panel. Once
// the page changes, the rows are of an older text: they stay to be read, greyed, and no
// longer jump.
#pragma once

#include <QWidget>
#include <memory>

#include "validation/problem.h"

class QLabel;
class QToolButton;
class QTreeView;

namespace tagloom::validation {

class ProblemsModel;

class ProblemsPanel : public QWidget {
  Q_OBJECT
 public:
  explicit ProblemsPanel(QWidget* parent = nullptr);
  ~ProblemsPanel() override;

  // A check of the current text is under way.
  void showChecking();
  // The problems of the current text; "Ошибок не найдено" for none.
  void showProblems(std::shared_ptr<const Problems> problems);
  // The check could not be made.
  void showFailure(const QString& reason);
  // The page changed since the rows were made.
  void markStale();
  bool isStale() const { return stale_; }

  // What the panel shows: the summary line, the rows, the place of a row.
  QString summary() const;
  int rowCount() const;
  QTreeView& rows() const { return *rows_; }

 signals:
  // A row was activated: its place in the editor (line and column from 1).
  void jumpRequested(int line, int column);
  // Escape or the close button: the panel has hidden itself.
  void closed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void activate(const QModelIndex& index);
  void close();

  QLabel* summary_ = nullptr;
  QToolButton* close_ = nullptr;
  QTreeView* rows_ = nullptr;
  ProblemsModel* model_ = nullptr;
  bool stale_ = false;
};

}  // namespace tagloom::validation
