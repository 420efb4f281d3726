/*
 * Lays out text by adding up the widths of single characters and turns the sums into row breaks,
 * paintable pieces and positions. Each walk steps by the length that CharWidths::at reports, so a
 * surrogate pair is never split, and hands it the running x, because a tab's width depends on
 * where it stands. wrapRows repeats nextRowStart until the text ends. The other walks stay within
 * one row and may resume from a RowPlace, whose index and x must belong together.
 */
#include "base/row_layout.h"

#include <cmath>

namespace tagloom {

// A stop is at least one pixel, which keeps the division in at() away from zero. The table covers
// all 65536 values of a char16_t, so of() needs no bounds check.
CharWidths::CharWidths(const QFont& font, qreal tabStop)
    : metrics_(font),
      tabStop_(std::max<qreal>(1, tabStop > 0 ? tabStop : 8 * metrics_.horizontalAdvance(u'x'))),
      table_(0x10000, -1.0f) {}

qreal CharWidths::at(QStringView text, qsizetype i, qreal x, qsizetype& length) {
  const char16_t c = text[i].unicode();
  length = 1;
  // A tab standing exactly on a stop goes on to the next one: with stops every 40, x = 40 gives a
  // width of 40 and x = 50 gives 30.
  if (c == u'\t') return (std::floor(x / tabStop_) + 1) * tabStop_ - x;
  if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
    length = 2;
    return metrics_.horizontalAdvance(text.mid(i, 2).toString());
  }
  return of(c);
}

// With characters 10 wide and a width of 50, "ab cdef" breaks at 3, after the blank, and "abcdefg"
// at 5.
qsizetype nextRowStart(QStringView text, qsizetype start, qreal width, CharWidths& widths) {
  qsizetype blanksEnd = -1;  // just after the row's last blank: where it may end
  qreal x = 0;
  for (qsizetype i = start, length = 0; i < text.size(); i += length) {
    const char16_t c = text[i].unicode();
    if (c == u'\n') return i + 1;
    const qreal w = widths.at(text, i, x, length);
    if (c == u' ' || c == u'\t') {
      x += w;
      blanksEnd = i + 1;
      continue;
    }
    // The row ends after its last blank, or here when it has none.
    if (x + w > width && i > start) return blanksEnd > start ? blanksEnd : i;
    x += w;
  }
  return text.size();
}

void wrapRows(QStringView text, qreal width, CharWidths& widths, std::vector<qsizetype>& starts) {
  starts.clear();
  if (text.isEmpty()) return;
  starts.push_back(0);
  for (qsizetype start = 0;;) {
    // Each call moves past start while text remains, so the loop ends. "a" gives only row 0, "a\n"
    // gives 0 and 2.
    const qsizetype next = nextRowStart(text, start, width, widths);
    // The text's end starts a row only after a line break: an empty last line.
    if (next == text.size() && (next == start || text[next - 1] != u'\n')) break;
    starts.push_back(next);
    start = next;
    if (start == text.size()) break;
  }
}

qreal visiblePieces(QStringView row, qreal left, qreal right, CharWidths& widths,
                    std::vector<RowPiece>& pieces, RowPlace from, bool stopAtRight) {
  pieces.clear();
  qreal x = from.x;
  for (qsizetype i = from.index, length = 0; i < row.size(); i += length) {
    if (stopAtRight && x >= right) break;
    const qreal w = widths.at(row, i, x, length);
    // A skipped tab leaves a gap in the indexes, so the character after it begins a new piece with
    // its own x.
    if (row[i] != u'\t' && x < right && x + w > left) {
      if (!pieces.empty() && pieces.back().start + pieces.back().length == i)
        pieces.back().length += length;
      else
        pieces.push_back({i, length, x});
    }
    x += w;
  }
  return x;
}

qreal rowWidth(QStringView row, CharWidths& widths) {
  std::vector<RowPiece> none;  // nothing reaches into an empty range
  return visiblePieces(row, 0, 0, widths, none);
}

qreal xAt(QStringView row, qsizetype index, CharWidths& widths, RowPlace from) {
  qreal x = from.x;
  for (qsizetype i = from.index, length = 0; i < index && i < row.size(); i += length)
    x += widths.at(row, i, x, length);
  return x;
}

qsizetype indexAt(QStringView row, qreal x, CharWidths& widths, RowPlace from) {
  qreal left = from.x;
  for (qsizetype i = from.index, length = 0; i < row.size(); i += length) {
    const qreal w = widths.at(row, i, left, length);
    // The character's middle decides: for one 10 wide at 20, x = 24 gives its own index and x = 25
    // the next.
    if (x < left + w / 2) return i;
    left += w;
  }
  return row.size();
}

}  // namespace tagloom
