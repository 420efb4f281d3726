#include "validation/page_validation.h"

#include <QBoxLayout>
#include <QTextBlock>
#include <QTreeView>

#include "base/form_host.h"
#include "markup/line_number_margin.h"
#include "markup/source_editor.h"
#include "validation/plain_tip.h"
#include "validation/problems_panel.h"
#include "validation/validation_worker.h"

namespace tagloom::validation {

PageValidation::PageValidation(SourceEditor& Memo1, QWidget& editorPage)
    : QObject(&editorPage), Memo1_(Memo1) {
  panel_ = new ProblemsPanel(&editorPage);
  if (auto* column = qobject_cast<QBoxLayout*>(editorPage.layout())) column->addWidget(panel_);
  worker_ = new ValidationWorker(this);
  pause_.setSingleShot(true);
  pause_.setInterval(kPauseMs);

  connect(&pause_, &QTimer::timeout, this, [this] {
    // A page still coming in is checked once it is all in: taking the rest at once
    // would hold the window.
    if (Memo1_.page().isLoading())
      pause_.start();
    else
      checkCurrentText();
  });
  connect(&Memo1.page(), &Page::changed, this, &PageValidation::textChanged);
  connect(worker_, &ValidationWorker::checked, this, &PageValidation::checked);
  connect(panel_, &ProblemsPanel::jumpRequested, this, &PageValidation::jumpTo);
  connect(panel_, &ProblemsPanel::closed, this, &PageValidation::panelClosed);
}

PageValidation::~PageValidation() = default;

std::u16string PageValidation::pageText() const { return Memo1_.page().text(); }

void PageValidation::validate1Click() {
  panel_->show();
  panelWaiting_ = true;
  // 1. A result of this very text (a check while typing made it) is shown at once.
  if (result_ && resultGeneration_ == generation_) {
    showInPanel();
    return;
  }
  // 2. Otherwise the panel says a check is under way, and the current text goes to the
  //    worker (unless it is there already); its result fills the panel.
  panel_->showChecking();
  checkCurrentText();
}

void PageValidation::setWhileTyping(bool on) {
  whileTyping_ = on;
  if (on) {
    pause_.start();
    return;
  }
  pause_.stop();
  Memo1_.lineNumbers().setMarks({});
}

void PageValidation::textChanged() {
  ++generation_;
  panel_->markStale();
  // The marks stay while no line has moved, except on the line being edited.
  auto& margin = Memo1_.lineNumbers();
  if (!margin.marks().isEmpty()) {
    if (Memo1_.document()->blockCount() != markedLines_) {
      margin.setMarks({});
    } else if (margin.marks().contains(Memo1_.textCursor().blockNumber() + 1)) {
      auto marks = margin.marks();
      marks.remove(Memo1_.textCursor().blockNumber() + 1);
      margin.setMarks(std::move(marks));
    }
  }
  // A check asked for by F7 or by the switch waits for a pause in typing: reading the
  // text of a large page is not for between two keys.
  if (whileTyping_ || panelWaiting_) pause_.start();
}

void PageValidation::checkCurrentText() {
  if (asked_ == generation_) return;
  asked_ = generation_;
  worker_->check(pageText(), generation_);
}

void PageValidation::checked(quint64 generation, std::shared_ptr<const Problems> problems,
                             QString failure) {
  // A result of a text that has changed since says nothing about the lines shown now;
  // the change has started the pause after which the text is checked again.
  if (generation != generation_) return;
  resultGeneration_ = generation;
  result_ = std::move(problems);
  failure_ = failure;
  if (whileTyping_) showMarks(*result_);
  if (panelWaiting_ || panel_->isVisible()) showInPanel();
}

void PageValidation::showInPanel() {
  if (!failure_.isEmpty()) {
    panel_->showFailure(failure_);
  } else {
    panel_->showProblems(result_);
    // One key away: Enter jumps to the first problem.
    if (panelWaiting_ && panel_->rowCount() > 0) panel_->rows().setFocus(Qt::OtherFocusReason);
  }
  panelWaiting_ = false;
}

void PageValidation::showMarks(const Problems& problems) {
  QMap<int, QString> marks;
  for (const Problem& p : problems) {
    QString& tip = marks[p.line];
    if (!tip.isEmpty()) tip += '\n';
    tip += QString::fromUtf8(p.message.data(), qsizetype(p.message.size()));
  }
  for (QString& tip : marks) tip = plainTip(tip);
  markedLines_ = Memo1_.document()->blockCount();
  Memo1_.lineNumbers().setMarks(std::move(marks));
}

void PageValidation::jumpTo(int line, int column) {
  Page& page = Memo1_.page();
  const QTextBlock block = page.whole().findBlockByNumber(line - 1);
  if (!block.isValid()) return;
  // Columns count characters: one outside the basic plane takes two positions.
  const QString text = block.text();
  int at = 0;
  for (int c = 1; c < column && at < text.size(); ++c)
    at += text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
  QTextCursor caret = page.caret();
  caret.setPosition(block.position() + at);
  page.placeCaret(caret, Reveal::ShownFocused);
}

void PageValidation::panelClosed() {
  panelWaiting_ = false;
  Memo1_.setFocus(Qt::OtherFocusReason);
}

PageValidation& installPageValidation(CommandHost& host, SourceEditor& Memo1, QWidget& editorPage) {
  auto* validation = new PageValidation(Memo1, editorPage);
  host.bind("validate1Click", [validation] { validation->validate1Click(); });
  return *validation;
}

}  // namespace tagloom::validation
