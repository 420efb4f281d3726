/*
 * Builds a tool button whose palette offers the automatic colour, a grid of standard ones and a
 * colour dialog. Each of these ends in setColour, which stores the value, redraws the button and
 * emits colourChanged, even when the colour is the same as before. The grid does not know the
 * button: it reports a click through the callback it was given, which the constructor ties to
 * pick.
 */
#include "settings/colour_button.h"

#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QWidgetAction>

#include "base/platform.h"
#include "highlight/markup_highlighter.h"

namespace tagloom {
namespace {

using highlight::ColourValue;

// The standard colours of the palette, 0xRRGGBB, eight to a row.
constexpr unsigned kStandardColours[] = {
    0x000000, 0x993300, 0x333300, 0x003300, 0x003366, 0x000080, 0x333399, 0x333333,
    0x800000, 0xFF6600, 0x808000, 0x008000, 0x008080, 0x0000FF, 0x666699, 0x808080,
    0xFF0000, 0xFF9900, 0x99CC00, 0x339966, 0x33CCCC, 0x3366FF, 0x800080, 0x969696,
    0xFF00FF, 0xFFCC00, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x00CCFF, 0x993366, 0xC0C0C0,
    0xFF99CC, 0xFFCC99, 0xFFFF99, 0xCCFFCC, 0xCCFFFF, 0x99CCFF, 0xCC99FF, 0xFFFFFF,
};
constexpr int kColumns = 8;

const QString kAutomatic = QStringLiteral("Автоматически");

QIcon swatch(const QColor& colour, QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(colour);
  QPainter p(&pixmap);
  p.setPen(Qt::gray);
  // A one-pixel outline reaches one pixel past the given width and height, so both are reduced to
  // keep it inside the pixmap. Without it a white swatch would have no visible edge on a white
  // ground.
  p.drawRect(0, 0, size.width() - 1, size.height() - 1);
  return QIcon(pixmap);
}

ColourValue fromQColor(const QColor& c) {
  return highlight::colourValue(c.red(), c.green(), c.blue());
}

}  // namespace

ColourGridAction::ColourGridAction(QObject* parent, std::function<void(ColourValue)> pick)
    : QWidgetAction(parent), pick_(std::move(pick)) {}

// Every container of the palette (the drop-down and each torn-off window) gets a grid
// of its own: one widget can stand in one place only.
QWidget* ColourGridAction::createWidget(QWidget* parent) {
  auto* grid = new QWidget(parent);
  auto* layout = new QGridLayout(grid);
  layout->setSpacing(2);
  layout->setContentsMargins(4, 2, 4, 2);
  int index = 0;
  for (unsigned rgb : kStandardColours) {
    QColor c(QRgb(0xFF000000u | rgb));
    auto* cell = new QToolButton(grid);
    cell->setAutoRaise(true);
    cell->setIcon(swatch(c, QSize(14, 14)));
    cell->setIconSize(QSize(14, 14));
    cell->setToolTip(c.name());
    // The colour is captured by value, since the loop variable is gone by the time of a click.
    connect(cell, &QToolButton::clicked, this, [this, c] { pick_(fromQColor(c)); });
    // Filled row by row: index 11 lands in row 1, column 3.
    layout->addWidget(cell, index / kColumns, index % kColumns);
    ++index;
  }
  return grid;
}

QList<QToolButton*> ColourButton::standardColourButtons(QWidget* container) const {
  // The request ends in createWidget, so each call makes a new grid under the container instead of
  // finding one already there. The cells are its direct children.
  QWidget* grid = grid_->requestWidget(container);
  return grid ? grid->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)
              : QList<QToolButton*>{};
}

ColourButton::ColourButton(const QString& floatingCaption, Dialogs& dialogs, QWidget* parent)
    : QToolButton(parent), dialogs_(dialogs) {
  palette_ = new QMenu(floatingCaption, this);
  palette_->setWindowTitle(floatingCaption);
  palette_->setTearOffEnabled(true);
  palette_->setToolTipsVisible(true);
  palette_->setToolTip("Drag to floating");  // shown over the tear-off bar

  automatic_ = palette_->addAction(kAutomatic);
  automatic_->setToolTip(kAutomatic);
  connect(automatic_, &QAction::triggered, this, [this] { pick(highlight::kAutomaticColour); });

  grid_ = new ColourGridAction(palette_, [this](ColourValue c) { pick(c); });
  palette_->addAction(grid_);

  palette_->addSeparator();
  more_ = palette_->addAction("Другие цвета...");
  more_->setToolTip("Другие цвета");
  connect(more_, &QAction::triggered, this, &ColourButton::pickFromDialog);

  setMenu(palette_);
  setPopupMode(QToolButton::InstantPopup);
  // Set before showColour, which draws the swatch at the current icon size.
  setIconSize(QSize(40, 14));
  showColour();
}

void ColourButton::setColour(ColourValue colour) {
  colour_ = colour;
  showColour();
  emit colourChanged();
}

void ColourButton::pick(ColourValue colour) {
  palette_->hide();  // closes the drop-down; a torn-off palette stays open
  setColour(colour);
}

void ColourButton::pickFromDialog() {
  // The automatic colour has no valid QColor, so the dialog then opens on the palette's text
  // colour. If the dialog gives no colour back, the old one stays and no signal is sent.
  QColor initial = highlight::MarkupHighlighter::toColor(colour_);
  if (!initial.isValid()) initial = QWidget::palette().color(QPalette::Text);
  if (auto chosen = dialogs_.chooseColor(window(), initial, true)) setColour(fromQColor(*chosen));
}

// An invalid QColor means automatic here: the tooltip says so, and the swatch takes the palette's
// text colour. The stored value is not changed by this.
void ColourButton::showColour() {
  QColor c = highlight::MarkupHighlighter::toColor(colour_);
  setToolTip(c.isValid() ? c.name() : kAutomatic);
  setIcon(swatch(c.isValid() ? c : QWidget::palette().color(QPalette::Text), iconSize()));
}

}  // namespace tagloom
