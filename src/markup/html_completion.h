// Completion that knows HTML: as the author types two characters of an element's name
// after '<', of an attribute's name in a start tag, of an attribute's value or of a
// character reference after '&', a list of what fits is offered under the caret
// (completion_list.h), filtered as typing goes on. Up, Down, Page Up and Page Down choose;
// Tab, Enter or a click take the chosen item in place of what was typed (an attribute with
// `=""` and the caret between the quotes, and its values offered at once when it has a
// fixed set; a reference with its ';'); Escape, a character
// that cannot go on the name, a caret moved elsewhere or the focus leaving close the list.
// Every other key goes to the editor as usual, and with the list closed every key does.
// Silent in comments, declarations, closing tags and the content of script and style.
#pragma once

#include <QObject>

#include "markup/completion_context.h"

namespace tagloom {
class SourceView;
}

namespace tagloom {

class CompletionList;

class HtmlCompletion : public QObject {
  Q_OBJECT
 public:
  // Made with the editor, whose child it is.
  explicit HtmlCompletion(SourceView* editor);

  // On at first; switching off closes an open list.
  void setOn(bool on);
  bool isOn() const { return on_; }
  bool isOpen() const;
  const CompletionList& list() const { return *list_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // After the caret or the text changed: filter the open list, open it after typing, or
  // close it when the caret left what it was offered for.
  void follow();
  // Offers for the name typed at the caret; whether any were shown.
  bool offerAtCaret(bool anyLength);
  void take();
  void close();
  // Under the caret's line, or above it when there is no room below.
  void place();

  SourceView* editor_;
  CompletionList* list_;  // a child of the editor
  bool on_ = true;
  bool typed_ = false;   // a character was just typed into the editor
  bool taking_ = false;  // an item is going in: the edit is ours
  markup::CompletionContext::Kind kind_ = markup::CompletionContext::Kind::None;
  int nameStart_ = 0;  // the page position of the name the open list is for
};

}  // namespace tagloom
