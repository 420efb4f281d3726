/*
 * Maps key presses to caret moves through a table, and works out where character and word steps
 * land within one line. Positions are UTF-16 indexes from 0 to the line's size. The word steps
 * hand anything that is neither blank nor word character to the character steps, which keep
 * surrogate pairs whole.
 */
#include "base/caret_keys.h"

#include <QKeyEvent>

namespace tagloom {
namespace {

struct MoveKey {
  Qt::KeyboardModifiers modifiers;  // besides Shift
  Qt::Key key;
  CaretMove move;
};

const MoveKey kMoveKeys[] = {
    {Qt::NoModifier, Qt::Key_Left, CaretMove::Left},
    {Qt::NoModifier, Qt::Key_Right, CaretMove::Right},
    {Qt::ControlModifier, Qt::Key_Left, CaretMove::WordLeft},
    {Qt::ControlModifier, Qt::Key_Right, CaretMove::WordRight},
    {Qt::NoModifier, Qt::Key_Up, CaretMove::Up},
    {Qt::NoModifier, Qt::Key_Down, CaretMove::Down},
    {Qt::NoModifier, Qt::Key_PageUp, CaretMove::PageUp},
    {Qt::NoModifier, Qt::Key_PageDown, CaretMove::PageDown},
    {Qt::NoModifier, Qt::Key_Home, CaretMove::RowStart},
    {Qt::NoModifier, Qt::Key_End, CaretMove::RowEnd},
    {Qt::ControlModifier, Qt::Key_Home, CaretMove::TextStart},
    {Qt::ControlModifier, Qt::Key_End, CaretMove::TextEnd},
};

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

}  // namespace

std::optional<CaretMove> caretMoveOf(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers =
      event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  for (const MoveKey& k : kMoveKeys)
    if (k.key == event.key() && k.modifiers == modifiers) return k.move;
  return std::nullopt;
}

bool isWordCharacter(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

qsizetype characterRightOf(QStringView line, qsizetype at) {
  if (at >= line.size()) return line.size();
  // Both halves must be there: a lone surrogate counts as one step of one unit.
  const bool pair = at + 1 < line.size() && line[at].isHighSurrogate() &&
                    line[at + 1].isLowSurrogate();
  return at + (pair ? 2 : 1);
}

qsizetype characterLeftOf(QStringView line, qsizetype at) {
  if (at <= 0) return 0;
  const bool pair = at >= 2 && line[at - 1].isLowSurrogate() && line[at - 2].isHighSurrogate();
  return at - (pair ? 2 : 1);
}

// In "ab, cd" a step from 0 stops at 2, before the comma; the next takes the comma and the blank
// after it, to 4.
qsizetype wordRightOf(QStringView line, qsizetype at) {
  if (at >= line.size()) return line.size();
  if (isWordCharacter(line[at]))
    while (at < line.size() && isWordCharacter(line[at])) ++at;
  else if (!isBlank(line[at]))
    at = characterRightOf(line, at);
  while (at < line.size() && isBlank(line[at])) ++at;
  return at;
}

// The mirror walk skips blanks first: in "ab, cd" it goes from 6 to 4, then over the blank and the
// comma to 2, then to 0. It reads line[at - 1], so at must not exceed the line's size.
qsizetype wordLeftOf(QStringView line, qsizetype at) {
  while (at > 0 && isBlank(line[at - 1])) --at;
  // Only blanks lay to the left; the read of line[at - 1] below needs at above 0.
  if (at <= 0) return 0;
  if (!isWordCharacter(line[at - 1])) return characterLeftOf(line, at);
  while (at > 0 && isWordCharacter(line[at - 1])) --at;
  return at;
}

}  // namespace tagloom
