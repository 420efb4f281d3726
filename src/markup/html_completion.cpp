/*
 * Drives the completion list from the editor's events and caret moves. eventFilter sees a key
 * before the editor does and sets typed_ when the key may type a name character; the caret move
 * that follows brings follow, which opens, refilters or closes the list through offerAtCaret. take
 * replaces the text from nameStart_ to the caret, with taking_ set so that follow ignores the
 * caret moves of that edit. kind_ and nameStart_ record which name the open list is for.
 */
#include "markup/html_completion.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <algorithm>
#include <utility>

#include "markup/completion_list.h"
#include "markup/completion_offers.h"
#include "markup/text_stretch.h"
#include "markup/source_view.h"

namespace tagloom {
namespace {

using Kind = markup::CompletionContext::Kind;

// The list opens after this many characters of a name.
constexpr std::size_t kTypedToOpen = 2;

// The moves through the list, in rows; 0 for a key that does not move.
int rowsMovedBy(const QKeyEvent& key, int page) {
  switch (key.key()) {
    case Qt::Key_Up:
      return -1;
    case Qt::Key_Down:
      return 1;
    case Qt::Key_PageUp:
      return -page;
    case Qt::Key_PageDown:
      return page;
    default:
      return 0;
  }
}

bool takesItem(const QKeyEvent& key) {
  return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Tab;
}

// A key that types a character a name can hold: only such a key can open the list, so
// that the rest of the typing costs no look at the page.
bool typesNameCharacter(const QKeyEvent& key) {
  if (key.text().size() != 1 ||
      (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
    return false;
  const QChar c = key.text().front();
  return c.isPrint() && !c.isSpace() && !QStringView(u"<>=\"'&;").contains(c);
}

}  // namespace

HtmlCompletion::HtmlCompletion(SourceView* editor)
    : QObject(editor), editor_(editor), list_(new CompletionList(editor)) {
  editor->installEventFilter(this);
  connect(editor, &SourceView::cursorPositionChanged, this, &HtmlCompletion::follow);
  connect(list_, &CompletionList::offerClicked, this, &HtmlCompletion::take);
  for (QScrollBar* bar : {editor->verticalScrollBar(), editor->horizontalScrollBar()})
    connect(bar, &QScrollBar::valueChanged, this, [this] {
      // Scrolling moves the text, so the list is placed again to stay by its name.
      if (isOpen()) place();
    });
}

void HtmlCompletion::setOn(bool on) {
  on_ = on;
  if (!on) close();
}

bool HtmlCompletion::isOpen() const { return list_->isVisible(); }

bool HtmlCompletion::eventFilter(QObject* watched, QEvent* event) {
  if (watched != editor_) return false;
  switch (event->type()) {
    case QEvent::KeyPress: {
      const auto& key = *static_cast<QKeyEvent*>(event);
      // Cleared on each press, so that a character that moved no caret is not credited to a later
      // move.
      typed_ = false;
      // With Ctrl or Alt held, the arrows, Enter and the like keep their meaning in the editor
      // even while the list is open.
      if (isOpen() && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (const int rows = rowsMovedBy(key, list_->rowsShown())) {
          list_->moveChoice(rows);
          // Returning true keeps the key from the editor, where it would move the caret away from
          // the name.
          return true;
        }
        if (takesItem(key)) {
          take();
          return true;
        }
        if (key.key() == Qt::Key_Escape) {
          close();
          return true;
        }
      }
      typed_ = on_ && typesNameCharacter(key);
      return false;
    }
    case QEvent::InputMethod:
      // An input method can deliver text without a key press. While it is still composing, the
      // commit string is empty and nothing counts as typed.
      typed_ = on_ && !static_cast<QInputMethodEvent*>(event)->commitString().isEmpty();
      return false;
    case QEvent::KeyRelease:
      typed_ = false;
      return false;
    case QEvent::FocusOut:
      close();
      return false;
    default:
      return false;
  }
}

void HtmlCompletion::follow() {
  const bool typed = std::exchange(typed_, false);
  if (taking_ || (!typed && !isOpen())) return;
  if (!offerAtCaret(false)) close();
}

bool HtmlCompletion::offerAtCaret(bool anyLength) {
  const QTextCursor caret = editor_->textCursor();
  if (!on_ || caret.hasSelection()) return false;
  const int at = caret.position();
  const TextStretch before = textStretch(*editor_->document(), at - kTagSearchReach, at);
  const markup::CompletionContext context = markup::completionContext(before.view());
  if (context.kind == Kind::None) return false;
  // context.begin counts from the start of the stretch, nameStart_ from the start of the page: a
  // stretch starting at 1000 with begin 24 gives 1024.
  const int start = before.start + int(context.begin);
  const std::u16string_view typed = before.view().substr(context.begin);
  const bool sameName = isOpen() && context.kind == kind_ && start == nameStart_;
  // While the list stays on the same name the two-character threshold is waived: deleting "div"
  // down to "d" keeps it open, and deleting the "d" too closes it. A value's list may stay with
  // nothing typed.
  if (sameName ? typed.empty() && context.kind != Kind::Value
               : !anyLength && typed.size() < kTypedToOpen)
    return false;
  const QChar after = editor_->document()->characterAt(at);
  // The document marks the end of a line with a paragraph separator, passed on as 0, as if nothing
  // followed.
  const char16_t next = after == QChar::ParagraphSeparator ? 0 : after.unicode();
  std::vector<markup::CompletionOffer> offers = markup::completionOffers(context, typed, next);
  if (offers.empty()) return false;
  // place reads nameStart_ and the height and width that setOffers gives the list, so both must be
  // set before it runs.
  kind_ = context.kind;
  nameStart_ = start;
  list_->setOffers(std::move(offers));
  place();
  list_->show();
  list_->raise();
  return true;
}

void HtmlCompletion::take() {
  const markup::CompletionOffer* chosen = list_->chosen();
  if (!chosen) return close();
  // A copy, because the pointer leads into the list's own offers, which the next setOffers
  // replaces.
  const markup::CompletionOffer offer = *chosen;
  // Closing leaves nameStart_ as it was, and the replacement below relies on that.
  close();
  // One edit in a block of its own: one change event, one undo step.
  QTextCursor cursor = editor_->textCursor();
  const int at = cursor.position();
  taking_ = true;
  cursor.setPosition(nameStart_);
  cursor.setPosition(at, QTextCursor::KeepAnchor);
  cursor.beginEditBlock();
  cursor.insertText(QString::fromStdU16String(offer.insert));
  cursor.endEditBlock();
  // After `href=""` with caretBack 1 the caret stands between the quotes; with 0 it stays at the
  // end.
  cursor.movePosition(QTextCursor::Left, QTextCursor::MoveAnchor, int(offer.caretBack));
  editor_->setTextCursor(cursor);
  taking_ = false;
  editor_->ensureCursorVisible();
  // Nothing is typed between the new quotes yet, so the threshold has to be waived. taking_ is
  // already off and the caret in place.
  if (offer.valuesFollow) offerAtCaret(true);
}

void HtmlCompletion::close() {
  list_->hide();
  kind_ = Kind::None;
}

void HtmlCompletion::place() {
  QTextCursor name(editor_->document());
  placeQuietly(name, nameStart_);
  const QRect line = editor_->cursorRect(name);
  const QWidget& view = *editor_->viewport();
  const QRect room = view.geometry();
  // cursorRect answers in the viewport's coordinates, while the list, a child of the editor, is
  // moved in the editor's.
  QPoint at = view.mapTo(editor_, line.bottomLeft() + QPoint(0, 2));
  // With the room ending at 400, a list 150 high at 300 would reach 450. If the line's top is at
  // 280, the list goes to 280 - 150 - 2 = 128 instead.
  if (at.y() + list_->height() > room.bottom())
    at.setY(std::max(room.top(), view.mapTo(editor_, line.topLeft()).y() - list_->height() - 2));
  // The inner max keeps the upper bound from falling below the lower one when the list is wider
  // than the view; std::clamp requires that.
  at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - list_->width())));
  list_->move(at);
}

}  // namespace tagloom
