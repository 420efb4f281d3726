// Where a plain-text view's rows break and where their characters stand. Laying out a
// large text, or a line of tens of thousands of characters, with the font's layout engine
// takes seconds; the widths of single characters, looked up in a table, give the rows of
// megabytes in milliseconds, and let a row be painted only where it is in sight. Kerning
// is left out, which moves a row's painted width by a pixel or two at most.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QStringView>
#include <vector>

namespace tagloom {

// The advances of a font's characters, each measured once.
class CharWidths {
 public:
  // Tabs stop every `tabStop` pixels; without one, every 8 widths of 'x'.
  explicit CharWidths(const QFont& font, qreal tabStop = 0);
  qreal of(char16_t c) {
    float& w = table_[c];
    if (w < 0) w = static_cast<float>(metrics_.horizontalAdvance(QChar(c)));
    return w;
  }
  // The character at text[i], a surrogate pair as one: its width when it stands at x (a
  // tab reaches the next stop), and its length in units.
  qreal at(QStringView text, qsizetype i, qreal x, qsizetype& length);

 private:
  QFontMetricsF metrics_;
  qreal tabStop_;
  std::vector<float> table_;  // one entry per UTF-16 unit, negative until measured
};

// Where each row of text starts when its lines ('\n' apart) are wrapped to width: after
// the last blank that leaves a row no wider than width, or, in a word wider than that,
// after the last character that fits (every row takes at least one character). Blanks at
// the end of a row may reach past width. An empty text has no rows; otherwise the first
// starts at 0 and each line break starts a row.
void wrapRows(QStringView text, qreal width, CharWidths& widths, std::vector<qsizetype>& starts);

// Where the row after the one starting at `start` starts, by the same rule; text.size()
// when the row is the last.
qsizetype nextRowStart(QStringView text, qsizetype start, qreal width, CharWidths& widths);

// A run of a row's characters without tabs, and where it starts, x from the row's start.
struct RowPiece {
  qsizetype start;
  qsizetype length;
  qreal x;
};

// A place in a row known already: an index between characters and its x from the row's
// start. The walks below may begin at one instead of the row's start, so that the part of
// a long row in sight costs what it holds.
struct RowPlace {
  qsizetype index = 0;
  qreal x = 0;
};

// The pieces of row holding every character that reaches into [left, right), tabs left
// out; returns the row's width, or with stopAtRight the x of the first character past
// right (the row's width when none is).
qreal visiblePieces(QStringView row, qreal left, qreal right, CharWidths& widths,
                    std::vector<RowPiece>& pieces, RowPlace from = {}, bool stopAtRight = false);

// The width of a row.
qreal rowWidth(QStringView row, CharWidths& widths);

// Where the character at index starts, x from the row's start; index may be the row's
// size, its end.
qreal xAt(QStringView row, qsizetype index, CharWidths& widths, RowPlace from = {});

// The place between characters nearest to x (from.index to the row's size), a surrogate
// pair kept whole.
qsizetype indexAt(QStringView row, qreal x, CharWidths& widths, RowPlace from = {});

}  // namespace tagloom
