#include "preview/address_box.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QUrl>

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
}

// One key press can reach us more than once (Enter in the line edit, and the combo box
// activating the entry that matches it); the requests of one turn of the event loop are
// merged into one navigation to the last text asked for.
void AddressBox::request(const QString& text) {
  pending_ = text;
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    scheduled_ = false;
    go_(pending_);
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
