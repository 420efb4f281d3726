// TOptions, the options dialog "Настройки": created once at start-up right after the
// main window, shown without blocking, only hidden when closed.
#pragma once

#include <QDialog>

namespace tagloom {

class TForm1;

class TOptions : public QDialog {
  Q_OBJECT
 public:
  TOptions(TForm1& form, QWidget* parent = nullptr);
  ~TOptions() override;

 private:
  TForm1& form_;
};

}  // namespace tagloom
