// Closing tags as they are typed, each behind its own switch (both off at first, so typing
// stays plain unless the user asks): the ">" that ends an opening tag also puts the
// element's closing tag after the caret, and "</" is completed to the closing tag of the
// innermost open element. Either way the key goes in as typed and the addition is an edit
// of its own, so that the first Undo takes back the addition alone. A closing tag is never
// doubled: one the ">" would add that already follows the caret is not added again, and
// "</" completed in front of the same closing tag (the one ">" added) takes its place.
#pragma once

#include <QObject>

namespace tagloom {

class SourceEditor;

class TagCompletion : public QObject {
  Q_OBJECT
 public:
  explicit TagCompletion(SourceEditor& editor);

  void setClosingTagsAdded(bool on) { closingTags_ = on; }
  void setNamesCompleted(bool on) { names_ = on; }
  bool closingTagsAdded() const { return closingTags_; }
  bool namesCompleted() const { return names_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // What typing `key` at the caret adds after it; empty when the key is typed as usual.
  struct Typing {
    QString text;           // what goes in after the key
    int afterCaret = 0;     // of those characters, how many the caret stays in front of
    int replacedAfter = 0;  // characters after the key that the addition takes the place of
  };
  Typing typingOf(QChar key) const;

  SourceEditor& editor_;
  bool closingTags_ = false;
  bool names_ = false;
};

}  // namespace tagloom
