#include "markup/piece_load.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "base/memory_pages.h"

namespace tagloom {
namespace {

// A text up to this size is loaded whole: it takes no longer than a frame or two.
constexpr std::size_t kWholeLoad = std::size_t(1) << 20;
// The first piece: more than a screen of the longest window, however short the lines.
constexpr std::size_t kFirstPiece = std::size_t(1) << 16;
// Later pieces: each one edit of the document, in a turn of the event loop of its own.
// Every edit has a cost of its own, so they are not small; the memory of the text
// appended is given back after each, so the page is held twice over at most one piece.
constexpr std::size_t kPiece = std::size_t(1) << 20;
// Should the view not paint (hidden behind another page), the rest comes after this.
constexpr int kUnpaintedMs = 100;

// The first line break at or after `at`, or the end.
std::size_t breakFrom(std::u16string_view text, std::size_t at) {
  return at >= text.size() ? text.size() : std::min(text.find(u'\n', at), text.size());
}

bool isInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::DragEnter:
    case QEvent::Drop:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::size_t firstPieceEnd(std::u16string_view text) {
  return text.size() <= kWholeLoad ? text.size() : breakFrom(text, kFirstPiece);
}

PieceLoad::PieceLoad(std::u16string text, std::size_t from, QWidget* view,
                     std::function<void(QStringView)> append, std::function<void()> done,
                     InputTaken takes, QObject* parent)
    : QObject(parent),
      text_(std::move(text)),
      next_(from),
      view_(view),
      append_(std::move(append)),
      done_(std::move(done)),
      takes_(std::move(takes)) {
  qApp->installEventFilter(this);
  connect(&idle_, &QTimer::timeout, this, [this] {
    idle_.setInterval(0);
    appendUpTo(breakFrom(text_, next_ + kPiece));
  });
  idle_.start(view ? kUnpaintedMs : 0);
}

PieceLoad::~PieceLoad() { qApp->removeEventFilter(this); }

bool PieceLoad::eventFilter(QObject* watched, QEvent* event) {
  if (isInput(event->type())) {
    // A window hands its input on to one of its widgets, where it is judged.
    if (!watched->isWindowType() && !takes_(watched, *event)) finish();
  } else if (view_ && watched == view_ && event->type() == QEvent::Paint &&
             idle_.interval() != 0) {
    idle_.start(0);  // runs once this paint is done
  }
  return QObject::eventFilter(watched, event);
}

void PieceLoad::finish() { appendUpTo(text_.size()); }

void PieceLoad::appendUpTo(std::size_t end) {
  // Asked again from inside an append (a handler of the edit reading the text): the
  // pieces go in one after another, never one inside another.
  if (end <= next_ || appending_) return;
  const std::size_t from = std::exchange(next_, end);
  appending_ = true;
  append_(QStringView(text_.data() + from, qsizetype(end - from)));
  appending_ = false;
  releaseWholePages(text_.data(), next_ * sizeof(char16_t));
  if (!isDone()) return;
  idle_.stop();
  qApp->removeEventFilter(this);
  text_ = {};
  done_();
}

}  // namespace tagloom
