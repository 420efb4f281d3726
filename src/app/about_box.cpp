/*
 * Builds a fixed-size dialog from labels at absolute positions, a painted picture and a default
 * close button, and makes one label act as a link. That label's events reach eventFilter, which
 * recolours the address on move and leave and starts a mail message on a left click. The controls
 * are children of the dialog, so Qt deletes them with it. shell_ may be null, in which case a
 * click on the address does nothing.
 */
#include "app/about_box.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "base/close_caption.h"
#include "base/editor_font.h"
#include "base/platform.h"

namespace tagloom {
namespace {

const QString kContactAddress = QStringLiteral("tagloom@example.org");
// Colour values of the address: blue at rest, red under the mouse.
const QColor kAddressAtRest(0, 0, 255);
const QColor kAddressUnderMouse(255, 0, 0);

QFont courierBold(int pixels) {
  QFont font(kEditorFontFamily);
  font.setStyleHint(QFont::Monospace);
  font.setBold(true);
  // Pixels rather than points keep the text in proportion to the labels' pixel rectangles whatever
  // the screen's DPI.
  font.setPixelSize(pixels);
  return font;
}

void setTextColour(QLabel* l, const QColor& colour) {
  // The palette is copied, changed in one role and set back, so the label's other colours stay as
  // they were.
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, colour);
  l->setPalette(p);
}

QLabel* label(QWidget* parent, const char* name, const QString& text, const QFont& font,
              const QRect& geometry, const QColor& colour = QColor()) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setFont(font);
  l->setGeometry(geometry);
  // The default QColor is invalid, which leaves the label with the text colour it inherits.
  if (colour.isValid()) setTextColour(l, colour);
  return l;
}

// The program's picture: angle brackets round a "T" on a green tile.
QPixmap programIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(0, 206, 52));
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
  painter.setPen(Qt::white);
  painter.setFont(courierBold(14));
  painter.drawText(pixmap.rect(), Qt::AlignCenter, "<T>");
  return pixmap;
}

}  // namespace

TAbout::TAbout(QWidget* parent) : QDialog(parent) {
  setObjectName("About");
  // A fixed box with only a close box; with no owner window Qt centres it on the screen.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(300, 135);
  QFont windowFont("Tahoma");
  windowFont.setPointSize(8);
  // Button1 sets no font of its own and takes this one from the dialog.
  setFont(windowFont);

  Label1 = label(this, "Label1", QApplication::applicationName(), courierBold(24),
                 QRect(8, 6, 130, 30), QColor(0, 206, 52));
  Label2 =
      label(this, "Label2", "Открытая редакция", courierBold(11), QRect(150, 8, 142, 16), Qt::gray);
  Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label3 = label(this, "Label3", "Версия 1.3.1", courierBold(12), QRect(8, 40, 95, 16));
  Label5 = label(this, "Label5", "+ Parser Module", courierBold(12), QRect(104, 40, 120, 16),
                 QColor(53, 53, 53));
  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setPixmap(programIcon());
  Image1->setGeometry(260, 28, 32, 32);
  Label6 = label(this, "Label6", "Автор: команда Tagloom", courierBold(12), QRect(8, 62, 240, 16));
  Label7 = label(this, "Label7", "Matrix: #tagloom", courierBold(12), QRect(8, 80, 130, 16));

  QFont addressFont("Tahoma");
  addressFont.setPixelSize(12);
  addressFont.setUnderline(true);
  Label4 =
      label(this, "Label4", kContactAddress, addressFont, QRect(130, 80, 162, 16), kAddressAtRest);
  Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label4->setCursor(Qt::PointingHandCursor);
  // Without tracking, Qt sends move events only while a mouse button is held, and the address
  // would not turn red on hover.
  Label4->setMouseTracking(true);
  // The filter lets the dialog see the label's mouse events without a QLabel subclass.
  Label4->installEventFilter(this);

  Label8 = label(this, "Label8", "© Tagloom, 2004-2025", courierBold(12), QRect(8, 110, 200, 16));

  Button1 = new QPushButton(kCloseCaption, this);
  Button1->setObjectName("Button1");
  Button1->setGeometry(217, 102, 75, 25);
  // Enter presses the default button, so it closes the dialog just as a click does.
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &TAbout::Button1Click);
}

// Ends the dialog with the Accepted result, whereas Escape and the close box reject it.
void TAbout::Button1Click() { accept(); }

void TAbout::Label4MouseMove() { setTextColour(Label4, kAddressUnderMouse); }

void TAbout::Label4MouseLeave() { setTextColour(Label4, kAddressAtRest); }

// Starts a new message to the address in the default mail program; a failure is not reported.
void TAbout::Label4Click() {
  // The address is read from the label, so the message goes to the one shown.
  if (shell_) shell_->open("mailto:" + Label4->text());
}

bool TAbout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label4) {
    switch (event->type()) {
      case QEvent::MouseMove:
        Label4MouseMove();
        break;
      case QEvent::Leave:
        Label4MouseLeave();
        break;
      case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Qt sends the release to the widget that was pressed, even if the pointer has since left
        // it; the position test lets a user cancel the click by dragging off the label.
        if (mouse->button() == Qt::LeftButton &&
            Label4->rect().contains(mouse->position().toPoint()))
          Label4Click();
        break;
      }
      default:
        break;
    }
  }
  // The base class decides the result, so reacting to an event here does not by itself keep it
  // from the label.
  return QDialog::eventFilter(watched, event);
}

}  // namespace tagloom
