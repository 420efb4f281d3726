#include "preview/address_box.h"

#include <QComboBox>
#include <QCompleter>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTimer>
#include <QUrl>
#include <utility>

namespace tagloom::preview {

AddressBox::AddressBox(QComboBox* box, std::function<void(const QString&)> go)
    : QObject(box), box_(box), go_(std::move(go)) {
  // The history holds shown addresses only; typed text is not stored as it is typed.
  box_->setInsertPolicy(QComboBox::NoInsert);
  auto* completer = new QCompleter(box_->model(), box_);
  completer->setCompletionMode(QCompleter::PopupCompletion);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  completer->setFilterMode(Qt::MatchContains);
  box_->setCompleter(completer);

  connect(box_->lineEdit(), &QLineEdit::returnPressed, this,
          [this] { request(box_->currentText()); });
  connect(box_, &QComboBox::textActivated, this, &AddressBox::request);
  // Leaving the box with the text of a history entry makes the combo box activate that
  // entry; leaving is not a request to go anywhere.
  // The combo box holds the focus for its line edit and hands its focus events on directly.
  box_->installEventFilter(this);
}

// The mark of leaving lasts exactly as long as the combo box takes to let the focus go:
// the line edit does not always finish its editing when the focus leaves (not when it
// leaves for the menu bar, for one), so a mark that waited for that could outlive the
// focus-out and swallow the next Enter. The focus-out is handed to the box here, inside
// the mark, and not again.
bool AddressBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched != box_ || event->type() != QEvent::FocusOut || leaving_ ||
      static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason)
    return false;
  QScopedValueRollback<bool> mark(leaving_, true);
  static_cast<QObject*>(box_)->event(event);
  return true;
}

// One key press can reach us more than once (Enter in the line edit, and the combo box
// activating the entry that matches it); the requests of one turn of the event loop are
// merged into one navigation to the last text asked for.
void AddressBox::request(const QString& text) {
  if (leaving_) return;
  pending_ = text;
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    scheduled_ = false;
    if (auto text = std::exchange(pending_, std::nullopt)) go_(*text);
  });
}

void AddressBox::showAddress(const QUrl& url) {
  const QString text = url.toDisplayString();
  if (!text.isEmpty() && url.scheme() != QLatin1String("about")) {
    QSignalBlocker quiet(box_);
    int at = box_->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at != 0) {
      if (at > 0) box_->removeItem(at);
      box_->insertItem(0, text);
      while (box_->count() > kHistorySize) box_->removeItem(box_->count() - 1);
    }
    box_->setCurrentIndex(0);
  }
  box_->setEditText(text);
}

QStringList AddressBox::history() const {
  QStringList list;
  for (int i = 0; i < box_->count(); ++i) list << box_->itemText(i);
  return list;
}

}  // namespace tagloom::preview
