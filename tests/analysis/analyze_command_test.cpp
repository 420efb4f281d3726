/*
 * Calls analyzeCommand directly on small pages in the temporary directory and compares its status,
 * output and error text. The analyze helper hands the command two string streams and returns the
 * three results together, so one case can show that a refusal gives status 2, a message on the
 * error stream and no output. The refused paths are real file system objects, created before the
 * table of cases names them.
 */
#include "analysis/analyze_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace tagloom::analysis;
namespace fs = std::filesystem;

namespace {

struct Outcome {
  int status;
  std::string out, err;
};

Outcome analyze(const std::string& view, const std::string& file) {
  std::ostringstream out, err;
  int status = analyzeCommand(view, file, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace

TEST(AnalyzeCommand, PrintsTheViewInUtf8AndTheReportOnTheErrorStream) {
  fs::path page = fs::temp_directory_path() / ("tagloom-analyze-" + std::to_string(::getpid()));
  // The page is written as Windows-1251 bytes while the expected output is a UTF-8 literal, so the
  // comparison fails if the conversion is left out.
  std::ofstream(page, std::ios::binary) << "<p>\xcf\xf0\xe8\xe2\xe5\xf2</p>\r<p>&lt;x&gt;</p>";
  Outcome text = analyze("text", page.string());
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.out, "Привет \n <x> \n");
  // rfind with position 0 tests for a prefix; the elapsed time that follows differs from run to
  // run.
  EXPECT_EQ(text.err.rfind("4 признаков обработано в течение: ", 0), 0u) << text.err;
  EXPECT_EQ(text.err.back(), '\n');

  Outcome links = analyze("links", page.string());
  EXPECT_EQ(links.status, 0);
  EXPECT_EQ(links.out, "") << "an empty view prints nothing, not even a line break";
  fs::remove(page);
}

TEST(AnalyzeCommand, RefusesUnknownViewsAndFilesItCannotRead) {
  fs::path dir = fs::temp_directory_path() / ("tagloom-analyze-dir-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path page = dir / "page.htm";
  std::ofstream(page) << "<p>x</p>";
  fs::path unreadable = dir / "unreadable.htm";
  // /proc/self/mem counts as a regular file and opens, but reading at address 0 fails with an
  // input/output error, even for root, whom permission bits would not stop.
  fs::create_symlink("/proc/self/mem", unreadable);
  fs::path fifo = dir / "fifo.htm";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::path loop = dir / "loop.htm";
  fs::create_symlink(loop, loop);
  auto cannotOpen = [](const fs::path& p, const char* reason) {
    return "tagloom: --analyze: Cannot open file \"" + p.string() + "\". " + reason + "\n";
  };
  struct Case {
    const char* name;
    std::string view, file, message;
  } cases[] = {
      {"unknown view", "words", page.string(),
       "tagloom: --analyze: unknown view \"words\"; the views are text, table, links and tags\n"},
      {"missing file", "text", (dir / "none.htm").string(),
       cannotOpen(dir / "none.htm", "No such file or directory")},
      {"a folder", "table", dir.string(), cannotOpen(dir, "Is a directory")},
      {"a named pipe", "text", fifo.string(), cannotOpen(fifo, "Not a regular file")},
      {"a device", "text", "/dev/null", cannotOpen("/dev/null", "Not a regular file")},
      {"a loop of links", "links", loop.string(),
       cannotOpen(loop, "Too many levels of symbolic links")},
      {"unreadable file", "tags", unreadable.string(),
       "tagloom: --analyze: Cannot open file \"" + unreadable.string() +
           "\". Input/output error\n"},
  };
  for (const auto& c : cases) {
    Outcome o = analyze(c.view, c.file);
    EXPECT_EQ(o.status, 2) << c.name;
    EXPECT_EQ(o.out, "") << c.name;
    EXPECT_EQ(o.err, c.message) << c.name;
  }
  fs::remove_all(dir);
}
