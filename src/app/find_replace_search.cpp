#include "app/find_replace_search.h"

#include <QAbstractItemModel>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <vector>

namespace tagloom {
namespace {

// Makes text[from...] what the search compares, index for index: a line break in any of
// its forms is '\n', and a no-break space is a space, as the user types it in the dialog.
// A text without any of them (a line's text, as a rule) is only read, not copied.
void makeSearchable(QString& text, qsizetype from = 0) {
  // Written so that the compiler can look at many characters at once.
  const char16_t* data = reinterpret_cast<const char16_t*>(text.constData());
  const qsizetype size = text.size();
  char16_t any = 0;
  for (qsizetype i = from; i < size; ++i) {
    const char16_t c = data[i];
    any |= char16_t((char16_t(c | 1) == u'\u2029') | (c == u'\u00A0'));  // or U+2028
  }
  if (!any) return;
  for (QChar* c = text.begin() + from; c != text.end(); ++c) {
    if ((c->unicode() | 1) == QChar::ParagraphSeparator)  // or QChar::LineSeparator
      *c = u'\n';
    else if (c->unicode() == QChar::Nbsp)
      *c = u' ';
  }
}

QString searchable(QString text) {
  makeSearchable(text);
  return text;
}

// Appends a block's text to what a find has read.
void appendSearchable(QString& text, const QString& block) {
  const qsizetype at = text.size();
  text += block;
  makeSearchable(text, at);
}

// Occurrences of one search text in one text, under the match-case and whole-word rules.
// Each search goes straight through the text from where it starts, so finding every
// occurrence in turn costs one pass over the text.
class Occurrences {
 public:
  Occurrences(QStringView text, const SearchOptions& options)
      : text_(text),
        needle_(searchable(options.text)),
        sensitivity_(options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive),
        wholeWord_(options.wholeWord) {}

  qsizetype length() const { return needle_.size(); }

  // The start of the first occurrence that starts at or after `from`, or -1.
  qsizetype firstFrom(qsizetype from) const {
    if (needle_.isEmpty()) return -1;
    for (qsizetype at = from; at <= text_.size() - needle_.size(); ++at) {
      at = text_.indexOf(needle_, at, sensitivity_);
      if (at < 0) return -1;
      if (counts(at)) return at;
    }
    return -1;
  }

  // The start of the last occurrence that ends at or before `limit`, or -1.
  qsizetype lastBefore(qsizetype limit) const {
    if (needle_.isEmpty()) return -1;
    // lastIndexOf reads a negative start as counted from the end, so stop at 0.
    for (qsizetype at = limit - needle_.size(); at >= 0; --at) {
      at = text_.lastIndexOf(needle_, at, sensitivity_);
      if (at < 0) return -1;
      if (counts(at)) return at;
    }
    return -1;
  }

 private:
  // Under whole word an occurrence has no letter or digit right before or after it.
  bool counts(qsizetype start) const {
    if (!wholeWord_) return true;
    const qsizetype end = start + needle_.size();
    return (start == 0 || !text_[start - 1].isLetterOrNumber()) &&
           (end == text_.size() || !text_[end].isLetterOrNumber());
  }

  QStringView text_;
  QString needle_;
  Qt::CaseSensitivity sensitivity_;
  bool wholeWord_;
};

// A find reads at least this much at a time, so a search through many short lines does
// not search its text again and again.
constexpr qsizetype kMinimumRead = 4096;

// The start of the first occurrence that starts at or after `from`, or -1. The document is
// read a block at a time from the block holding `from`, each read at least doubling what
// was read, so finding the nearest occurrence costs about the distance to it rather than
// the length of the document.
qsizetype nextInDocument(const QTextDocument& document, qsizetype from,
                         const SearchOptions& options) {
  QTextBlock block = document.findBlock(int(from));
  const qsizetype base = block.position();  // the document position of text[0]
  QString text;
  qsizetype resume = from - base;  // no occurrence starts in [from, base + resume)
  for (;;) {
    const qsizetype goal = text.size() + qMax(kMinimumRead, text.size());
    while (block.isValid() && text.size() < goal) {
      appendSearchable(text, block.text());
      block = block.next();
      if (block.isValid()) text += u'\n';
    }
    const bool toTheEnd = !block.isValid();
    const Occurrences occurrences(text, options);
    const qsizetype at = occurrences.firstFrom(resume);
    // Whole word needs the character after an occurrence that ends where the text read
    // does: read on first.
    if (at >= 0 && (toTheEnd || at + occurrences.length() < text.size())) return base + at;
    if (toTheEnd) return -1;
    resume = at >= 0 ? at : qMax(resume, text.size() - occurrences.length() + 1);
  }
}

// The start of the last occurrence that ends at or before `limit`, or -1; the document is
// read backwards from the block holding `limit` the same way.
qsizetype previousInDocument(const QTextDocument& document, qsizetype limit,
                             const SearchOptions& options) {
  QTextBlock first = document.findBlock(int(limit));
  // With the line break after the block: the character after an occurrence ending there.
  QString text = searchable(first.text());
  if (first.next().isValid()) text += u'\n';
  qsizetype end = limit;  // the occurrences still to look at end at or before it
  for (;;) {
    const qsizetype base = first.position();  // the document position of text[0]
    const Occurrences occurrences(text, options);
    const qsizetype at = occurrences.lastBefore(end - base);
    if (at >= 0) return base + at;
    if (!first.previous().isValid()) return -1;
    // Every occurrence starting in the text read was looked at; the rest start before it.
    end = qMin(end, base - 1 + occurrences.length());
    std::vector<QString> blocks;  // the blocks read now, last first, each with its break
    qsizetype read = 0;
    while (read < qMax(kMinimumRead, text.size()) && first.previous().isValid()) {
      first = first.previous();
      blocks.push_back(first.text());
      read += blocks.back().size() + 1;
    }
    QString grown;
    grown.reserve(read + text.size());
    for (auto b = blocks.rbegin(); b != blocks.rend(); ++b) {
      appendSearchable(grown, *b);
      grown += u'\n';
    }
    text = grown + text;
  }
}

}  // namespace

QTextCursor findFrom(const QTextDocument& document, const QTextCursor& from,
                     const SearchOptions& options) {
  if (options.text.isEmpty()) return {};
  const qsizetype start = options.down
                              ? nextInDocument(document, from.selectionEnd(), options)
                              : previousInDocument(document, from.selectionStart(), options);
  if (start < 0) return {};
  QTextCursor found(from);  // on the same document
  found.setPosition(int(start));
  found.setPosition(int(start + options.text.size()), QTextCursor::KeepAnchor);
  return found;
}

bool selectionMatches(const QTextCursor& cursor, const SearchOptions& options) {
  if (!cursor.hasSelection() || options.text.isEmpty()) return false;
  // The selection with the character on each side of it, which whole word looks at: the
  // selection matches when the search from its start finds exactly it.
  const QTextDocument& document = *cursor.document();
  const int start = cursor.selectionStart(), end = cursor.selectionEnd();
  QString text = cursor.selectedText();
  if (start > 0) text.prepend(document.characterAt(start - 1));
  if (end < document.characterCount() - 1) text.append(document.characterAt(end));
  text = searchable(std::move(text));
  const Occurrences occurrences(text, options);
  const qsizetype offset = start > 0 ? 1 : 0;
  return occurrences.firstFrom(offset) == offset && occurrences.length() == end - start;
}

int replaceAll(QTextDocument& document, QTextCursor& from, const SearchOptions& options,
               const QString& replacement) {
  if (options.text.isEmpty()) return 0;
  // Every occurrence is found in the text as it stands, so no replacement is ever searched;
  // each search starts past the occurrence before it (going up: before it). The raw text
  // separates blocks by one character, so document position i is index i.
  const QString raw = document.toRawText();
  const QString text = searchable(raw);
  const Occurrences occurrences(text, options);
  const qsizetype length = occurrences.length();
  std::vector<qsizetype> starts;
  if (options.down) {
    for (qsizetype at = occurrences.firstFrom(from.selectionEnd()); at >= 0;
         at = occurrences.firstFrom(at + length))
      starts.push_back(at);
  } else {
    for (qsizetype at = occurrences.lastBefore(from.selectionStart()); at >= 0;
         at = occurrences.lastBefore(at))
      starts.push_back(at);
    std::reverse(starts.begin(), starts.end());
  }
  if (starts.empty()) return 0;

  // Occurrences close together go in as one insertion of the stretch from the first to the
  // end of the last, every occurrence in it replaced: an edit per occurrence costs the
  // document far more (1.2 s for 32,000 on one wrapped line). Occurrences far apart are
  // replaced each on its own, so the text between them is left alone (putting a whole page
  // back to change its first and last word took 0.7 s, and as long to undo). All in one
  // edit block: one change, one undo step. Stretches are taken from the document's own
  // text, so no-break spaces and line separators stay as they are.
  constexpr qsizetype kJoinGap = 1024;
  struct Stretch {
    qsizetype begin, end;
    QString text;
  };
  std::vector<Stretch> stretches;
  for (qsizetype at : starts) {
    if (stretches.empty() || at - stretches.back().end > kJoinGap)
      stretches.push_back({at, at, {}});
    Stretch& stretch = stretches.back();
    stretch.text += QStringView(raw).mid(stretch.end, at - stretch.end);
    stretch.text += replacement;
    stretch.end = at + length;
  }
  QTextCursor edit(&document);
  edit.beginEditBlock();  // before placing the cursor: inside an edit block that is cheap
  // From the last to the first, so that the positions ahead stay as found.
  for (auto stretch = stretches.rbegin(); stretch != stretches.rend(); ++stretch) {
    edit.setPosition(int(stretch->begin));
    edit.setPosition(int(stretch->end), QTextCursor::KeepAnchor);
    edit.insertText(stretch->text);
  }
  edit.endEditBlock();

  // Down: after the last replacement, moved by what the stretches before it changed. Up:
  // at the first occurrence, found last.
  qsizetype moved = 0;
  for (std::size_t i = 0; i + 1 < stretches.size(); ++i)
    moved += stretches[i].text.size() - (stretches[i].end - stretches[i].begin);
  const Stretch& last = stretches.back();
  from = QTextCursor(&document);
  from.setPosition(
      int(options.down ? last.begin + moved + last.text.size() : stretches.front().begin));
  return int(starts.size());
}

qsizetype findInText(const QString& text, qsizetype selectionStart, qsizetype selectionEnd,
                     const SearchOptions& options) {
  const QString all = searchable(text);  // shared, not copied, when nothing is to change
  const Occurrences occurrences(all, options);
  return options.down ? occurrences.firstFrom(selectionEnd) : occurrences.lastBefore(selectionStart);
}

namespace {

// The node after `index` in the order a tree view shows them; the first for an invalid one.
QModelIndex nextNode(const QAbstractItemModel& model, const QModelIndex& index) {
  if (model.rowCount(index) > 0) return model.index(0, 0, index);
  for (QModelIndex at = index; at.isValid(); at = at.parent())
    if (at.row() + 1 < model.rowCount(at.parent())) return model.index(at.row() + 1, 0, at.parent());
  return {};
}

// The node before `index`; the last for an invalid one.
QModelIndex previousNode(const QAbstractItemModel& model, const QModelIndex& index) {
  QModelIndex at;
  if (index.isValid()) {
    if (index.row() == 0) return index.parent();
    at = model.index(index.row() - 1, 0, index.parent());
  } else {
    const int count = model.rowCount();
    if (count == 0) return {};
    at = model.index(count - 1, 0);
  }
  // The last of the nodes under it.
  for (int count; (count = model.rowCount(at)) > 0;) at = model.index(count - 1, 0, at);
  return at;
}

}  // namespace

QModelIndex findInTree(const QAbstractItemModel& model, const QModelIndex& current,
                       const SearchOptions& options) {
  if (options.text.isEmpty()) return {};
  const auto step = options.down ? nextNode : previousNode;
  for (QModelIndex at = step(model, current); at.isValid(); at = step(model, at)) {
    const QString text = searchable(at.data().toString());
    if (Occurrences(text, options).firstFrom(0) >= 0) return at;
  }
  return {};
}

}  // namespace tagloom
