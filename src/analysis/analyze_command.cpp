#include "analysis/analyze_command.h"

#include <exception>
#include <ostream>

#include "analysis/html_parser.h"
#include "analysis/page_analysis.h"
#include "analysis/view_format.h"
#include "base/file_io.h"

namespace tagloom::analysis {

int analyzeCommand(const std::string& view, const std::string& file, std::ostream& out,
                   std::ostream& err, std::optional<encoding::Charset> charset) {
  std::optional<Run> run = runNamed(view);
  if (!run) {
    err << "tagloom: --analyze: unknown view \"" << view
        << "\"; the views are text, table, links and tags\n";
    return 2;
  }
  try {
    // The window shows a missing page as empty views; here the caller named the file, so
    // a missing one is an error, with the reason it cannot be read.
    checkReadable(file);
    TJvHTMLParser parser;
    PageAnalysis analysis(parser);
    TJvHTMLParser::SharedRead oneRead(parser);
    parser.setFileName(file);
    parser.setCharset(charset);
    analysis.run(*run);
    out << viewText(analysis, *run);
    out.flush();
    err << analysis.report(*run) << '\n';
  } catch (const std::exception& e) {
    err << "tagloom: --analyze: " << e.what() << '\n';
    return 2;
  }
  return 0;
}

}  // namespace tagloom::analysis
