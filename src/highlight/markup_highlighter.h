// The colouring of an editor's document, block by block: a QSyntaxHighlighter that runs
// the colouring state machine with the state carried from block to block, so a change
// recolours only the blocks it affects. It also underlines the links of the text.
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
#include <QSyntaxHighlighter>
#include <cstdint>
#include <vector>

#include "highlight/colours.h"

namespace tagloom {
class SourceEditor;
}

namespace tagloom::highlight {

class MarkupHighlighter : public QSyntaxHighlighter {
  Q_OBJECT
 public:
  // Starts frozen with nothing coloured, links not shown.
  explicit MarkupHighlighter(QTextDocument* document);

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

  // The colour a value stands for; invalid for the automatic colour.
  static QColor toColor(ColourValue v);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  void documentChanged(int position, int removed, int added);
  // Re-runs highlightBlock on every block without the document reporting a change.
  void rehighlightQuietly();
  void underlineLinks(const QString& text);

  bool colouring_ = false;
  Colours colours_ = kDefaultColours;
  bool linksShown_ = false;
  // While frozen: an index into frozenPalette_ per document position (0: no colour).
  // Empty while nothing is coloured at all.
  std::vector<std::uint8_t> frozen_;
  QColor frozenPalette_[4];
};

// The source editor's highlighter, living as long as its document; it forgets the frozen
// colours whenever the editor's whole text is replaced.
MarkupHighlighter* highlightEditor(SourceEditor& editor);

}  // namespace tagloom::highlight
