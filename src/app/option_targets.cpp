/*
 * Passes each option straight to the object that carries it out, the editor, one of its completion
 * helpers or the colouring, and keeps no copy of the value.
 */
#include "app/option_targets.h"

#include "highlight/editor_colouring.h"
#include "markup/html_completion.h"
#include "markup/source_editor.h"
#include "markup/tag_completion.h"

namespace tagloom {

void EditorOptions::setFontFamily(const QString& family) {
  QFont font = Memo1_.font();  // the size stays the editor's own
  font.setFamily(family);
  Memo1_.setFont(font);
}

void EditorOptions::setClosingTagsAdded(bool on) {
  Memo1_.tagCompletion().setClosingTagsAdded(on);
}

void EditorOptions::setNamesCompleted(bool on) { Memo1_.tagCompletion().setNamesCompleted(on); }

// The helper is looked up by type among the editor's children, so it must be created before this
// call.
void EditorOptions::setTypingHints(bool on) { Memo1_.findChild<HtmlCompletion*>()->setOn(on); }

void ColouringOptions::setEnabled(bool on) { colouring_.setEnabled(on); }
void ColouringOptions::setLinksShown(bool on) { colouring_.setLinksShown(on); }
void ColouringOptions::setLinksFollowed(bool on) { colouring_.setLinksFollowed(on); }
void ColouringOptions::setColours(const highlight::Colours& colours) {
  colouring_.setColours(colours);
}

}  // namespace tagloom
