// Closing tags as they are typed, each behind its own switch (both off at first, so typing
// stays plain unless the user asks): the ">" that ends an opening tag also puts the
// element's closing tag after the caret, and "</" is completed to the closing tag of the
// innermost open element. Either way the typed key and the addition are one edit, taken
// back by one Undo.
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
  // What typing `key` at the caret should insert instead of the key alone, and how many of
  // its characters go after the caret; empty when the key is typed as usual.
  struct Typing {
    QString text;
    int afterCaret = 0;
  };
  Typing typingOf(QChar key) const;

  SourceEditor& editor_;
  bool closingTags_ = false;
  bool names_ = false;
};

}  // namespace tagloom
