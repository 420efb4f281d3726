// An office-style colour picker: a tool button whose drop-down palette offers
// "Автоматически" (the editor's own colour), a grid of standard colours and
// "Другие цвета..." (the colour dialog). The palette can be torn off into a floating
// window with its own caption. Setting the colour runs no handler; it only announces the
// new colour (colourChanged) to whoever keeps a copy.
#pragma once

#include <QToolButton>
#include <QWidgetAction>
#include <functional>

#include "highlight/colours.h"

class QMenu;

namespace tagloom {

class Dialogs;

// The grid of standard colours inside a palette.
class ColourGridAction : public QWidgetAction {
 public:
  ColourGridAction(QObject* parent, std::function<void(highlight::ColourValue)> pick);

 protected:
  QWidget* createWidget(QWidget* parent) override;

 private:
  std::function<void(highlight::ColourValue)> pick_;
};

class ColourButton : public QToolButton {
  Q_OBJECT
 public:
  ColourButton(const QString& floatingCaption, Dialogs& dialogs, QWidget* parent = nullptr);

  highlight::ColourValue colour() const { return colour_; }
  void setColour(highlight::ColourValue colour);

  QMenu* colourMenu() const { return palette_; }
  QAction* automaticEntry() const { return automatic_; }
  QAction* moreColoursEntry() const { return more_; }
  // The buttons, row by row, of the grid the palette shows in `container` (made there when
  // it is not yet).
  QList<QToolButton*> standardColourButtons(QWidget* container) const;

 signals:
  void colourChanged();

 private:
  void pick(highlight::ColourValue colour);
  void pickFromDialog();
  void showColour();

  Dialogs& dialogs_;
  highlight::ColourValue colour_ = highlight::kAutomaticColour;
  QMenu* palette_ = nullptr;
  QAction* automatic_ = nullptr;
  QAction* more_ = nullptr;
  ColourGridAction* grid_ = nullptr;
};

}  // namespace tagloom
