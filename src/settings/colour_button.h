// An office-style colour picker: a tool button whose drop-down palette offers
// "Автоматически" (the editor's own colour), a grid of standard colours and
// "Другие цвета..." (the colour dialog). The palette can be torn off into a floating
// window with its own caption. Setting the colour runs nothing.
#pragma once

#include <QToolButton>

#include "highlight/colours.h"

class QMenu;

namespace tagloom {

class Dialogs;

class ColourButton : public QToolButton {
  Q_OBJECT
 public:
  ColourButton(const QString& floatingCaption, Dialogs& dialogs, QWidget* parent = nullptr);

  highlight::ColourValue colour() const { return colour_; }
  void setColour(highlight::ColourValue colour);

  QMenu* colourMenu() const { return palette_; }
  QAction* automaticEntry() const { return automatic_; }
  QAction* moreColoursEntry() const { return more_; }
  // The grid's buttons, row by row.
  QList<QToolButton*> standardColourButtons() const { return grid_; }

 private:
  void pick(highlight::ColourValue colour);
  void pickFromDialog();
  void showColour();

  Dialogs& dialogs_;
  highlight::ColourValue colour_ = highlight::kAutomaticColour;
  QMenu* palette_ = nullptr;
  QAction* automatic_ = nullptr;
  QAction* more_ = nullptr;
  QList<QToolButton*> grid_;
};

}  // namespace tagloom
