#include "settings/options_dialog.h"

#include "app/main_window.h"

namespace tagloom {

TOptions::TOptions(TForm1& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName("Options");
  setWindowTitle("Настройки");
}

TOptions::~TOptions() = default;

}  // namespace tagloom
