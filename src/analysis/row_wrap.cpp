#include "analysis/row_wrap.h"

#include <cmath>

namespace tagloom {

CharWidths::CharWidths(const QFont& font)
    : metrics_(font),
      tabStop_(std::max<qreal>(1, std::round(8 * metrics_.horizontalAdvance(u'x')))),
      table_(0x10000, -1.0f) {}

qreal CharWidths::tab(qreal x) const { return (std::floor(x / tabStop_) + 1) * tabStop_ - x; }

void wrapRows(QStringView text, qreal width, CharWidths& widths, std::vector<qsizetype>& starts) {
  starts.clear();
  if (text.isEmpty()) return;
  const qsizetype size = text.size();
  qsizetype start = 0;       // of the current row
  qsizetype blanksEnd = -1;  // just after the row's last blank: where it may end
  qreal x = 0;
  starts.push_back(0);
  for (qsizetype i = 0; i < size;) {
    const char16_t c = text[i].unicode();
    if (c == u'\n') {
      start = ++i;
      starts.push_back(start);
      x = 0, blanksEnd = -1;
      continue;
    }
    if (c == u' ' || c == u'\t') {
      x += c == u' ' ? widths.of(c) : widths.tab(x);
      blanksEnd = ++i;
      continue;
    }
    const bool pair = QChar::isHighSurrogate(c) && i + 1 < size && text[i + 1].isLowSurrogate();
    const qreal w = pair ? widths.of(text.mid(i, 2)) : widths.of(c);
    if (x + w > width && i > start) {
      // The row ends after its last blank, or here when it has none; what follows it is
      // measured again from the start of the next row.
      start = i = blanksEnd > start ? blanksEnd : i;
      starts.push_back(start);
      x = 0, blanksEnd = -1;
      continue;
    }
    x += w;
    i += pair ? 2 : 1;
  }
}

}  // namespace tagloom
