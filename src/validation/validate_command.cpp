/*
 * Reads one page, validates it and prints its problems, with the outcome as the exit status. The
 * reading and the check both end before the first line is printed, so a run that fails with an
 * Error leaves out empty and writes only to err.
 */
#include "validation/validate_command.h"

#include <ostream>

#include "base/document_file.h"
#include "base/errors.h"
#include "base/file_io.h"
#include "validation/messages.h"
#include "validation/validator.h"

namespace tagloom::validation {

int validateCommand(const std::string& file, std::ostream& out, std::ostream& err,
                    std::optional<encoding::Charset> charset) {
  if (!isExistingFile(file)) {
    err << "tagloom: --validate: no such file: " << file << '\n';
    return 2;
  }
  Problems problems;
  try {
    // The same text the editor would show for this file.
    problems = validate(docfile::read(file, charset).text);
  } catch (const Error& e) {
    err << "tagloom: --validate: " << e.what() << '\n';
    return 2;
  }
  for (const Problem& p : problems)
    out << file << ':' << p.line << ':' << p.column << ": " << levelName(p.level) << ": "
        << p.message << '\n';
  out.flush();
  return problems.empty() ? 0 : 1;
}

}  // namespace tagloom::validation
