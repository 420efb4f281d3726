// The keys that move a caret in the text views, and where to; with Shift they extend the
// selection. Word steps look at one line only.
#pragma once

#include <QStringView>
#include <optional>

class QKeyEvent;

namespace tagloom {

enum class CaretMove {
  Left,
  Right,
  WordLeft,
  WordRight,
  Up,
  Down,
  PageUp,
  PageDown,
  RowStart,
  RowEnd,
  TextStart,
  TextEnd
};

// The move `event` asks for, Shift and the keypad aside; none for any other key.
std::optional<CaretMove> caretMoveOf(const QKeyEvent& event);

bool isWordCharacter(QChar c);

// From `at` in `line`: past the word there and the blanks after it (at least one step
// when not at the end); back over blanks and the word before them (at least one step when
// not at the start). A surrogate pair is one step.
qsizetype wordRightOf(QStringView line, qsizetype at);
qsizetype wordLeftOf(QStringView line, qsizetype at);

// One character on from `at`, or back: a surrogate pair is one.
qsizetype characterRightOf(QStringView line, qsizetype at);
qsizetype characterLeftOf(QStringView line, qsizetype at);

}  // namespace tagloom
