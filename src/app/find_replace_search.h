// Searching for the find and replace dialogs: the editor's document (the range a request
// covers, whether a selection is an occurrence, replacing every occurrence), and by the
// same rules a plain text (an analysis listing) and the texts of a tree's nodes.
// The search sees the document's text as one string, a line break being the one character
// '\n' and a no-break space a space, so a search text may span lines. A find reads the
// document from the selection on only as far as it needs; Replace All reads it once.
#pragma once

#include <QString>
#include <QTextCursor>

class QAbstractItemModel;
class QModelIndex;
class QTextDocument;

namespace tagloom {

struct SearchOptions {
  QString text;  // what to look for; an empty text is never found
  bool matchCase = false;
  bool wholeWord = false;  // the occurrence has no letter or digit right before or after it
  bool down = true;        // towards the end of the text
};

// The first occurrence of options.text in the range a request from `from` covers: going
// down, the occurrences that start at or after from.selectionEnd(); going up, the nearest
// one that ends at or before from.selectionStart(). A null cursor when there is none;
// otherwise a cursor on `from`'s document selecting the occurrence (anchor at its start).
QTextCursor findFrom(const QTextDocument& document, const QTextCursor& from,
                     const SearchOptions& options);

// Whether the cursor's selection is exactly an occurrence of options.text under the
// options' match-case and whole-word rules (the direction does not matter).
bool selectionMatches(const QTextCursor& cursor, const SearchOptions& options);

// Replaces every occurrence from `from` on, in the options' direction, by `replacement`,
// all in one edit: the document raises one change and records one undo step. The
// occurrences are those of the text before the edit, taken in the direction without
// overlapping, so a replacement is never searched again. Returns the number of
// replacements; afterwards `from` is a caret where the next search would have started
// (after the last text inserted; going up, before it). Nothing is edited when nothing is
// found.
int replaceAll(QTextDocument& document, QTextCursor& from, const SearchOptions& options,
               const QString& replacement);

// The start of the occurrence a request covers in a plain text whose lines are '\n' apart,
// as findFrom takes it from a selection [selectionStart, selectionEnd); -1 when none.
// One pass over the text at most.
qsizetype findInText(const QString& text, qsizetype selectionStart, qsizetype selectionEnd,
                     const SearchOptions& options);

// The next node (going up: the previous one) after `current` in the order a tree view shows
// them, parents before their children, whose text holds an occurrence; from the first (or
// the last) node when `current` is not valid. An invalid index when there is none.
QModelIndex findInTree(const QAbstractItemModel& model, const QModelIndex& current,
                       const SearchOptions& options);

}  // namespace tagloom
