// The user's edits of a page whose rest is still being appended. Undo is off while the
// pieces come (every piece would be a step of its own), so the edits are followed here:
// the stretch of the document they fall in and what it held before them. Once the page
// is all in, they are taken back with undo still off and made again as one undo step, so
// that Undo returns exactly the page as opened.
#pragma once

#include <QString>

class QTextDocument;

namespace tagloom {

class LoadEdits {
 public:
  // An input about to be handled may change the text in [from, to) (document positions):
  // what of it is not yet in the stretch is kept as it stands, still unedited.
  void mayChange(const QTextDocument& document, int from, int to);
  // The document reported an edit: it moves the stretch's end, or, when it falls outside
  // the stretch, the edits can no longer be taken back.
  void edited(int position, int removed, int added);
  // Turns undo on, the edits followed so far made again as its one step; true when there
  // were any to make again. An edit that could not be followed stays in the text with no
  // undo step.
  bool endWithUndo(QTextDocument& document);

 private:
  bool any_ = false;       // an edit has been reported
  bool followed_ = true;   // every edit so far fell inside the stretch
  bool kept_ = false;      // the stretch below holds something
  int from_ = 0, to_ = 0;  // the stretch, in positions of the document as it is now
  QString original_;       // what the stretch held before the edits
};

}  // namespace tagloom
