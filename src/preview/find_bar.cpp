/*
 * Searches a web page for typed text from a row of widgets. open() supplies the page; Enter, the
 * buttons and the public calls all end in find(), which passes the text and flags to the engine.
 * The answer comes back later through a callback that fills the result label and then emits
 * searched(). The page is held through a QPointer, so once it is destroyed a search does nothing.
 */
#include "preview/find_bar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>

#include "base/close_caption.h"

namespace tagloom::preview {

namespace {

const QString kFind = QStringLiteral("Найти:");
const QString kNext = QStringLiteral("Следующее");
const QString kPrevious = QStringLiteral("Предыдущее");
const QString kMatchCase = QStringLiteral("С учетом регистра");
const QString kNotFound = QStringLiteral("Не найдено");
const QString kMatchOf = QStringLiteral("Совпадение %1 из %2");

// Made without a parent: adding the button to the bar's row gives it to the bar, which then
// deletes it.
QToolButton* button(const QString& text, const char* name) {
  auto* b = new QToolButton;
  b->setText(text);
  b->setObjectName(name);
  b->setAutoRaise(true);
  return b;
}

}  // namespace

FindBar::FindBar(QWidget* parent) : QWidget(parent) {
  setObjectName("FindBar");
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 2, 4, 2);
  text_ = new QLineEdit;
  text_->setObjectName("FindText");
  text_->setClearButtonEnabled(true);
  case_ = new QCheckBox(kMatchCase);
  case_->setObjectName("FindMatchCase");
  result_ = new QLabel;
  result_->setObjectName("FindResult");
  auto* next = button(kNext, "FindNext");
  auto* previous = button(kPrevious, "FindPrevious");
  auto* close = button(kCloseCaption, "FindClose");
  row->addWidget(new QLabel(kFind));
  row->addWidget(text_, 1);
  row->addWidget(next);
  row->addWidget(previous);
  row->addWidget(case_);
  row->addWidget(result_);
  row->addStretch();
  row->addWidget(close);

  connect(text_, &QLineEdit::returnPressed, this, &FindBar::findNext);
  connect(next, &QToolButton::clicked, this, &FindBar::findNext);
  connect(previous, &QToolButton::clicked, this, &FindBar::findPrevious);
  connect(close, &QToolButton::clicked, this, &FindBar::dismiss);
  // The engine carries on the last search while the text stays the same; a new letter-case
  // rule must start a search of its own.
  connect(case_, &QCheckBox::toggled, this, [this] {
    if (page_) page_->findText(QString());
  });
  // A child widget not hidden explicitly would appear together with its parent.
  hide();
}

void FindBar::open(QWebEnginePage* page) {
  page_ = page;
  show();
  text_->setFocus();
  text_->selectAll();
}

void FindBar::findNext() { find(false); }
void FindBar::findPrevious() { find(true); }

void FindBar::find(bool backward) {
  // An empty text would make the engine end its search, so it is not passed on; the label keeps
  // its last result.
  if (!page_ || text_->text().isEmpty()) return;
  QWebEnginePage::FindFlags flags;
  if (backward) flags |= QWebEnginePage::FindBackward;
  if (case_->isChecked()) flags |= QWebEnginePage::FindCaseSensitively;
  // The answer can arrive after the bar is gone, hence the guarded pointer instead of a bare this.
  page_->findText(
      text_->text(), flags, [self = QPointer<FindBar>(this)](const QWebEngineFindTextResult& r) {
        if (!self) return;
        // Each arg() fills the lowest marker left: match 3 of 12 puts 3 into %1, then 12 into %2.
        self->result_->setText(r.numberOfMatches() == 0
                                   ? kNotFound
                                   : kMatchOf.arg(r.activeMatch()).arg(r.numberOfMatches()));
        emit self->searched();
      });
}

void FindBar::dismiss() {
  hide();
  result_->clear();
  if (page_) page_->findText(QString());  // takes the highlighting off
}

QString FindBar::resultText() const { return result_->text(); }

// Receives the keys that the focused child leaves unhandled. Escape stops here; the rest go to the
// base class and may travel on to the parent.
void FindBar::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    dismiss();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace tagloom::preview
