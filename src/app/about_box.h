// TAbout, the about box "О программе": made at start-up, shown modally on request.
#pragma once

#include <QDialog>

namespace tagloom {

class TAbout : public QDialog {
  Q_OBJECT
 public:
  explicit TAbout(QWidget* parent = nullptr);
};

}  // namespace tagloom
