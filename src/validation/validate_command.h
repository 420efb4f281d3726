// `tagloom --validate FILE`: the problems of FILE's markup, one line each, without any
// window.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "base/encoding_table.h"

namespace tagloom::validation {

// Prints "FILE:LINE:COLUMN: уровень: сообщение" on out for each problem, in the page's
// order. Returns the exit status: 0 for a page without problems, 1 when there are
// problems, 2 with the reason on err when the page cannot be read. `charset`: the file is
// read in it rather than in the encoding decided from its bytes.
int validateCommand(const std::string& file, std::ostream& out, std::ostream& err,
                    std::optional<encoding::Charset> charset = std::nullopt);

}  // namespace tagloom::validation
