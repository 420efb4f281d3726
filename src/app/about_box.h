// TAbout, the about box: made at start-up, shown modally on request. A fixed
// 300 × 135 box of labels, the program's icon, the maker's contact address (which opens a
// new mail) and "Закрыть".
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace tagloom {

class Shell;

class TAbout : public QDialog {
  Q_OBJECT
 public:
  explicit TAbout(QWidget* parent = nullptr);

  // The shell that opens the contact address; until it is given, a click does nothing.
  void setShell(Shell& shell) { shell_ = &shell; }

  QLabel* Label1 = nullptr;  // "Tagloom"
  QLabel* Label2 = nullptr;  // edition
  QLabel* Label3 = nullptr;  // version
  QLabel* Label5 = nullptr;  // "+ Parser Module"
  QLabel* Image1 = nullptr;  // the program's icon
  QLabel* Label6 = nullptr;  // author
  QLabel* Label7 = nullptr;  // messenger contact
  QLabel* Label4 = nullptr;  // the contact address
  QLabel* Label8 = nullptr;  // maker and years
  QPushButton* Button1 = nullptr;

 public slots:
  void Button1Click();
  void Label4MouseMove();
  void Label4MouseLeave();
  void Label4Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Shell* shell_ = nullptr;
};

}  // namespace tagloom
