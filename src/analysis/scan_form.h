// The page as the key-pair scanner reads it: Windows-1251 bytes, one byte a character, so
// that its positions, its case folding and every result stay what they are for a
// Windows-1251 page, which is passed on exactly as read. A page in another encoding is
// decoded as the editor decodes it and written in Windows-1251; a character that code page
// cannot hold becomes a numeric character reference ("&#8364;"), which means the same
// character to a browser and keeps the rest of the page's results intact.
#pragma once

#include <optional>
#include <string>

#include "base/encoding_table.h"

namespace tagloom::analysis {

// `charset`: the charset the page is known to be in; without it, decided from the bytes.
// Throws tagloom::Error when the bytes are not valid in the charset given.
std::string scanForm(std::string bytes, std::optional<encoding::Charset> charset = std::nullopt);

}  // namespace tagloom::analysis
