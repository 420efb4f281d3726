// A stretch of the editor's page cut around a position, for the searches that must stay
// bounded on a page of any size.
#pragma once

#include <QString>
#include <QTextCursor>
#include <string_view>

class QTextDocument;

namespace tagloom {

// How far the tag searches look on either side of the caret, in characters.
inline constexpr int kTagSearchReach = 32 * 1024;

struct TextStretch {
  QString text;   // '\n' between lines
  int start = 0;  // the page position of text[0]

  // The text as the core's functions take it, without a copy.
  std::u16string_view view() const {
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
  }
};

// Lines are separated by U+2029 in the document and by U+2028 within a block; both are the
// one line break '\n' of the editor interface and of the file form.
QString withPlainBreaks(QString text);

// Places `cursor` at `position` without it laying out the line there: setPosition works
// out the cursor's x in its line's layout for later moves up and down, which itemizes the
// whole line, on a minified page megabytes for each key. The editor's view makes those
// moves itself.
void placeQuietly(QTextCursor& cursor, int position,
                  QTextCursor::MoveMode mode = QTextCursor::MoveAnchor);

// The characters of the page in [from, to), clipped to the page.
TextStretch textStretch(const QTextDocument& document, int from, int to);

}  // namespace tagloom
