#include "highlight/markup_highlighter.h"

#include <QPalette>
#include <QSignalBlocker>
#include <QTextDocument>
#include <algorithm>

#include "markup/source_editor.h"
#include "highlight/colouring.h"
#include "highlight/links.h"

namespace tagloom::highlight {
namespace {

std::uint8_t paletteIndex(Role role) { return std::uint8_t(int(role) + 1); }

}  // namespace

QColor MarkupHighlighter::toColor(ColourValue v) {
  if (isAutomatic(v)) return {};
  return QColor(redOf(v), greenOf(v), blueOf(v));
}

MarkupHighlighter::MarkupHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(static_cast<QObject*>(document)) {
  // Connected before the highlighter's own reformatting, so the frozen colours have
  // followed an edit before its blocks are formatted again.
  connect(document, &QTextDocument::contentsChange, this, &MarkupHighlighter::documentChanged);
  setDocument(document);
}

void MarkupHighlighter::colourWith(const Colours& colours) {
  colouring_ = true;
  colours_ = colours;
  frozen_.clear();
  frozen_.shrink_to_fit();
  rehighlightQuietly();
}

void MarkupHighlighter::freeze() {
  if (!colouring_) return;
  colouring_ = false;
  frozenPalette_[0] = QColor();
  frozenPalette_[paletteIndex(Role::Plain)] = toColor(colours_.plain);
  frozenPalette_[paletteIndex(Role::Markup)] = toColor(colours_.markup);
  frozenPalette_[paletteIndex(Role::Quoted)] = toColor(colours_.quoted);
  frozen_.clear();
  if (!frozenPalette_[1].isValid() && !frozenPalette_[2].isValid() && !frozenPalette_[3].isValid())
    return;
  // The whole text was coloured with colours_, so its colours are those of the roles.
  std::u16string text = document()->toPlainText().toStdU16String();
  std::vector<Role> roles = colourText(text);
  frozen_.resize(std::size_t(document()->characterCount()));
  std::transform(roles.begin(), roles.end(), frozen_.begin(), paletteIndex);
  frozen_.back() = text.empty() ? 0 : frozen_[text.size() - 1];
}

void MarkupHighlighter::forgetFrozenColours() {
  if (colouring_) return;
  frozen_.clear();
  frozen_.shrink_to_fit();
}

MarkupHighlighter* highlightEditor(SourceEditor& editor) {
  auto* highlighter = new MarkupHighlighter(editor.document());
  QObject::connect(&editor, &SourceEditor::wholeTextReplacing, highlighter,
                   &MarkupHighlighter::forgetFrozenColours);
  return highlighter;
}

void MarkupHighlighter::setLinksShown(bool shown) {
  if (linksShown_ == shown) return;
  linksShown_ = shown;
  rehighlightQuietly();
}

void MarkupHighlighter::documentChanged(int position, int removed, int added) {
  if (colouring_ || frozen_.empty()) return;
  std::size_t at = std::min(std::size_t(position), frozen_.size());
  std::size_t cut = std::min(std::size_t(removed), frozen_.size() - at);
  // Typed characters take the colour of the character before them.
  std::uint8_t inherited = at > 0 ? frozen_[at - 1] : at < frozen_.size() ? frozen_[at] : 0;
  frozen_.erase(frozen_.begin() + std::ptrdiff_t(at), frozen_.begin() + std::ptrdiff_t(at + cut));
  frozen_.insert(frozen_.begin() + std::ptrdiff_t(at), std::size_t(added), inherited);
  frozen_.resize(std::size_t(document()->characterCount()), inherited);
}

void MarkupHighlighter::rehighlightQuietly() {
  // Formatting is no change of the text: keep the document from announcing one.
  QSignalBlocker quiet(document());
  rehighlight();
}

void MarkupHighlighter::highlightBlock(const QString& text) {
  if (colouring_) {
    int previous = previousBlockState();
    State in = State::fromInt(previous < 0 ? 0 : previous);
    std::vector<Run> runs;
    State out = colourLine(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                               std::size_t(text.size())),
                           in, runs);
    const QColor colours[] = {toColor(colours_.plain), toColor(colours_.markup),
                              toColor(colours_.quoted)};
    for (const Run& r : runs) {
      const QColor& c = colours[int(r.role)];
      if (c.isValid()) setFormat(int(r.start), int(r.length), c);
    }
    setCurrentBlockState(out.toInt());
  } else if (!frozen_.empty()) {
    std::size_t start = std::size_t(currentBlock().position());
    std::size_t end = std::min(start + std::size_t(text.size()), frozen_.size());
    for (std::size_t i = start; i < end;) {
      std::size_t j = i + 1;
      while (j < end && frozen_[j] == frozen_[i]) ++j;
      const QColor& c = frozenPalette_[frozen_[i]];
      if (c.isValid()) setFormat(int(i - start), int(j - i), c);
      i = j;
    }
  }
  if (linksShown_) underlineLinks(text);
}

void MarkupHighlighter::underlineLinks(const QString& text) {
  std::u16string_view line(reinterpret_cast<const char16_t*>(text.utf16()),
                           std::size_t(text.size()));
  std::vector<Link> links = findLinks(line);
  if (links.empty()) return;
  const QColor linkColour = QPalette().color(QPalette::Link);
  for (const Link& link : links) {
    // A link lies over a few runs of one format each; each run is reformatted at once.
    const int end = int(link.start + link.length);
    for (int i = int(link.start); i < end;) {
      QTextCharFormat f = format(i);
      int j = i + 1;
      while (j < end && format(j) == f) ++j;
      f.setFontUnderline(true);
      // Uncoloured links take the link colour; coloured ones keep their colour.
      if (!f.hasProperty(QTextFormat::ForegroundBrush)) f.setForeground(linkColour);
      setFormat(i, j - i, f);
      i = j;
    }
  }
}

}  // namespace tagloom::highlight
