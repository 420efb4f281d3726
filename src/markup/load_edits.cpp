#include "markup/load_edits.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace tagloom {
namespace {

QString textOf(const QTextDocument& document, int from, int to) {
  QTextCursor range(const_cast<QTextDocument*>(&document));
  range.setPosition(from);
  range.setPosition(to, QTextCursor::KeepAnchor);
  // Raw: block breaks stay U+2029, which insertText takes back as breaks, and no-break
  // spaces stay what they are.
  return range.selectedText();
}

}  // namespace

void LoadEdits::mayChange(const QTextDocument& document, int from, int to) {
  if (!followed_) return;
  from = std::max(from, 0);
  to = std::clamp(to, from, document.characterCount() - 1);
  if (!kept_) {
    from_ = from;
    to_ = to;
    original_ = textOf(document, from, to);
    kept_ = true;
    return;
  }
  // Outside the stretch the text is still as it came: the stretch grows by it.
  if (from < from_) {
    original_.prepend(textOf(document, from, from_));
    from_ = from;
  }
  if (to > to_) {
    original_.append(textOf(document, to_, to));
    to_ = to;
  }
}

void LoadEdits::edited(int position, int removed, int added) {
  any_ = true;
  if (!followed_) return;
  if (!kept_ || position < from_ || position + removed > to_) {
    followed_ = false;
    original_.clear();
    return;
  }
  to_ += added - removed;
}

bool LoadEdits::endWithUndo(QTextDocument& document) {
  if (!any_ || !followed_) {
    document.setUndoRedoEnabled(true);
    return false;
  }
  QTextCursor range(&document);
  range.setPosition(from_);
  range.setPosition(to_, QTextCursor::KeepAnchor);
  const QString edited = range.selectedText();
  range.insertText(original_);  // undo still off: the page as it came
  document.setUndoRedoEnabled(true);
  // Only what differs is made again, so that Undo puts the caret where the edit was.
  qsizetype same = 0;
  const qsizetype shorter = std::min(edited.size(), original_.size());
  while (same < shorter && edited[same] == original_[same]) ++same;
  qsizetype sameEnd = 0;
  while (sameEnd < shorter - same &&
         edited[edited.size() - 1 - sameEnd] == original_[original_.size() - 1 - sameEnd])
    ++sameEnd;
  range.setPosition(from_ + int(same));
  range.setPosition(from_ + int(original_.size() - sameEnd), QTextCursor::KeepAnchor);
  range.insertText(edited.mid(same, edited.size() - same - sameEnd));
  return true;
}

}  // namespace tagloom
