// tagloom --export-html IN OUT: a page's source as a coloured HTML document, in the
// highlight colours the caller read from the program's settings. No window is made.
#pragma once

#include <optional>
#include <string>

#include "base/encoding_table.h"
#include "highlight/colours.h"

namespace tagloom::highlight {

// Reads IN in the document file form, writes OUT atomically. Throws tagloom::Error.
// `charset`: read IN in it rather than in the encoding decided from its bytes.
void exportHtmlFile(const std::string& in, const std::string& out, const Colours& colours,
                    std::optional<encoding::Charset> charset = std::nullopt);

// The command: runs exportHtmlFile; on failure prints "tagloom: <message>" to the error
// stream and returns 1; 0 on success. An OUT that is IN itself (the same file, also
// through a hard or symbolic link) is refused with a message and 2, and nothing is written.
int exportHtmlCommand(const std::string& in, const std::string& out, const Colours& colours,
                      std::optional<encoding::Charset> charset = std::nullopt);

}  // namespace tagloom::highlight
