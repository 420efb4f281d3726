// tagloom --export-html IN OUT: a page's source as a coloured HTML document, with the
// highlight colours of the Settings.ini beside the executable. No window is made.
#pragma once

#include <optional>
#include <string>

#include "app/encoding_table.h"

namespace tagloom::highlight {

// Reads IN in the document file form, writes OUT atomically. Throws tagloom::Error.
// `charset`: read IN in it rather than in the encoding decided from its bytes.
void exportHtmlFile(const std::string& in, const std::string& out,
                    const std::string& settingsFolder,
                    std::optional<encoding::Charset> charset = std::nullopt);

// The command: runs exportHtmlFile; on failure prints "tagloom: <message>" to the error
// stream and returns 1; 0 on success.
int exportHtmlCommand(const std::string& in, const std::string& out,
                      const std::string& settingsFolder,
                      std::optional<encoding::Charset> charset = std::nullopt);

// The folder of the running executable.
std::string executableFolder();

}  // namespace tagloom::highlight
