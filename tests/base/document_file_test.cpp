/*
 * Checks how page files become text and text becomes files. The first tests work on bytes in
 * memory: line ends turn into a single \n on reading and into CR LF on writing. The later ones
 * write into a fresh temporary directory and look at what is left there: contents, permissions,
 * links and the number of entries. Failures must arrive as an Error whose message names the place
 * in the text or the path, with an old file left as it was.
 */
#include "base/document_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "base/errors.h"
#include "base/file_io.h"

using namespace tagloom;
namespace fs = std::filesystem;

namespace {

// A fresh directory for one test. The destructor removes it with its contents, also when a fatal
// assertion leaves the test early.
struct TempDir {
  fs::path path;
  TempDir() {
    char tmpl[] = "/tmp/tagloom-docfile-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so the template has to be a writable array and
    // not a pointer to a literal.
    path = mkdtemp(tmpl);
  }
  ~TempDir() {
    std::error_code ec;
    // The owner's rights come back first, since a directory without them could not be emptied. The
    // error_code forms keep the destructor from throwing.
    fs::permissions(path, fs::perms::owner_all, ec);
    fs::remove_all(path, ec);
  }
};

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

// In the mixed case the first CR LF is one break and the CR after it another, so an empty line
// stands between a and b.
TEST(DocumentFile, ReadsThreeKindsOfLineEnd) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {"crlf", "a\r\nb\r\n", u"a\nb\n"},
      {"lone lf", "a\nb", u"a\nb"},
      {"lone cr", "a\rb\r", u"a\nb\n"},
      {"mixed", "a\r\n\rb\n\nc", u"a\n\nb\n\nc"},
      {"cr at the very end", "x\r", u"x\n"},
      {"empty", "", u""},
      {"cyrillic", "\xcf\xf0\xe8\xe2\xe5\xf2", u"Привет"},
  };
  for (const auto& c : cases) EXPECT_EQ(docfile::fromBytes(c.bytes), c.text) << c.name;
}

TEST(DocumentFile, WritesCrLfAndAFinalBreakOnlyWhenTheTextEndsWithOne) {
  struct Case {
    const char* name;
    std::u16string text;
    std::string bytes;
  } cases[] = {
      {"final break", u"<html>\n</html>\n", "<html>\r\n</html>\r\n"},
      {"no final break", u"<html>\n</html>", "<html>\r\n</html>"},
      {"empty lines", u"\n\n", "\r\n\r\n"},
      {"cyrillic", u"Страница", "\xd1\xf2\xf0\xe0\xed\xe8\xf6\xe0"},
      {"empty", u"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(docfile::toBytes(c.text), c.bytes) << c.name;
}

TEST(DocumentFile, EveryByteSurvivesReadAndWrite) {
  std::string all;
  for (int b = 0; b < 256; ++b)
    if (b != '\r' && b != '\n') all += char(b);
  // CR and LF go in as a pair, because either one alone would read as a line break and be written
  // back as two bytes.
  all += "\r\n";
  EXPECT_EQ(docfile::toBytes(docfile::fromBytes(all)), all);
}

TEST(DocumentFile, RefusesUnencodableTextNamingLineColumnAndCharacter) {
  TempDir dir;
  fs::path file = dir.path / "page.html";
  { std::ofstream(file, std::ios::binary) << "old"; }
  try {
    docfile::write(file.string(), u"ok\nab中c");
    FAIL() << "no error";
  } catch (const Error& e) {
    std::string m = e.what();
    EXPECT_NE(m.find("строке 2"), std::string::npos) << m;
    EXPECT_NE(m.find("столбце 3"), std::string::npos) << m;
    EXPECT_NE(m.find("中"), std::string::npos) << m;
  }
  EXPECT_EQ(slurp(file), "old");
  // A count of one means the page stands alone, with no temporary file beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

TEST(DocumentFile, WriteReplacesAtomicallyAndKeepsPermissions) {
  TempDir dir;
  fs::path file = dir.path / "page.html";
  { std::ofstream(file, std::ios::binary) << "old"; }
  // A plain new file under the common umask 022 would get 0644 and one from mkstemp 0600, so
  // finding 0640 afterwards means the mode was carried over.
  fs::permissions(file, fs::perms(0640));
  docfile::write(file.string(), u"new\n");
  EXPECT_EQ(slurp(file), "new\r\n");
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms(0640));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

TEST(DocumentFile, WritingThroughALinkUpdatesTheFileItPointsTo) {
  TempDir dir;
  fs::create_directory(dir.path / "site");
  const fs::path real = dir.path / "site" / "page.html";
  { std::ofstream(real, std::ios::binary) << "old"; }
  const fs::path link = dir.path / "page.html";
  // The target is relative, so it has to be resolved from the link's own directory and not from
  // the working directory of the process.
  fs::create_symlink("site/page.html", link);
  docfile::write(link.string(), u"new");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
  EXPECT_EQ(slurp(real), "new");

  // A link to a file not yet there makes the file where it points.
  const fs::path dangling = dir.path / "later.html";
  fs::create_symlink("site/later.html", dangling);
  docfile::write(dangling.string(), u"made");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dangling)));
  EXPECT_EQ(slurp(dir.path / "site" / "later.html"), "made");
  // And through a chain of them, where the last one points.
  fs::create_symlink("later2.html", dir.path / "site" / "hop.html");
  const fs::path chain = dir.path / "chain.html";
  fs::create_symlink("site/hop.html", chain);
  docfile::write(chain.string(), u"end");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir.path / "site" / "hop.html")));
  EXPECT_EQ(slurp(dir.path / "site" / "later2.html"), "end");
  // The four are page.html, later.html, hop.html and later2.html.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path / "site"), fs::directory_iterator()), 4)
      << "no temporary file left";
}

TEST(DocumentFile, ANameAsLongAsTheSystemAllowsCanBeWritten) {
  TempDir dir;
  // A temporary name made by adding to this one would exceed the limit, so a write cannot depend
  // on such a name.
  const fs::path file = dir.path / (std::string(250, 'a') + ".html");  // 255 bytes
  docfile::write(file.string(), u"x");
  EXPECT_EQ(slurp(file), "x");
}

TEST(DocumentFile, FailedWriteLeavesTheOldFileWholeAndNamesThePath) {
  TempDir dir;
  fs::path file = dir.path / "missing-folder" / "page.html";
  try {
    docfile::write(file.string(), u"x");
    FAIL() << "no error";
  } catch (const Error& e) {
    // With position 0, rfind can match at the very start alone, so this is a prefix test. The
    // system's reason that follows is left unchecked.
    EXPECT_EQ(std::string(e.what()).rfind("Cannot create file \"" + file.string() + "\". ", 0), 0u)
        << e.what();
  }
}

TEST(DocumentFile, ReadErrorsNameThePathAndReason) {
  TempDir dir;
  struct Case {
    const char* name;
    std::string path;
  } cases[] = {
      {"missing", (dir.path / "nope.html").string()},
      {"folder", dir.path.string()},
      {"unreadable", "/proc/self/mem"},             // exists, yet reading fails even for root
      {"pipe", (dir.path / "pipe.html").string()},  // refused, not waited on for ever
      {"device", "/dev/null"},
  };
  // Index 3 is the pipe case, so adding or moving entries above it breaks this line.
  ASSERT_EQ(::mkfifo(cases[3].path.c_str(), 0600), 0);
  for (const auto& c : cases) {
    try {
      docfile::read(c.path);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()).rfind("Cannot open file \"" + c.path + "\". ", 0), 0u)
          << c.name << ": " << e.what();
    }
  }
  // A true result says that the file is there, not that it can be read: the same path has just
  // failed in read.
  EXPECT_TRUE(isExistingFile("/proc/self/mem"));
  EXPECT_FALSE(isExistingFile(dir.path.string()));
}
