/*
 * Shows the unsaved copies as rows of a modal dialog and turns the user's answer into an action
 * and a row number. The rows keep the order of the offers, so the row returned is also the index
 * into the caller's list. Buttons and row activation end in one lambda, which records the choice
 * and closes the dialog.
 */
#include "recovery/recovery_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tagloom::recovery {
namespace {

const QStringList kColumns = {"Страница", "Папка",         "Изменена",
                              "Размер",   "Первая строка", "Страница сейчас"};

}  // namespace

RecoveryChoice chooseInDialog(QWidget* parent, const QList<RecoveryOffer>& offers) {
  QDialog dialog(parent);
  dialog.setObjectName("RecoveryDialog");
  dialog.setWindowTitle("Восстановление несохранённой работы");
  dialog.resize(760, 300);
  auto* column = new QVBoxLayout(&dialog);
  column->addWidget(new QLabel(
      "Tagloom завершился, не сохранив изменения в этих страницах. Что с ними сделать?"));

  auto* list = new QTreeWidget;
  list->setObjectName("RecoveryList");
  list->setRootIsDecorated(false);
  list->setHeaderLabels(kColumns);
  for (const RecoveryOffer& o : offers)
    list->addTopLevelItem(new QTreeWidgetItem(
        QStringList{o.page, o.folder, o.changed, o.size, o.firstLine, o.pageState}));
  list->setCurrentItem(list->topLevelItem(0));
  list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  column->addWidget(list, 1);

  RecoveryChoice choice;
  // Reads the current row at the moment of the answer; with no current row the index is -1, which
  // the check after exec() turns away.
  auto choose = [&](RecoveryChoice::Action action) {
    choice = {action, list->indexOfTopLevelItem(list->currentItem())};
    dialog.accept();
  };
  auto* buttons = new QDialogButtonBox;
  auto add = [&](const QString& text, RecoveryChoice::Action action,
                 QDialogButtonBox::ButtonRole role) {
    QPushButton* b = buttons->addButton(text, role);
    // `action` is captured by value because it is a parameter of `add`, gone by the time of the
    // click; `choose` outlives exec(), so a reference will do.
    QObject::connect(b, &QPushButton::clicked, &dialog, [&choose, action] { choose(action); });
    return b;
  };
  add("Восстановить", RecoveryChoice::Action::Restore, QDialogButtonBox::AcceptRole)
      ->setDefault(true);
  add("Удалить", RecoveryChoice::Action::Delete, QDialogButtonBox::DestructiveRole);
  add("Позже", RecoveryChoice::Action::Later, QDialogButtonBox::RejectRole);
  QObject::connect(list, &QTreeWidget::itemActivated, &dialog,
                   [&choose] { choose(RecoveryChoice::Action::Restore); });
  column->addWidget(buttons);

  // Escape or the window's close button never reaches `choose`, so the caller gets a default
  // RecoveryChoice.
  if (dialog.exec() != QDialog::Accepted || choice.row < 0) return {};
  return choice;
}

}  // namespace tagloom::recovery
