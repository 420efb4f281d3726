#include "markup/page.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QSignalBlocker>
#include <QTextBlock>
#include <algorithm>
#include <utility>

#include "base/form_host.h"
#include "base/memory_pages.h"
#include "markup/piece_load.h"
#include "markup/unlaid_layout.h"
#include "markup/text_stretch.h"

namespace tagloom {

Page::Page(QObject* parent)
    : QObject(parent),
      document_(new QTextDocument(this)),
      caret_(document_),
      file_(DocumentHost::DefaultPageName) {
  document_->setDocumentLayout(new UnlaidLayout(document_));
  document_->setMaximumBlockCount(0);
  document_->setUndoRedoEnabled(true);
  // The document clears its flag by itself when undo or redo returns to the text it had
  // when last marked unmodified; that is still a change.
  connect(document_, &QTextDocument::modificationChanged, this, [this](bool modified) {
    if (!modified && !clearingModified_)
      document_->setModified(true);  // reported in its turn
    else
      emit modificationChanged(modified);
  });
  // Only a real edit is a change of the text: the document reports each edit block once
  // more when it ends, and a caret placed inside an empty one too.
  connect(document_, &QTextDocument::contentsChange, this,
          [this](int position, int removed, int added) {
            textEdited_ = true;
            if (pieces_ && !loadingText_) loadEdits_.edited(position, removed, added);
          });
  connect(document_, &QTextDocument::contentsChanged, this, [this] {
    if (std::exchange(textEdited_, false) && !loadingText_) reportChange();
  });
}

Page::~Page() {
  // The load's filter and timer go before the document they append to.
  pieces_.reset();
}

void Page::setView(PageView* view) {
  if (view_ && !view) caret_ = view_->viewCaret();
  view_ = view;
}

// ---------------------------------------------------------------- the text

void Page::loadText(const QString& text) {
  replaceText(text, int(text.count(u'\n')) + 1);
  if (view_) view_->expectLines(0);
}

void Page::openText(std::u16string text) {
  const std::size_t first = firstPieceEnd(text);
  replaceText(QString::fromRawData(reinterpret_cast<const QChar*>(text.data()), qsizetype(first)),
              int(std::count(text.begin(), text.end(), u'\n')) + 1);
  if (first == text.size()) {
    if (view_) view_->expectLines(0);
    return;
  }
  // Appends go in without undo steps; turning undo off now costs nothing on one screen.
  document_->setUndoRedoEnabled(false);
  loadEdits_ = {};
  pieces_ = std::make_unique<PieceLoad>(
      std::move(text), first, view_ ? &view_->surface() : nullptr,
      [this](QStringView piece) { appendPiece(piece); }, [this] { piecesDone(); },
      [this](const QObject* receiver, const QEvent& event) {
        return takesDuringLoad(receiver, event);
      },
      this);
}

void Page::clearText() { replaceText(QString(), 1); }

void Page::replaceText(const QString& text, int lines) {
  dropPieces();
  emit wholeTextReplacing();
  if (view_) view_->expectLines(lines);
  const bool largeLetGo = document_->characterCount() > kLargeText;
  // One edit, no undo step, the undo history dropped; its one change event goes out
  // once the flag is clear, so that its handlers see an unmodified page.
  loadingText_ = true;
  document_->setUndoRedoEnabled(false);
  document_->setPlainText(text);
  document_->setUndoRedoEnabled(true);
  loadingText_ = false;
  if (largeLetGo) giveBackFreeHeap();
  // The caret goes to the start, as a new text's caret does.
  placeCaret(QTextCursor(document_), Reveal::Shown);
  setModified(false);
  reportChange();
}

void Page::reportChange() {
  ++changeEvents_;
  emit changed();
}

void Page::appendPiece(QStringView piece) {
  auto insert = [this, piece] {
    QTextCursor end(document_);
    end.movePosition(QTextCursor::End);
    // Unheard, the layout neither repaints the whole view nor has the scroll bar measure
    // the last screen of lines again for every piece.
    const QSignalBlocker quiet(document_->documentLayout());
    appendingPiece_ = true;
    end.insertText(QString::fromRawData(piece.data(), piece.size()));
    appendingPiece_ = false;
  };
  // An edit that reached the document some other way than through the page keeps its
  // modified flag.
  const bool wasModified = document_->isModified();
  // An appended piece belongs to the load's one change.
  loadingText_ = true;
  if (view_)
    view_->appendPiece(insert);
  else
    insert();
  loadingText_ = false;
  // Without undo the document takes every edit for a modification.
  if (!wasModified) setModified(false);
}

bool Page::takesDuringLoad(const QObject* receiver, const QEvent& event) {
  if (!view_ || !view_->takesDuringLoad(receiver, event)) return false;
  if (event.type() == QEvent::KeyPress || event.type() == QEvent::InputMethod) {
    // A key changes the caret's lines, or joins one to the line either side.
    const QTextCursor at = caret();
    QTextBlock first = document_->findBlock(at.selectionStart());
    QTextBlock last = document_->findBlock(at.selectionEnd());
    if (first.previous().isValid()) first = first.previous();
    if (last.next().isValid()) last = last.next();
    loadEdits_.mayChange(*document_, first.position(), last.position() + last.length() - 1);
  }
  return true;
}

void Page::piecesDone() {
  // What the tables' growth and the decoded page left behind.
  giveBackFreeHeap();
  // The edits made while the pieces came become an undo step; the text and the caret
  // end as they were.
  const QTextCursor before = caret();
  const int anchor = before.anchor(), position = before.position();
  loadingText_ = true;
  const bool madeAgain = loadEdits_.endWithUndo(*document_);
  loadingText_ = false;
  loadEdits_ = {};
  if (madeAgain) {
    QTextCursor after(document_);
    after.setPosition(anchor);
    after.setPosition(position, QTextCursor::KeepAnchor);
    placeCaret(after, Reveal::Kept);
  }
  if (view_) view_->piecesDone();
  // Called from inside the loader: it goes once it has returned.
  pieces_.release()->deleteLater();
}

void Page::dropPieces() {
  if (!pieces_) return;
  pieces_.reset();
  document_->setUndoRedoEnabled(true);
}

void Page::finishLoading() {
  if (pieces_) pieces_->finish();
}

QTextDocument& Page::whole() {
  finishLoading();
  return *document_;
}

std::u16string Page::text() {
  return withPlainBreaks(whole().toRawText()).toStdU16String();
}

// ---------------------------------------------------------------- edits

QTextCursor Page::replace(QTextCursor range, const QString& text) {
  finishLoading();
  if (undoGroupDepth_ > 0 && undoGroupOpen_)
    range.joinPreviousEditBlock();
  else
    range.beginEditBlock();
  const int eventsBefore = changeEvents_;
  range.insertText(text);
  range.endEditBlock();  // `changed` and its handlers run here
  // An edit the document did not report (it changed nothing) is still an edit and
  // raises its one event.
  if (changeEvents_ == eventsBefore) reportChange();
  if (undoGroupDepth_ > 0) undoGroupOpen_ = true;
  // The cursor followed whatever the handlers did to the text, so it still stands right
  // after the inserted text.
  range.clearSelection();
  return range;
}

void Page::asOneUndoStep(const std::function<void()>& command) {
  struct Depth {
    Page& page;
    explicit Depth(Page& p) : page(p) { ++page.undoGroupDepth_; }
    ~Depth() {
      if (--page.undoGroupDepth_ == 0) page.undoGroupOpen_ = false;
    }
  } depth(*this);
  command();
}

std::u16string Page::SelText() const {
  // The document separates lines with U+2029; the editor interface uses '\n'.
  return withPlainBreaks(caret().selectedText()).toStdU16String();
}

void Page::setSelText(std::u16string_view text) {
  finishLoading();
  const QTextCursor selection = caret();
  if (!selection.hasSelection() && text.empty()) return;  // nothing would change
  placeCaret(replace(selection, QString::fromUtf16(text.data(), qsizetype(text.size()))));
}

void Page::LinesAdd(std::u16string_view line) {
  QTextCursor end(&whole());
  end.movePosition(QTextCursor::End);
  const bool lastLineOpen = !document_->lastBlock().text().isEmpty();
  const std::u16string added = markup::appendedLineText(lastLineOpen, line);
  placeCaret(replace(end, QString::fromStdU16String(added)));
}

// ---------------------------------------------------------------- caret and state

QTextCursor Page::caret() const { return view_ ? view_->viewCaret() : caret_; }

void Page::placeCaret(const QTextCursor& caret, Reveal how) {
  if (view_)
    view_->showCaret(caret, how);
  else
    caret_ = caret;
}

void Page::setModified(bool modified) {
  if (modified) finishLoading();
  clearingModified_ = !modified;
  document_->setModified(modified);
  clearingModified_ = false;
}

}  // namespace tagloom
