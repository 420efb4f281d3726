#include "app/about_box.h"

namespace tagloom {

TAbout::TAbout(QWidget* parent) : QDialog(parent) {
  setObjectName("About");
  setWindowTitle("О программе");
}

}  // namespace tagloom
