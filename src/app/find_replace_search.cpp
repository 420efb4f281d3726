#include "app/find_replace_search.h"

#include <QTextDocument>

namespace tagloom {
namespace {

QTextDocument::FindFlags flagsOf(const SearchOptions& options) {
  QTextDocument::FindFlags flags;
  if (options.matchCase) flags |= QTextDocument::FindCaseSensitively;
  if (options.wholeWord) flags |= QTextDocument::FindWholeWords;
  return flags;
}

QTextCursor anchoredAtStart(QTextCursor found) {
  int start = found.selectionStart(), end = found.selectionEnd();
  found.setPosition(start);
  found.setPosition(end, QTextCursor::KeepAnchor);
  return found;
}

}  // namespace

QTextCursor findFrom(const QTextDocument& document, const QTextCursor& from,
                     const SearchOptions& options) {
  if (options.text.isEmpty()) return {};
  QTextDocument::FindFlags flags = flagsOf(options);
  if (options.down) {
    QTextCursor found = document.find(options.text, from.selectionEnd(), flags);
    return found.isNull() ? found : anchoredAtStart(found);
  }
  // A backward search only bounds where an occurrence starts; one that starts before the
  // limit but runs past it lies outside the range, so look again before it.
  const int limit = from.selectionStart();
  int before = limit;
  for (;;) {
    QTextCursor found = document.find(options.text, before, flags | QTextDocument::FindBackward);
    if (found.isNull()) return found;
    if (found.selectionEnd() <= limit) return anchoredAtStart(found);
    before = found.selectionStart();
  }
}

bool selectionMatches(const QTextCursor& cursor, const SearchOptions& options) {
  if (!cursor.hasSelection() || options.text.isEmpty()) return false;
  QTextCursor found =
      cursor.document()->find(options.text, cursor.selectionStart(), flagsOf(options));
  return !found.isNull() && found.selectionStart() == cursor.selectionStart() &&
         found.selectionEnd() == cursor.selectionEnd();
}

int replaceAll(QTextDocument& document, QTextCursor& from, const SearchOptions& options,
               const QString& replacement) {
  int count = 0;
  QTextCursor edit(&document);
  for (QTextCursor found = findFrom(document, from, options); !found.isNull();
       found = findFrom(document, from, options)) {
    // The edit block holds back the document's change signals until the last replacement.
    if (count++ == 0) edit.beginEditBlock();
    const int start = found.selectionStart();
    edit.setPosition(start);
    edit.setPosition(found.selectionEnd(), QTextCursor::KeepAnchor);
    edit.insertText(replacement);
    from = QTextCursor(&document);
    from.setPosition(options.down ? edit.position() : start);
  }
  if (count > 0) edit.endEditBlock();
  return count;
}

}  // namespace tagloom
