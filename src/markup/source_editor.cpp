#include "markup/source_editor.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include "base/editor_font.h"
#include "markup/caret_marks.h"
#include "markup/caret_rest.h"
#include "markup/editor_zoom.h"
#include "markup/html_completion.h"
#include "markup/line_number_margin.h"
#include "markup/tag_completion.h"

namespace tagloom {

SourceEditor::SourceEditor(Page& page, QWidget* parent)
    : SourceView(page.shown(), parent), page_(page) {
  setObjectName("Memo1");
  QFont font(kEditorFontFamily);
  font.setPixelSize(kEditorFontPixelSize);
  font.setStyleHint(QFont::Monospace);
  setFont(font);
  // The selection stays visible when another control has the focus.
  QPalette p = palette();
  p.setColor(QPalette::Inactive, QPalette::Highlight,
             p.color(QPalette::Active, QPalette::Highlight));
  p.setColor(QPalette::Inactive, QPalette::HighlightedText,
             p.color(QPalette::Active, QPalette::HighlightedText));
  setPalette(p);
  QTextCursor caret = page.caret();
  page.setView(this);
  setTextCursor(caret);

  lineNumbers_ = new LineNumberMargin(*this);
  caretMarks_ = new CaretMarks(*this);
  tagCompletion_ = new TagCompletion(*this);
  new HtmlCompletion(this);  // a child: found by findChild, gone with the editor
  zoom_ = new EditorZoom(*this);
  // Last, so that its filter hears every key before an aid may take it.
  new CaretRest(this);
}

SourceEditor::~SourceEditor() {
  // The aids watch the editor's signals and events: they go while it is still whole.
  delete zoom_;
  delete tagCompletion_;
  delete caretMarks_;
  caretMarks_ = nullptr;
  delete lineNumbers_;
  page_.setView(nullptr);
  // The document is the page's: it outlives its view, which lets go of it unheard (the
  // window listening to the editor may be half gone).
  blockSignals(true);
}

void SourceEditor::showCaret(const QTextCursor& caret, Reveal how) {
  if (how == Reveal::Kept) {
    // Setting the caret scrolls to it: the view is put back.
    const int across = horizontalScrollBar()->value(), down = verticalScrollBar()->value();
    setTextCursor(caret);
    horizontalScrollBar()->setValue(across);
    verticalScrollBar()->setValue(down);
    return;
  }
  // Setting the caret scrolls to it; the same caret only focused leaves the view alone.
  if (how != Reveal::Focused || caret != textCursor()) setTextCursor(caret);
  if (how == Reveal::CentredFocused)
    centerCursor();
  else if (how != Reveal::Focused)
    ensureCursorVisible();
  if (how != Reveal::Shown) setFocus(Qt::OtherFocusReason);
}

namespace {

// A modifier pressed alone does nothing yet: the key it comes with is judged in its turn.
bool isModifierAlone(const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Mode_switch:
      return true;
    default:
      return false;
  }
}

// Typing and the moves along and between lines: what the part of a page already loaded
// can take. Page and document moves, commands and the clipboard need the whole page.
bool isLineKey(const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers =
      key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier);
  if (modifiers != Qt::NoModifier) return false;
  switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
      return true;
    default:
      return !key.text().isEmpty() && key.text().front().isPrint();
  }
}

}  // namespace

bool SourceEditor::takesDuringLoad(const QObject* receiver, const QEvent& event) const {
  switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: {
      // A modifier alone goes to whatever holds the focus, the window's shortcuts first.
      const auto& key = static_cast<const QKeyEvent&>(event);
      return isModifierAlone(key) || (receiver == this && isLineKey(key));
    }
    case QEvent::InputMethod:
      return receiver == this;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // The middle button pastes where it points.
      return receiver == viewport() &&
             static_cast<const QMouseEvent&>(event).button() == Qt::LeftButton;
    case QEvent::Wheel:
      return receiver == viewport();
    default:
      return false;
  }
}

void SourceEditor::expectLines(int lines) { lineNumbers_->expectLines(lines); }

void SourceEditor::appendPiece(const std::function<void()>& insert) {
  // The view measures the lines that come and has its scroll bar follow them.
  insert();
}

void SourceEditor::piecesDone() { lineNumbers_->expectLines(0); }

void SourceEditor::paintEvent(QPaintEvent* event) {
  // The current line's band and the tag pair lie under all the editor paints.
  if (caretMarks_) caretMarks_->paintUnderText(event->rect());
  SourceView::paintEvent(event);
}

}  // namespace tagloom
