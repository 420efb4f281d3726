/*
 * Builds the two search dialogs from a shared base. The base constructor lays out the search
 * field, options and buttons, and keeps the field grid and button column so that the replace
 * dialog can add to them afterwards. Clicks are passed on as signals without arguments, and the
 * receiver reads the texts and options back from the dialog. No searching is done here.
 */
#include "app/find_replace_dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/close_caption.h"

namespace tagloom {

SearchDialog::SearchDialog(const QString& title, QWidget* parent) : QDialog(parent) {
  setWindowTitle(title);
  setModal(false);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  SearchText = new QLineEdit;
  SearchText->setObjectName("SearchText");
  MatchCase = new QCheckBox("С учетом &регистра");
  MatchCase->setObjectName("MatchCase");
  WholeWord = new QCheckBox("Только &слово целиком");
  WholeWord->setObjectName("WholeWord");
  Up = new QRadioButton("В&верх");
  Up->setObjectName("Up");
  Down = new QRadioButton("Вн&из");
  Down->setObjectName("Down");
  // One direction has to be set from the start, since options() reads only this button.
  Down->setChecked(true);
  FindNext = new QPushButton("Найти &дальше");
  FindNext->setObjectName("FindNext");
  // Enter in a text field presses this button.
  FindNext->setDefault(true);
  // Signal to signal: the click is passed straight on, and its checked argument is dropped.
  connect(FindNext, &QPushButton::clicked, this, &SearchDialog::findRequested);
  // As Escape and the title bar do.
  CloseButton = new QPushButton('&' + kCloseCaption);
  CloseButton->setObjectName("CloseButton");
  // reject() ends in QDialog's finished signal, which FindReplace uses to give the focus back.
  // Merely hiding the dialog would not raise it.
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);

  fields_ = new QGridLayout;
  auto* what = new QLabel("&Образец:");
  what->setBuddy(SearchText);
  fields_->addWidget(what, 0, 0);
  fields_->addWidget(SearchText, 0, 1);

  auto* direction = new QGroupBox("Направление");
  auto* directionRow = new QHBoxLayout(direction);
  // Radio buttons exclude each other only under a common parent, which the group box becomes here.
  directionRow->addWidget(Up);
  directionRow->addWidget(Down);
  auto* optionsRow = new QHBoxLayout;
  auto* checks = new QVBoxLayout;
  checks->addWidget(MatchCase);
  checks->addWidget(WholeWord);
  optionsRow->addLayout(checks);
  optionsRow->addWidget(direction);

  auto* left = new QVBoxLayout;
  left->addLayout(fields_);
  left->addLayout(optionsRow);
  left->addStretch();
  buttons_ = new QVBoxLayout;
  buttons_->addWidget(FindNext);
  buttons_->addWidget(CloseButton);
  // The stretch stays last and keeps the buttons at the top. Anything added later must be inserted
  // before it.
  buttons_->addStretch();
  auto* row = new QHBoxLayout(this);
  // Joining the dialog's layout makes the dialog the parent of the widgets placed so far, so it
  // frees them.
  row->addLayout(left, 1);
  row->addLayout(buttons_);
}

QString SearchDialog::searchText() const { return SearchText->text(); }
void SearchDialog::setSearchText(const QString& text) { SearchText->setText(text); }

SearchOptions SearchDialog::options() const {
  // Filled by position, so the order must be that of SearchOptions: text, case, whole word, down.
  // Up needs no reading, as it is the opposite of Down.
  return {SearchText->text(), MatchCase->isChecked(), WholeWord->isChecked(), Down->isChecked()};
}

FindDialog::FindDialog(QWidget* parent) : SearchDialog("Поиск", parent) {
  setObjectName("FindDialog");
}

ReplaceDialog::ReplaceDialog(QWidget* parent) : SearchDialog("Замена", parent) {
  setObjectName("ReplaceDialog");
  ReplaceText = new QLineEdit;
  ReplaceText->setObjectName("ReplaceText");
  auto* with = new QLabel("Заменить &на:");
  with->setBuddy(ReplaceText);
  // Row 1, since the base put the search text in row 0.
  fields_->addWidget(with, 1, 0);
  fields_->addWidget(ReplaceText, 1, 1);

  ReplaceOne = new QPushButton("За&менить");
  ReplaceOne->setObjectName("ReplaceOne");
  ReplaceAll = new QPushButton("Заменить вс&е");
  ReplaceAll->setObjectName("ReplaceAll");
  // The column holds Find Next at 0 and Close at 1. Inserting at 1 and then at 2 puts both new
  // buttons between them and moves Close to 3.
  buttons_->insertWidget(1, ReplaceOne);
  buttons_->insertWidget(2, ReplaceAll);
  // Tab goes as the eye reads: the second field under the first, the buttons top down.
  setTabOrder(SearchText, ReplaceText);
  // Tab order can only link widgets of one window, so these calls come after the layouts have
  // taken the new widgets in.
  setTabOrder(FindNext, ReplaceOne);
  setTabOrder(ReplaceOne, ReplaceAll);
  connect(ReplaceOne, &QPushButton::clicked, this, &ReplaceDialog::replaceRequested);
  connect(ReplaceAll, &QPushButton::clicked, this, &ReplaceDialog::replaceAllRequested);
}

QString ReplaceDialog::replacement() const { return ReplaceText->text(); }

}  // namespace tagloom
