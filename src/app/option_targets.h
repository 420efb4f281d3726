// The editor and its colouring as the options dialog sees them.
#pragma once

#include "settings/option_targets.h"

namespace tagloom {

class SourceEditor;
namespace highlight {
class EditorColouring;
}

// Adapts the editor to the interface the options dialog uses. It does not own the editor, which
// must outlive it.
class EditorOptions final : public settings::EditorOptionTarget {
 public:
  explicit EditorOptions(SourceEditor& Memo1) : Memo1_(Memo1) {}
  void setFontFamily(const QString& family) override;
  void setClosingTagsAdded(bool on) override;
  void setNamesCompleted(bool on) override;
  void setTypingHints(bool on) override;

 private:
  SourceEditor& Memo1_;
};

// Kept apart from EditorOptions because the colouring is an object of its own. It too is only
// referred to and must outlive this adapter.
class ColouringOptions final : public settings::ColouringOptionTarget {
 public:
  explicit ColouringOptions(highlight::EditorColouring& colouring) : colouring_(colouring) {}
  void setEnabled(bool on) override;
  void setLinksShown(bool on) override;
  void setLinksFollowed(bool on) override;
  void setColours(const highlight::Colours& colours) override;

 private:
  highlight::EditorColouring& colouring_;
};

}  // namespace tagloom
