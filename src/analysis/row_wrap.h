// Word wrap for a view that paints plain text row by row. Measuring every row of a large
// text with the font's layout engine takes seconds; the widths of single characters,
// looked up in a table, give the rows of megabytes in milliseconds. Kerning is left out,
// which moves a row's painted width by a pixel or two at most.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QStringView>
#include <vector>

namespace tagloom {

// The advances of a font's characters, each measured once.
class CharWidths {
 public:
  explicit CharWidths(const QFont& font);
  qreal of(char16_t c) {
    float& w = table_[c];
    if (w < 0) w = static_cast<float>(metrics_.horizontalAdvance(QChar(c)));
    return w;
  }
  qreal of(QStringView text) { return metrics_.horizontalAdvance(text.toString()); }
  // How far a tab at x reaches: the next stop, every 8 widths of 'x' as painted text has.
  qreal tab(qreal x) const;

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

}  // namespace tagloom
