// The colouring of an editor's text, done on demand: the blocks about to be painted are
// coloured just before the paint, and the colouring state carried from line to line is
// worked out only as far as something needs it: the painted lines and a screen below
// them, or whatever a command asks for (complete). Nothing is worked out in idle time; a
// change forgets only the states after it. What is painted is always what colouring the
// whole text at once gives. The links of the text are underlined in the same pass.
//
// Colouring is either on, with one set of colours for the whole text, or frozen: then
// the colours on screen stay where they are, travel with their characters through edits,
// and typed characters take the colour of the character before them.
//
// Formats set here are layout-only: they never change the text, the undo history, the
// modified flag, the caret, the selection or the scroll position, and never raise the
// document's change signals.
#pragma once

#include <QColor>
#include <QObject>
#include <QStringView>
#include <QTextBlock>
#include <array>
#include <cstdint>
#include <vector>

#include "highlight/colouring.h"
#include "highlight/colours.h"

class QAbstractScrollArea;
class QPlainTextEdit;

namespace tagloom {
class SourceEditor;
class SourceView;
}

namespace tagloom::highlight {

class MarkupHighlighter : public QObject {
  Q_OBJECT
 public:
  // Starts frozen with nothing coloured, links not shown. A child of the editor: the
  // source view, or a small plain-text editor of Qt's.
  explicit MarkupHighlighter(SourceView* editor);
  explicit MarkupHighlighter(QPlainTextEdit* editor);

  // Colours the whole text with `colours`, and every change from now on.
  void colourWith(const Colours& colours);
  // Stops colouring; what is on screen stays.
  void freeze();
  // While frozen: drops every colour, as when the whole text is replaced by one never
  // coloured (a page loaded, the editor cleared).
  void forgetFrozenColours();
  bool isColouring() const { return colouring_; }
  const Colours& colours() const { return colours_; }

  void setLinksShown(bool shown);
  bool linksShown() const { return linksShown_; }

  // Gives every block now the formats the whole-text colouring gives it: for printing
  // and anything else that reads the formats of the whole text.
  void complete();
  // How many times the carried state of a line has been worked out so far: what the
  // colouring cost, in lines, for the benchmarks and the tests that hold it to the screen.
  std::size_t linesWorkedOut() const { return linesWorkedOut_; }

  // The colour a value stands for; invalid for the automatic colour.
  static QColor toColor(ColourValue v);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void documentChanged(int position, int removed, int added);
  // Every format on screen is out of date: colours, mode or links changed.
  void lookChanged();
  // Works the carried states out from the pending starts up to the block at `until`
  // (a document position).
  void settle(int until);
  // Gives the blocks on screen (and a margin) their formats; true when one changed that
  // the editor does not repaint anyway (it repaints the blocks of an edit by itself).
  bool formatScreen();
  // A part [from, to) of a line, in its characters.
  struct Part {
    int from, to;
  };
  // Formats `block`; a long line only around `painted`. With `layoutComing` the document
  // is about to lay the line out for an edit, and the formats only go in for it.
  void formatBlock(const QTextBlock& block, Part painted, bool layoutComing = false);
  // The part of `block` on screen, its rows from `topRow` and `rows` of them painted.
  Part paintedPart(const QTextBlock& block, int topRow, int rows) const;
  // Whether the formats `block` holds cover `part` (a short line's always do).
  static bool holdsFormatsFor(const QTextBlock& block, Part part);
  // Lines formatted away from the blocks [first, last] on screen give back their formats
  // and laid-out glyphs; they are formatted again when they are painted again.
  void releaseFarFormats(int first, int last);
  // The first and the last block of the screen and `margin` screens below it.
  std::pair<QTextBlock, QTextBlock> screenBlocks(int margin) const;
  void addPending(int position);
  // Notes `out` as the state `b` carries, known; its format stamp stays.
  static void setKnown(QTextBlock& b, State out);
  // Whether the edited block, its carried state known before the edit, now carries
  // another state to the lines after it.
  bool carriedStateChanges(const QTextBlock& edited) const;

  MarkupHighlighter(QAbstractScrollArea* editor, QTextDocument* document, SourceView* view);

  QAbstractScrollArea* editor_;
  QTextDocument* document_;
  SourceView* view_;  // the editor when it is the source view: it lays nothing out
  bool colouring_ = false;
  Colours colours_ = kDefaultColours;
  bool linksShown_ = false;
  // Slots of the formats: 0 the editor's own colour, 1..3 the colours below.
  std::array<QColor, 4> slotColours_;
  std::array<std::uint8_t, 3> slotOfRole_{};
  // While frozen: a slot per document position (0: no colour). Empty while nothing is
  // coloured at all.
  std::vector<std::uint8_t> frozen_;
  // Where the carried state may be wrong from, as document positions in order, each in a
  // block whose state is to be worked out again; the blocks before the first are right.
  // Plain positions moved along with edits: a text cursor would lay its block out.
  std::vector<int> pending_;
  std::size_t linesWorkedOut_ = 0;
  // Grows whenever the look of every block changes; part of each block's format stamp.
  int generation_ = 1;
  // The numbers of the blocks given formats since the last release (a block moved by an
  // edit since may be named wrongly, which only makes it formatted again when painted).
  std::vector<int> formattedLines_;
  // The edits since the screen was last formatted, and the block positions
  // [editedFrom_, editedTo_) of the first, known to be exact when there was only one.
  int editsSinceFormat_ = 0;
  int editedFrom_ = 0, editedTo_ = 0;
};

// The source editor's highlighter, living as long as it; it forgets the frozen colours
// whenever the editor's whole text is replaced.
MarkupHighlighter* highlightEditor(SourceEditor& editor);

// Completes the colouring of the editor's highlighter, if it has one.
void completeColouring(const QObject& editor);

}  // namespace tagloom::highlight
