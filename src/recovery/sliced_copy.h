// The editor's text copied into a buffer of its own a slice at a time, between events, so
// that taking a copy of a 10 MB page never holds up a keystroke. An edit during the copy
// is no harm: the buffer is cut back to the block the edit touched and copied on from
// there, so when the copy is done it holds the text as it is then. The buffer keeps its
// memory from copy to copy (no fresh pages to fault in) until released.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <string>

class QTextDocument;

namespace tagloom::recovery {

class SlicedCopy : public QObject {
  Q_OBJECT
 public:
  // How long one slice may take.
  static constexpr qint64 kSliceNs = 1'000'000;

  explicit SlicedCopy(QTextDocument& document);

  // Starts a copy; `done` runs on this thread once text() holds the whole text.
  void start(std::function<void()> done);
  bool running() const { return slices_.isActive(); }
  // The text with '\n' between lines; whole only once `done` has run, and unchanged until
  // the next start.
  const std::u16string& text() const { return buffer_; }
  // Stops a copy under way and gives the buffer's memory back.
  void release();

 private:
  void slice();
  void edited(int position);

  QTextDocument& document_;
  std::u16string buffer_;  // the text from the start of the document, whole blocks
  std::function<void()> done_;
  QTimer slices_;
};

}  // namespace tagloom::recovery
