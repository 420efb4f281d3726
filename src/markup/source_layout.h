// The editor's document layout: Qt's plain-text layout, except for the widest line of the
// page while it is edited within itself.
#pragma once

#include <QPlainTextDocumentLayout>

namespace tagloom {

// When the widest line gets narrower, Qt's plain-text layout measures every line of the
// page to find the new widest: on a large page a Backspace in such a line cost
// milliseconds, and so did every new look of it given by the colouring. A line as wide
// as the widest, edited within itself, is laid out here instead, as Qt lays lines out,
// and so are its later layouts while the page keeps its lines; the width the page
// scrolls to stays that of the old widest line meanwhile. A line that grows wider, or
// changes its height, goes to Qt's layout as before.
class SourceLayout : public QPlainTextDocumentLayout {
 public:
  explicit SourceLayout(QTextDocument* document);

  // Lays `block` out again for the new formats of its layout: its text is as it was. (The
  // document reports such a change of a whole line like an edit that may have replaced
  // its line break too.)
  void newLook(const QTextBlock& block);
  // While newLook's report of the line goes out: it is no edit of the text.
  bool reportingNewLook() const { return newLook_; }

 protected:
  void documentChanged(int from, int removed, int added) override;

 private:
  // Lays out `block`, changed within itself; false when Qt's layout must do it.
  bool layOutWidestLine(const QTextBlock& block);

  int blockCount_ = 1;
  bool newLook_ = false;  // the change being reported is newLook's
  // The line laid out here last, and the width its lines were given.
  int widestLine_ = -1;
  qreal lineWidth_ = 0;
};

}  // namespace tagloom
