// What the options dialog changes outside itself, each through the few calls it needs: the
// editor's font and typing aids, and the editor's colouring. The window implements them;
// the dialog knows neither the editor nor the colouring.
#pragma once

#include <QString>

#include "highlight/colours.h"

namespace tagloom::settings {

class EditorOptionTarget {
 public:
  virtual void setFontFamily(const QString& family) = 0;
  virtual void setClosingTagsAdded(bool on) = 0;  // typing ">" adds the closing tag
  virtual void setNamesCompleted(bool on) = 0;    // typing "</" completes the name
  virtual void setTypingHints(bool on) = 0;       // the completion list

 protected:
  ~EditorOptionTarget() = default;
};

class ColouringOptionTarget {
 public:
  virtual void setEnabled(bool on) = 0;
  virtual void setLinksShown(bool on) = 0;
  virtual void setLinksFollowed(bool on) = 0;
  virtual void setColours(const highlight::Colours& colours) = 0;

 protected:
  ~ColouringOptionTarget() = default;
};

}  // namespace tagloom::settings
