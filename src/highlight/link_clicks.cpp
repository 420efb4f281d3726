/*
 * Turns raw mouse events on the editor's viewport into link clicks and a pointing-hand cursor. The
 * event filter asks for the link under the mouse at each press, release and move, remembers the
 * press, and calls back only when the release finds the same link.
 */
#include "highlight/link_clicks.h"

#include <QMouseEvent>
#include <QTextBlock>

#include "highlight/links.h"
#include "markup/source_view.h"

namespace tagloom::highlight {

LinkClicks::LinkClicks(SourceView* editor, std::function<bool()> linksShown, Clicked clicked,
                       QObject* parent)
    : QObject(parent),
      editor_(editor),
      viewport_(editor->viewport()),
      linksShown_(std::move(linksShown)),
      clicked_(std::move(clicked)) {
  viewport_->installEventFilter(this);
  // Without tracking, moves arrive only while a button is held, and the cursor could not change on
  // hover.
  viewport_->setMouseTracking(true);
}

LinkClicks::Hit LinkClicks::linkAt(const QPoint& point) const {
  if (!linksShown_()) return {};
  // The nearest caret position; the character hit is the one before or after it whose
  // box holds the point.
  QTextCursor near = editor_->cursorForPosition(point);
  QTextBlock block = near.block();
  int inBlock = near.position() - block.position();
  int hitChar = -1;
  for (int k : {inBlock - 1, inBlock}) {
    // The block's length counts its separator: "abc" has length 4, so only 0 to 2 are characters.
    if (k < 0 || k >= block.length() - 1) continue;
    QTextCursor a(block);
    placeQuietly(a, block.position() + k);
    QTextCursor b(block);
    placeQuietly(b, block.position() + k + 1);
    QRect left = editor_->cursorRect(a), right = editor_->cursorRect(b);
    // The caret after the character is on another row, so its x says nothing about this one.
    if (right.top() != left.top()) right = QRect(left.right() + 1, left.top(), 0, left.height());
    bool inside = point.x() >= left.left() && point.x() < right.left() && point.y() >= left.top() &&
                  point.y() <= left.bottom();
    if (inside) hitChar = k;
  }
  if (hitChar < 0) return {};
  QString text = block.text();
  std::u16string_view line(reinterpret_cast<const char16_t*>(text.utf16()),
                           std::size_t(text.size()));
  // The document position tells apart equal links in different places: start 5 in a block at 100
  // gives 105.
  if (auto l = linkAround(line, std::size_t(hitChar)))
    return {text.mid(qsizetype(l->start), qsizetype(l->length)), block.position() + int(l->start)};
  return {};
}

bool LinkClicks::eventFilter(QObject* watched, QEvent* event) {
  // Compared with the viewport kept at the start: while the editor is being destroyed its
  // viewport still sends events, and the editor is no longer one to ask.
  if (watched != viewport_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      // A second button's press replaces the first, so releasing the first then reports nothing
      // and forgets both.
      pressed_ = linkAt(e->position().toPoint());
      pressedButton_ = e->button();
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* e = static_cast<QMouseEvent*>(event);
      Hit released = linkAt(e->position().toPoint());
      // Two misses would compare equal, both empty at -1, hence the test for an empty press.
      bool sameLink = !pressed_.text.isEmpty() && e->button() == pressedButton_ &&
                      released.position == pressed_.position && released.text == pressed_.text;
      Hit link = pressed_;
      // Cleared before the callback runs, so events handled during it find no old press.
      pressed_ = {};
      pressedButton_ = Qt::NoButton;
      if (sameLink) clicked_(link.text, e->button());
      break;
    }
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(event);
      bool over = !linkAt(e->position().toPoint()).text.isEmpty();
      if (over != pointing_) {
        pointing_ = over;
        viewport_->setCursor(over ? Qt::PointingHandCursor : Qt::IBeamCursor);
      }
      break;
    }
    default:
      break;
  }
  return false;
}

}  // namespace tagloom::highlight
