/*
 * Runs the HTML export as a command: it refuses an output that is the input, then reads, converts
 * and writes, and turns a thrown Error into a message and an exit code.
 */
#include "highlight/export_command.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "base/document_file.h"
#include "base/errors.h"
#include "base/file_io.h"
#include "highlight/html_export.h"

namespace tagloom::highlight {

void exportHtmlFile(const std::string& in, const std::string& out, const Colours& colours,
                    std::optional<encoding::Charset> charset) {
  // The input is read and converted in full before the output is written, so a failed read leaves
  // an existing output file as it was.
  std::u16string text = docfile::read(in, charset).text;
  std::string name = std::filesystem::path(in).filename().string();
  writeFileAtomically(out, exportHtml(text, colours, name));
}

namespace {

// Both name one existing file, through any links.
bool sameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  // Device and inode together identify a file. An output that does not exist yet makes stat fail
  // and counts as different, so the export goes ahead.
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

}  // namespace

int exportHtmlCommand(const std::string& in, const std::string& out, const Colours& colours,
                      std::optional<encoding::Charset> charset) {
  // The export would replace the page it was made from.
  if (sameFile(in, out)) {
    std::fprintf(stderr, "tagloom: --export-html: OUT is the page IN itself: %s\n", out.c_str());
    return 2;
  }
  try {
    exportHtmlFile(in, out, colours, charset);
    return 0;
  } catch (const Error& e) {
    std::fprintf(stderr, "tagloom: %s\n", e.what());
    return 1;
  }
}

}  // namespace tagloom::highlight
