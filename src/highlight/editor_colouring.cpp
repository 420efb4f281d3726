/*
 * Connects one source editor to its markup highlighter and its link clicks. The colours set here
 * are only stored; textChanged passes them to the highlighter when it is not colouring yet or
 * colours with others. Clicks come back through linkClicked, which filters them before the shell
 * opens an address.
 */
#include "highlight/editor_colouring.h"

#include "base/platform.h"
#include "highlight/link_clicks.h"
#include "highlight/links.h"
#include "markup/source_editor.h"

namespace tagloom::highlight {

EditorColouring::EditorColouring(SourceEditor& editor, Shell& shell, QObject* parent)
    : QObject(parent), shell_(shell), highlighter_(highlightEditor(editor)) {
  highlighter_->setLinksShown(true);  // the editor detects links unless told not to
  // The first callback asks the highlighter anew on each call, so LinkClicks needs no notice when
  // links are switched on or off.
  links_ = new LinkClicks(
      &editor, [this] { return highlighter_ && highlighter_->linksShown(); },
      [this](const QString& link, Qt::MouseButton button) { linkClicked(link, button); }, this);
}

void EditorColouring::setEnabled(bool on) {
  enabled_ = on;
  // highlighter_ is a QPointer and turns null if the highlighter is deleted first, hence the test
  // before each use.
  if (!on && highlighter_) highlighter_->freeze();
}

void EditorColouring::setLinksShown(bool shown) {
  if (highlighter_) highlighter_->setLinksShown(shown);
}

void EditorColouring::textChanged() {
  if (!enabled_ || !highlighter_) return;
  // Unchanged colours: the highlighter follows the edit by itself, as its lines are painted.
  if (!highlighter_->isColouring() || highlighter_->colours() != colours_)
    highlighter_->colourWith(colours_);
}

void EditorColouring::linkClicked(const QString& link, Qt::MouseButton button) {
  if (!linksFollowed_ || button != Qt::LeftButton) return;
  if (!isOpenableLink(link.toStdU16String())) return;
  shell_.open(QString::fromStdU16String(linkAddress(link.toStdU16String())));
}

}  // namespace tagloom::highlight
