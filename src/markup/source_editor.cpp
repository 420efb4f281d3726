#include "markup/source_editor.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <utility>
#include <vector>

#include "base/editor_font.h"
#include "base/memory_pages.h"
#include "markup/caret_marks.h"
#include "markup/caret_rest.h"
#include "markup/editor_zoom.h"
#include "markup/html_completion.h"
#include "markup/line_number_margin.h"
#include "markup/piece_load.h"
#include "markup/source_layout.h"
#include "markup/tag_completion.h"
#include "markup/text_stretch.h"

namespace tagloom {

SourceEditor::SourceEditor(QWidget* parent) : QPlainTextEdit(parent) {
  auto* page = new QTextDocument(this);
  layout_ = new SourceLayout(page);
  page->setDocumentLayout(layout_);
  setDocument(page);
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
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  document()->setMaximumBlockCount(0);
  setUndoRedoEnabled(true);

  // The document clears its flag by itself when undo or redo returns to the text it had
  // when last marked unmodified; that is still a change.
  connect(document(), &QTextDocument::modificationChanged, this, [this](bool modified) {
    if (!modified && !clearingModified_) document()->setModified(true);
  });
  // A line's new look from the colouring is reported like an edit of the line; only a
  // real edit is a change of the text.
  connect(document(), &QTextDocument::contentsChange, this, [this] {
    if (!layout_->reportingNewLook()) textEdited_ = true;
  });
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    // An appended piece of an opened page belongs to the load's one change.
    if (std::exchange(textEdited_, false) && !appendingPiece_) {
      ++changeEvents_;
      emit Memo1Change();
    }
  });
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
  delete lineNumbers_;
}

void SourceEditor::loadText(const QString& text) {
  replaceText(text, int(text.count(u'\n')) + 1);
  lineNumbers_->expectLines(0);
}

void SourceEditor::openText(std::u16string text) {
  const std::size_t first = firstPieceEnd(text);
  replaceText(QString::fromRawData(reinterpret_cast<const QChar*>(text.data()), qsizetype(first)),
              int(std::count(text.begin(), text.end(), u'\n')) + 1);
  if (first == text.size()) {
    lineNumbers_->expectLines(0);
    return;
  }
  // Appends go in without undo steps; turning undo off now costs nothing on one screen.
  document()->setUndoRedoEnabled(false);
  pieces_ = std::make_unique<PieceLoad>(
      std::move(text), first, *viewport(), [this](QStringView piece) { appendPiece(piece); },
      [this] { piecesDone(); }, this);
}

void SourceEditor::replaceText(const QString& text, int lines) {
  dropPieces();
  emit wholeTextReplacing();
  lineNumbers_->expectLines(lines);
  const bool largeLetGo = document()->characterCount() > kLargeText;
  setPlainText(text);
  if (largeLetGo) giveBackFreeHeap();
  setModified(false);
}

void SourceEditor::appendPiece(QStringView piece) {
  QAbstractTextDocumentLayout* layout = document()->documentLayout();
  const bool endShown = shownBlockRect(document()->lastBlock()).top() < viewport()->height();
  QTextCursor end(document());
  end.movePosition(QTextCursor::End);
  // An edit that reached the document some other way than through this editor keeps
  // its modified flag.
  const bool wasModified = document()->isModified();
  appendingPiece_ = true;
  {
    // Unheard, the layout neither repaints the whole view nor has the scroll bar measure
    // the last screen of lines again for every piece.
    const QSignalBlocker quiet(layout);
    end.insertText(QString::fromRawData(piece.data(), piece.size()));
  }
  appendingPiece_ = false;
  // Without undo the document takes every edit for a modification.
  if (!wasModified) setModified(false);
  if (endShown) viewport()->update();
  if (!sinceSizeShown_.isValid() || sinceSizeShown_.elapsed() >= kSizeShownMs) showDocumentSize();
}

void SourceEditor::showDocumentSize() {
  QAbstractTextDocumentLayout* layout = document()->documentLayout();
  emit layout->documentSizeChanged(layout->documentSize());
  sinceSizeShown_.start();
}

void SourceEditor::piecesDone() {
  // What the tables' growth and the decoded page left behind.
  giveBackFreeHeap();
  showDocumentSize();
  document()->setUndoRedoEnabled(true);
  lineNumbers_->expectLines(0);
  // Called from inside the loader: it goes once it has returned.
  pieces_.release()->deleteLater();
}

void SourceEditor::dropPieces() {
  if (!pieces_) return;
  pieces_.reset();
  document()->setUndoRedoEnabled(true);
}

void SourceEditor::finishLoading() {
  if (pieces_) pieces_->finish();
}

QTextDocument& SourceEditor::wholePage() {
  finishLoading();
  return *document();
}

void SourceEditor::clearText() {
  dropPieces();
  emit wholeTextReplacing();
  const bool largeLetGo = document()->characterCount() > kLargeText;
  clear();
  if (largeLetGo) giveBackFreeHeap();
  lineNumbers_->expectLines(0);
  setModified(false);
}

void SourceEditor::setModified(bool modified) {
  if (modified) finishLoading();
  clearingModified_ = !modified;
  document()->setModified(modified);
  clearingModified_ = false;
}

std::u16string SourceEditor::SelText() const {
  // The document separates lines with U+2029; the editor interface uses '\n'.
  return withPlainBreaks(textCursor().selectedText()).toStdU16String();
}

std::u16string SourceEditor::documentText() {
  finishLoading();
  return withPlainBreaks(document()->toRawText()).toStdU16String();
}

void SourceEditor::keyPressEvent(QKeyEvent* event) {
  // Shift+Enter would put a line break inside the line; a page has plain lines only.
  if (event->matches(QKeySequence::InsertLineSeparator)) {
    QKeyEvent enter(event->type(), Qt::Key_Return, Qt::NoModifier, "\r");
    QPlainTextEdit::keyPressEvent(&enter);
    event->setAccepted(enter.isAccepted());
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void SourceEditor::changeEvent(QEvent* event) {
  // Whatever font is chosen, its lines are laid out without the typographic shaping that
  // Latin and Cyrillic text do not need (kerning, ligatures): a line coloured anew is
  // laid out again, and shaping was most of that.
  if (event->type() == QEvent::FontChange && !(font().styleStrategy() & QFont::PreferNoShaping)) {
    QFont unshaped = font();
    unshaped.setStyleStrategy(QFont::StyleStrategy(unshaped.styleStrategy() | QFont::PreferNoShaping));
    setFont(unshaped);
  }
  QPlainTextEdit::changeEvent(event);
}

void SourceEditor::setSelText(std::u16string_view text) {
  finishLoading();
  QTextCursor cursor = textCursor();
  if (!cursor.hasSelection() && text.empty()) return;  // nothing would change
  edit(cursor, QString::fromUtf16(text.data(), qsizetype(text.size())));
}

void SourceEditor::LinesAdd(std::u16string_view line) {
  finishLoading();
  QTextCursor end(document());
  end.movePosition(QTextCursor::End);
  bool lastLineOpen = !document()->lastBlock().text().isEmpty();
  std::u16string added = markup::appendedLineText(lastLineOpen, line);
  edit(end, QString::fromStdU16String(added));
}

void SourceEditor::edit(QTextCursor cursor, const QString& text) {
  if (undoGroupDepth_ > 0 && undoGroupOpen_)
    cursor.joinPreviousEditBlock();
  else
    cursor.beginEditBlock();
  const int eventsBefore = changeEvents_;
  cursor.insertText(text);
  cursor.endEditBlock();  // Memo1Change and its handlers run here
  // An edit the document did not report (it changed nothing) is still an edit and
  // raises its one event.
  if (changeEvents_ == eventsBefore) {
    ++changeEvents_;
    emit Memo1Change();
  }
  if (undoGroupDepth_ > 0) undoGroupOpen_ = true;
  // The cursor followed whatever the handlers did to the text, so it still stands right
  // after the inserted text; the widget's caret goes there, and into view.
  cursor.clearSelection();
  setTextCursor(cursor);
}

void SourceEditor::asOneUndoStep(const std::function<void()>& command) {
  struct Depth {
    SourceEditor& editor;
    explicit Depth(SourceEditor& e) : editor(e) { ++editor.undoGroupDepth_; }
    ~Depth() {
      if (--editor.undoGroupDepth_ == 0) editor.undoGroupOpen_ = false;
    }
  } depth(*this);
  command();
}

}  // namespace tagloom
