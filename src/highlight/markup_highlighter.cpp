#include "highlight/markup_highlighter.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <span>

#include "highlight/line_look.h"
#include "highlight/links.h"
#include "markup/source_editor.h"
#include "markup/source_view.h"

namespace tagloom::highlight {
namespace {

// Each block's user state is its stamp: what is known of its carried state and of the
// formats its layout holds. A negative state (the default, and what a change of the
// block's text sets) means nothing is known.
constexpr int kStateBits = 3;          // the state after the block
constexpr int kKnown = 1 << 2;         // ...is worked out
constexpr int kFormatted = 1 << 3;     // the layout holds formats made...
constexpr int kInShift = 4;            // ...from this state before the block (2 bits)
constexpr int kGenerationShift = 6;    // ...in this generation of the look
constexpr int kGenerationLimit = 1 << 24;
constexpr int kFormatBits = ~(kStateBits | kKnown);

// Formatted lines kept however far from the screen, and the screens either side of it
// whose lines keep their formats once there are more. Lines given back closer than that
// were laid out again by the editor as it scrolled on, which cost more than keeping them.
constexpr std::size_t kKeptFormattedLines = 4000;
constexpr int kKeptScreens = 30;
// Lines below the screen whose carried state is worked out with it, in screen heights, so
// a scroll finds them ready to be formatted.
constexpr int kMarginScreens = 1;
// A line longer than this gets formats only for its part around what is painted: Qt's
// layout splits the line's items at every boundary of its formats, at a cost growing with
// their square, and lays the whole line out again whenever they change.
constexpr int kLongLine = 8192;
// Characters formatted either side of what is painted of a long line, so that the caret's
// moves and short scrolls find them there.
constexpr int kPartMargin = 4096;

// How far apart the states kept within a long line are, in characters.
constexpr std::size_t kStateStride = 4096;

// What is kept of a long line: the part [from, to) its layout holds formats for, and the
// colouring state every kStateStride characters, so that a key recolours from the nearest
// kept state instead of the line's start. states[k] is the state after the first
// (k + 1) * kStateStride characters, the line begun in `start`.
struct FormattedPart : QTextBlockUserData {
  int from = 0, to = 0;
  State start;
  std::vector<State> states;
};

FormattedPart& keptOf(const QTextBlock& block) {
  auto* held = static_cast<FormattedPart*>(block.userData());
  if (!held) {
    held = new FormattedPart;
    QTextBlock(block).setUserData(held);
  }
  return *held;
}

// The state after line[0, at) of a long line begun in `before`, from the nearest state
// kept; the states passed on the way are kept.
State stateWithin(const QTextBlock& block, std::u16string_view line, std::size_t at,
                  State before) {
  FormattedPart& held = keptOf(block);
  if (held.start != before) {
    held.states.clear();
    held.start = before;
  }
  const std::size_t k = std::min(at / kStateStride, held.states.size());
  State s = k ? held.states[k - 1] : before;
  std::size_t pos = k * kStateStride;
  for (; pos + kStateStride <= at; pos += kStateStride) {
    s = stateAfter(line.substr(pos, kStateStride), s);
    if ((pos + kStateStride) / kStateStride > held.states.size()) held.states.push_back(s);
  }
  return stateAfter(line.substr(pos, at - pos), s);
}

int stampOf(const QTextBlock& b) { return std::max(b.userState(), 0); }
bool isKnown(const QTextBlock& b) { return b.userState() >= 0 && (b.userState() & kKnown); }
State endStateOf(const QTextBlock& b) { return State::fromInt(stampOf(b) & kStateBits); }
State stateBefore(const QTextBlock& b) {
  QTextBlock previous = b.previous();
  return previous.isValid() ? endStateOf(previous) : State{};
}

std::u16string_view viewOf(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}

}  // namespace

QColor MarkupHighlighter::toColor(ColourValue v) {
  if (isAutomatic(v)) return {};
  return QColor(redOf(v), greenOf(v), blueOf(v));
}

MarkupHighlighter::MarkupHighlighter(SourceView* editor)
    : MarkupHighlighter(editor, editor->document(), editor) {}

MarkupHighlighter::MarkupHighlighter(QPlainTextEdit* editor)
    : MarkupHighlighter(editor, editor->document(), nullptr) {}

MarkupHighlighter::MarkupHighlighter(QAbstractScrollArea* editor, QTextDocument* document,
                                     SourceView* view)
    : QObject(editor), editor_(editor), document_(document), view_(view) {
  connect(document, &QTextDocument::contentsChange, this, &MarkupHighlighter::documentChanged);
  editor->viewport()->installEventFilter(this);
  addPending(0);
}

void MarkupHighlighter::colourWith(const Colours& colours) {
  colouring_ = true;
  colours_ = colours;
  frozen_.clear();
  frozen_.shrink_to_fit();
  // Roles of one colour share a slot, so their runs merge.
  slotColours_ = {};
  std::uint8_t used = 0;
  const ColourValue byRole[3] = {colours.plain, colours.markup, colours.quoted};
  for (std::size_t role = 0; role < 3; ++role) {
    QColor c = toColor(byRole[role]);
    std::uint8_t slot = 0;
    if (c.isValid()) {
      auto same = std::find(slotColours_.begin() + 1, slotColours_.begin() + 1 + used, c);
      slot = std::uint8_t(same - slotColours_.begin());
      if (slot == used + 1) slotColours_[++used] = c;
    }
    slotOfRole_[role] = slot;
  }
  lookChanged();
}

void MarkupHighlighter::freeze() {
  if (!colouring_) return;
  colouring_ = false;
  frozen_.clear();
  lookChanged();
  if (std::all_of(slotOfRole_.begin(), slotOfRole_.end(), [](std::uint8_t s) { return s == 0; }))
    return;
  // The whole text was coloured with colours_, so its colours are those of the roles.
  std::u16string text = document_->toPlainText().toStdU16String();
  std::vector<Role> roles = colourText(text);
  frozen_.resize(std::size_t(document_->characterCount()));
  std::transform(roles.begin(), roles.end(), frozen_.begin(),
                 [this](Role r) { return slotOfRole_[std::size_t(r)]; });
  frozen_.back() = text.empty() ? 0 : frozen_[text.size() - 1];
}

void MarkupHighlighter::forgetFrozenColours() {
  if (colouring_) return;
  frozen_.clear();
  frozen_.shrink_to_fit();
  lookChanged();
}

MarkupHighlighter* highlightEditor(SourceEditor& editor) {
  auto* highlighter = new MarkupHighlighter(&editor);
  QObject::connect(&editor.page(), &Page::wholeTextReplacing, highlighter,
                   &MarkupHighlighter::forgetFrozenColours);
  return highlighter;
}

void completeColouring(const QObject& editor) {
  auto* highlighter = editor.findChild<MarkupHighlighter*>(QString(), Qt::FindDirectChildrenOnly);
  if (highlighter) highlighter->complete();
}

void MarkupHighlighter::setLinksShown(bool shown) {
  if (linksShown_ == shown) return;
  linksShown_ = shown;
  lookChanged();
}

void MarkupHighlighter::lookChanged() {
  if (++generation_ == kGenerationLimit) {
    // The stamps' generation would wrap: no block keeps a stamp that could match later.
    generation_ = 1;
    for (QTextBlock b = document_->begin(); b.isValid(); b = b.next())
      if (b.userState() >= 0) b.setUserState(b.userState() & ~kFormatted);
  }
  editor_->viewport()->update();
}

void MarkupHighlighter::documentChanged(int position, int removed, int added) {
  if (!colouring_ && !frozen_.empty()) {
    std::size_t at = std::min(std::size_t(position), frozen_.size());
    std::size_t cut = std::min(std::size_t(removed), frozen_.size() - at);
    // Typed characters take the colour of the character before them.
    std::uint8_t inherited = at > 0 ? frozen_[at - 1] : at < frozen_.size() ? frozen_[at] : 0;
    frozen_.erase(frozen_.begin() + std::ptrdiff_t(at),
                  frozen_.begin() + std::ptrdiff_t(at + cut));
    frozen_.insert(frozen_.begin() + std::ptrdiff_t(at), std::size_t(added), inherited);
    frozen_.resize(std::size_t(document_->characterCount()), inherited);
  }
  // Positions after the change move with their text; those inside it go to its start.
  for (int& p : pending_) {
    if (p >= position + removed)
      p += added - removed;
    else if (p > position)
      p = position;
  }
  // The changed blocks know nothing any more; their carried state is worked out again
  // from the first of them.
  QTextDocument* document = document_;
  QTextBlock first = document->findBlock(position);
  QTextBlock last = document->findBlock(std::min(position + added, document->characterCount() - 1));
  if (colouring_ && first == last && carriedStateChanges(first))
    editor_->viewport()->update();  // the lines below change too: one paint for them all
  for (QTextBlock b = first; b.isValid(); b = b.next()) {
    b.setUserState(-1);
    if (b == last) break;
  }
  // The states kept before the change still hold.
  if (auto* held = static_cast<FormattedPart*>(first.userData()))
    held->states.resize(std::min(held->states.size(),
                                 std::size_t(position - first.position()) / kStateStride));
  if (editsSinceFormat_++ == 0) {
    editedFrom_ = first.position();
    editedTo_ = last.position() + last.length();
  }
  addPending(first.position());
  // A long line edited within itself gets its new formats before the document lays it out
  // for the edit: laid out once, not again for its new look.
  const QTextBlock previous = first.previous();
  if (colouring_ && first == last && first.length() > kLongLine &&
      (!previous.isValid() || isKnown(previous))) {
    if (const auto* held = static_cast<const FormattedPart*>(first.userData())) {
      const int from = std::min(held->from + kPartMargin, held->to);
      formatBlock(first, Part{from, std::max(from, held->to - kPartMargin)}, true);
    }
  }
}

bool MarkupHighlighter::carriedStateChanges(const QTextBlock& edited) const {
  if (!isKnown(edited)) return false;
  const QTextBlock previous = edited.previous();
  if (previous.isValid() && !isKnown(previous)) return false;
  return stateAfter(viewOf(edited.text()), stateBefore(edited)) != endStateOf(edited);
}

void MarkupHighlighter::addPending(int position) {
  auto at = std::lower_bound(pending_.begin(), pending_.end(), position);
  if (at == pending_.end() || *at != position) pending_.insert(at, position);
}

void MarkupHighlighter::setKnown(QTextBlock& b, State out) {
  b.setUserState((stampOf(b) & kFormatBits) | out.toInt() | kKnown);
}

void MarkupHighlighter::settle(int until) {
  QTextDocument* document = document_;
  while (!pending_.empty()) {
    QTextBlock b = document->findBlock(pending_.front());
    // Positions are counted along, not asked of each block: asking walks the document's
    // tree every time.
    int at = b.position();
    if (at > until) return;
    State in = stateBefore(b);
    for (;;) {
      // A long line ending past what is asked for is left for now: what it carries on is
      // worked out when a line after it is needed, not with every key typed into it.
      if (b.length() > kLongLine && at + b.length() > until) {
        pending_.front() = at;
        return;
      }
      const bool wasKnown = isKnown(b);
      const State before = endStateOf(b);
      const QString text = b.text();
      const State out = text.size() > kLongLine
                            ? stateWithin(b, viewOf(text), std::size_t(text.size()), in)
                            : stateAfter(viewOf(text), in);
      setKnown(b, out);
      ++linesWorkedOut_;
      QTextBlock next = b.next();
      if (!next.isValid()) {
        pending_.clear();  // every other start lies in this last block
        return;
      }
      const int nextAt = at + b.length();
      // Starts inside this block are done with it.
      while (pending_.size() > 1 && pending_[1] < nextAt) pending_.erase(pending_.begin() + 1);
      // The next block was worked out from this very state: the lines after it stand.
      if (wasKnown && before == out && isKnown(next)) {
        pending_.erase(pending_.begin());
        break;
      }
      if (pending_.size() > 1 && pending_[1] == nextAt) pending_.erase(pending_.begin() + 1);
      pending_.front() = nextAt;
      in = out;
      b = next;
      at = nextAt;
      if (at > until) return;
    }
  }
}

std::pair<QTextBlock, QTextBlock> MarkupHighlighter::screenBlocks(int margin) const {
  // The vertical scroll bar counts lines: the top line of the screen is its value.
  QTextDocument* document = document_;
  const int top = editor_->verticalScrollBar()->value();
  QTextBlock first = document->findBlockByLineNumber(top);
  if (!first.isValid()) first = document->firstBlock();
  const int lineHeight = std::max(1, editor_->fontMetrics().lineSpacing());
  const int rows = (editor_->viewport()->height() / lineHeight + 1) * (1 + margin);
  // The rows of the first line above the screen are not on it.
  const int hidden = std::max(0, top - first.firstLineNumber());
  QTextBlock last = first;
  for (int shown = std::max(1, last.lineCount() - hidden); shown < rows && last.next().isValid();) {
    last = last.next();
    shown += std::max(1, last.lineCount());
  }
  return {first, last};
}

bool MarkupHighlighter::formatScreen() {
  // Only what is painted is formatted: a change of the carried state reformats no more.
  auto [first, last] = screenBlocks(0);
  if (colouring_) settle(screenBlocks(kMarginScreens).second.position());
  bool changed = false;
  const bool oneEdit = editsSinceFormat_ == 1;
  editsSinceFormat_ = 0;
  const int screenRows =
      editor_->viewport()->height() / std::max(1, editor_->fontMetrics().lineSpacing()) + 1;
  int rowsAbove = 0;  // rows of the screen above the block
  for (QTextBlock b = first; b.isValid(); b = b.next()) {
    const int before = colouring_ ? stateBefore(b).toInt() : 0;
    const int wanted = kFormatted | (before << kInShift) | (generation_ << kGenerationShift);
    const bool stamped = (stampOf(b) & kFormatBits) == wanted;
    const int topRow =
        b == first ? std::max(0, editor_->verticalScrollBar()->value() - b.firstLineNumber()) : 0;
    Part part =
        b.length() > kLongLine ? paintedPart(b, topRow, screenRows - rowsAbove) : Part{0, INT_MAX};
    if (!stamped || !holdsFormatsFor(b, part)) {
      formatBlock(b, part);
      // A long line formatted for another part looks as before where it was painted.
      const int at = b.position();
      if (!stamped) changed = changed || !oneEdit || at < editedFrom_ || at >= editedTo_;
    }
    rowsAbove += std::max(1, b.lineCount()) - topRow;
    if (b == last) break;
  }
  if (formattedLines_.size() > kKeptFormattedLines)
    releaseFarFormats(first.blockNumber(), last.blockNumber());
  return changed;
}

MarkupHighlighter::Part MarkupHighlighter::paintedPart(const QTextBlock& block, int topRow,
                                                       int rows) const {
  if (view_) {
    const auto [from, to] = view_->shownPart(block);
    return from < to ? Part{from, to} : Part{0, INT_MAX};
  }
  const QTextLayout* layout = block.layout();
  if (layout->lineCount() == 0) return {0, INT_MAX};  // not laid out: where it shows is unknown
  const int left = editor_->horizontalScrollBar()->value();
  const int right = left + editor_->viewport()->width();
  Part part{INT_MAX, 0};
  const int end = std::min(layout->lineCount(), topRow + std::max(rows, 1));
  for (int i = std::min(topRow, layout->lineCount() - 1); i < end; ++i) {
    const QTextLine row = layout->lineAt(i);
    int from = row.textStart(), to = row.textStart() + row.textLength();
    if (row.naturalTextWidth() > right - left) {
      // A row wider than the screen shows only its columns between the scroll bar's
      // ends; either may be the earlier in the text where it runs right to left.
      const int a = row.xToCursor(left), c = row.xToCursor(right);
      from = std::max(from, std::min(a, c));
      to = std::min(to, std::max(a, c) + 1);
    }
    part = {std::min(part.from, from), std::max(part.to, to)};
  }
  return part.from < part.to ? part : Part{0, INT_MAX};
}

bool MarkupHighlighter::holdsFormatsFor(const QTextBlock& block, Part part) {
  if (block.length() <= kLongLine) return true;
  const auto* held = static_cast<const FormattedPart*>(block.userData());
  return held && held->from <= part.from && part.to <= held->to;
}

void MarkupHighlighter::releaseFarFormats(int first, int last) {
  const int margin = (last - first + 1) * kKeptScreens;
  std::sort(formattedLines_.begin(), formattedLines_.end());
  formattedLines_.erase(std::unique(formattedLines_.begin(), formattedLines_.end()),
                        formattedLines_.end());
  std::vector<int> kept;
  QTextDocument* document = document_;
  for (int number : formattedLines_) {
    if (number >= first - margin && number <= last + margin) {
      kept.push_back(number);
      continue;
    }
    QTextBlock b = document->findBlockByNumber(number);
    if (!b.isValid()) continue;
    b.layout()->clearFormats();
    if (view_) document_->markContentsDirty(b.position(), b.length());  // see formatBlock
    if (b.userState() >= 0) b.setUserState(b.userState() & ~kFormatted);
  }
  formattedLines_ = std::move(kept);
}

void MarkupHighlighter::formatBlock(const QTextBlock& block, Part painted, bool layoutComing) {
  const QString text = block.text();
  // A long line is formatted around its painted part, the rest left in the editor's look.
  Part part{0, int(text.size())};
  if (text.size() > kLongLine) {
    part.from = std::max(0, std::min(painted.from, int(text.size())) - kPartMargin);
    part.to = std::min(int(text.size()),
                       painted.to > int(text.size()) ? INT_MAX : painted.to + kPartMargin);
  }
  const std::u16string_view line = viewOf(text);
  const State before = colouring_ ? stateBefore(block) : State{};
  // Only the part is coloured, from the state its start is in; its links are looked for
  // around it.
  const std::size_t from = std::size_t(part.from), length = std::size_t(part.to - part.from);
  std::vector<LookRun> colours;
  if (colouring_) {
    const State atFrom = text.size() > kLongLine ? stateWithin(block, line, from, before)
                                                 : stateAfter(line.substr(0, from), before);
    colours = colourRuns(line.substr(from, length), atFrom, slotOfRole_);
  } else if (!frozen_.empty()) {
    const std::size_t start = std::min(std::size_t(block.position()) + from, frozen_.size());
    const std::size_t end = std::min(start + length, frozen_.size());
    colours = slotRuns(std::span(frozen_).subspan(start, end - start));
  }
  for (LookRun& run : colours) run.start += from;
  std::vector<Link> links;
  if (linksShown_) links = linksAround(line, from, from + length);
  const QColor linkColour = QPalette().color(QPalette::Link);

  QList<QTextLayout::FormatRange> ranges;
  for (const LookRun& run : lineLook(colours, links)) {
    const int from = std::max(int(run.start), part.from);
    const int to = std::min(int(run.start + run.length), part.to);
    if (from >= to) continue;
    QTextLayout::FormatRange range;
    range.start = from;
    range.length = to - from;
    // Uncoloured links take the link colour; coloured ones keep their colour.
    range.format.setForeground(run.slot ? slotColours_[run.slot] : linkColour);
    if (run.underline) range.format.setFontUnderline(true);
    ranges.push_back(range);
  }
  QTextLayout* layout = block.layout();
  // A long line keeps its shaped glyphs from one layout to the next paint, and for the
  // painted part asked of it then, instead of shaping them anew for each.
  if (text.size() > kLongLine && !view_) layout->setCacheEnabled(true);
  if (layoutComing) {
    layout->setFormats(ranges);
  } else if (view_) {
    // The source view paints the formats as they stand: no layout is made of them. The
    // document notes new formats as a change of the line until its layout hears of it,
    // and would report them with the next edit or caret move as an edit of the line.
    layout->setFormats(ranges);
    document_->markContentsDirty(block.position(), block.length());
  } else if (layout->formats() != ranges) {
    // Only this block is laid out again; the screen is being painted anyway.
    QSignalBlocker quiet(document_->documentLayout());
    layout->setFormats(ranges);
    document_->markContentsDirty(block.position(), block.length());
  }
  QTextBlock b = block;
  if (text.size() > kLongLine) {
    FormattedPart& held = keptOf(b);
    held.from = part.from;
    held.to = part.to;
  }
  formattedLines_.push_back(b.blockNumber());
  const int state = b.userState() < 0 ? 0 : (b.userState() & (kStateBits | kKnown));
  b.setUserState(state | kFormatted | (before.toInt() << kInShift) |
                 (generation_ << kGenerationShift));
}

bool MarkupHighlighter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint && watched == editor_->viewport()) {
    // Formats made now reach the screen with this paint where it covers their blocks;
    // elsewhere the screen is painted again.
    if (formatScreen() && static_cast<QPaintEvent*>(event)->rect() != editor_->viewport()->rect())
      editor_->viewport()->update();
  }
  return false;
}

void MarkupHighlighter::complete() {
  if (colouring_) settle(INT_MAX);
  for (QTextBlock b = document_->begin(); b.isValid(); b = b.next())
    formatBlock(b, Part{0, INT_MAX});
}

}  // namespace tagloom::highlight
