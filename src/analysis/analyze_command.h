// `tagloom --analyze VIEW FILE`: one analysis run on FILE as the window would make it with
// FILE as the scanner's file, without any window.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "base/encoding_table.h"

namespace tagloom::analysis {

// Prints the view's text (UTF-8) on out and the report line on err. Returns the exit
// status: 0, or 2 with a message on err for an unknown view or a missing or unreadable
// file.
// `charset`: the file is read in it rather than in the encoding decided from its bytes.
int analyzeCommand(const std::string& view, const std::string& file, std::ostream& out,
                   std::ostream& err, std::optional<encoding::Charset> charset = std::nullopt);

}  // namespace tagloom::analysis
