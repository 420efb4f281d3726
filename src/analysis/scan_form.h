// The page as the key-pair scanner reads it: Windows-1251 bytes, one byte a character, so
// that its positions, its case folding and every result stay what they are for a
// Windows-1251 page, which is passed on exactly as read. A page in another encoding is
// decoded as the editor decodes it and written in Windows-1251; a character that code page
// cannot hold becomes a character mark: the byte kCharacterMark (one Windows-1251 leaves
// unassigned), the code point in decimal digits and ';'. Marks match no key and pass
// through the runs as text; the views turn them back into the characters, so a page
// shows what it holds, never a reference it does not contain.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/encoding_table.h"

namespace tagloom::analysis {

inline constexpr char kCharacterMark = '\x98';

struct ScannedPage {
  std::string bytes;
  bool marked = false;  // a page in another encoding: its bytes may hold character marks
};

// `charset`: the charset the page is known to be in; without it, decided from the bytes.
// Throws tagloom::Error when the bytes are not valid in the charset given.
ScannedPage scanPage(std::string bytes, std::optional<encoding::Charset> charset = std::nullopt);
inline std::string scanForm(std::string bytes,
                            std::optional<encoding::Charset> charset = std::nullopt) {
  return scanPage(std::move(bytes), charset).bytes;
}

// The characters a piece of a run's results shows: Windows-1251 bytes, and when `marked`,
// the marks turned back into their characters (a mark cut short by a view's length limit
// shows nothing). Appended to `out`.
void appendShown(std::u16string& out, std::string_view bytes, bool marked);

}  // namespace tagloom::analysis
