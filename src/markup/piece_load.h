// A large page shown at once: its first screen goes into the editor straight away, and
// the rest is appended once that screen has been painted, a piece a turn of the event
// loop, each piece's memory given back once the document holds it. Input that the part
// already there can take (as the view judges: typing, a click, the wheel) is handled
// while the load goes on; any other input (a command, a jump to the end, a drop) has the
// whole rest appended before it is handled, so it never meets part of the page.
#pragma once

#include <QObject>
#include <QStringView>
#include <QTimer>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class QEvent;
class QWidget;

namespace tagloom {

// Where the part of `text` loaded at once ends: at a line break past the first screen,
// or at the end of a text small enough to load whole.
std::size_t firstPieceEnd(std::u16string_view text);

class PieceLoad : public QObject {
  Q_OBJECT
 public:
  // Appends text[from, end) through `append` once `view` has painted (soon, with no
  // view), a piece at a time, each piece starting at a line break of the text; `done`
  // once the last piece is in. An input `takes` accepts is handled with the load going on.
  using InputTaken = std::function<bool(const QObject* receiver, const QEvent& event)>;
  PieceLoad(std::u16string text, std::size_t from, QWidget* view,
            std::function<void(QStringView)> append, std::function<void()> done,
            InputTaken takes, QObject* parent);
  ~PieceLoad() override;

  // Appends all that is left now.
  void finish();
  bool isDone() const { return next_ == text_.size(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void appendUpTo(std::size_t end);

  std::u16string text_;  // read from next_ on only: the memory before it is given back
  std::size_t next_;     // the first character not yet appended
  bool appending_ = false;
  QWidget* view_;
  std::function<void(QStringView)> append_;
  std::function<void()> done_;
  InputTaken takes_;
  QTimer idle_;
};

}  // namespace tagloom
