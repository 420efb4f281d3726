// The find and replace dialogs: non-modal, made on first use and kept, so they keep their
// texts and options between uses. They only hold what to search for and raise requests;
// FindReplace carries the requests out on the editor.
#pragma once

#include <QDialog>

#include "app/find_replace_search.h"

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace tagloom {

class SearchDialog : public QDialog {
  Q_OBJECT
 public:
  QString searchText() const;
  void setSearchText(const QString& text);
  // The search text with the match-case, whole-word and direction options.
  SearchOptions options() const;

  QLineEdit* SearchText = nullptr;
  QCheckBox* MatchCase = nullptr;
  QCheckBox* WholeWord = nullptr;
  QRadioButton* Up = nullptr;
  QRadioButton* Down = nullptr;
  QPushButton* FindNext = nullptr;
  QPushButton* CloseButton = nullptr;

 signals:
  void findRequested();

 protected:
  SearchDialog(const QString& title, QWidget* parent);
  // The grid of text fields (label, field) and the column of buttons at the right, for
  // the replace dialog's additions.
  QGridLayout* fields_ = nullptr;
  QVBoxLayout* buttons_ = nullptr;
};

class FindDialog : public SearchDialog {
  Q_OBJECT
 public:
  explicit FindDialog(QWidget* parent = nullptr);
};

class ReplaceDialog : public SearchDialog {
  Q_OBJECT
 public:
  explicit ReplaceDialog(QWidget* parent = nullptr);
  QString replacement() const;

  QLineEdit* ReplaceText = nullptr;
  QPushButton* ReplaceOne = nullptr;
  QPushButton* ReplaceAll = nullptr;

 signals:
  void replaceRequested();
  void replaceAllRequested();
};

}  // namespace tagloom
