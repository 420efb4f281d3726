/*
 * Checks the HTML export at two levels: exportHtml, which turns text and colours into a document
 * in memory, and exportHtmlCommand, which reads a page file, decodes it and writes the result. The
 * command tests work on real files in a temporary folder of their own and look at the return code,
 * the message on stderr and what is left on disk. Most comparisons go through preOf, so they cover
 * the coloured text without the document around it.
 */
#include "highlight/html_export.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "highlight/export_command.h"

using namespace tagloom::highlight;
namespace fs = std::filesystem;

namespace {

// The text of the <pre> as a browser reads it: the one line break right after the start
// tag is not part of it.
std::string preOf(const std::string& html) {
  const std::string open = "<pre>\n";
  auto start = html.find(open);
  // The first </pre> is the real end even if the page text contains one, because the export writes
  // the text's own < as &lt;.
  auto end = html.find("</pre>");
  // A marker and not an empty string, since the "empty" case expects an empty <pre> and must not
  // pass when there is none.
  if (start == std::string::npos || end == std::string::npos) return "(no pre)";
  return html.substr(start + open.size(), end - start - open.size());
}

std::string readAll(const fs::path& p) {
  // Binary mode keeps line ends as they are in the file, which the CR LF test depends on.
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeAll(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

class TempFolder {
 public:
  TempFolder() {
    // mkdtemp writes the folder's final name over the XXXXXX, so it needs a writable buffer and
    // not a temporary string's c_str().
    std::string tmpl = (fs::temp_directory_path() / "tagloom-export-XXXXXX").string();
    path_ = ::mkdtemp(tmpl.data());
  }
  ~TempFolder() { fs::remove_all(path_); }
  fs::path operator/(const std::string& name) const { return path_ / name; }
  std::string str() const { return path_.string(); }

 private:
  fs::path path_;
};

}  // namespace

TEST(HtmlExport, ColourRunsAndEscapes) {
  struct Case {
    const char* name;
    std::u16string text;
    // The order is plain, markup, quoted, with red in the lowest byte: 255 gives #ff0000 and 1
    // gives #010000.
    Colours colours;
    std::string pre;
  } cases[] = {
      {"worked example", u"<A HREF=\"Адрес\">x & y</A>", kDefaultColours,
       "<span style=\"color:#ff0000\">&lt;A HREF=\"</span>"
       "<span style=\"color:#008000\">Адрес</span>"
       "<span style=\"color:#ff0000\">\"&gt;</span>"
       "<span style=\"color:#0000ff\">x &amp; y</span>"
       "<span style=\"color:#ff0000\">&lt;/A&gt;</span>"},
      {"automatic colour stays bare",
       u"a<b>",
       {kAutomaticColour, 0x00FF00, 0},
       "a<span style=\"color:#00ff00\">&lt;b&gt;</span>"},
      {"roles of one colour make one run",
       u"a<b>c",
       {255, 255, 255},
       "<span style=\"color:#ff0000\">a&lt;b&gt;c</span>"},
      {"line breaks kept",
       u"a\n<b\n>",
       {1, 2, 3},
       "<span style=\"color:#010000\">a\n</span><span style=\"color:#020000\">&lt;b\n&gt;</span>"},
      {"characters past the basic plane", u"😀", kDefaultColours,
       "<span style=\"color:#0000ff\">\xF0\x9F\x98\x80</span>"},
      {"empty", u"", kDefaultColours, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(preOf(exportHtml(c.text, c.colours, "t")), c.pre) << c.name;
}

TEST(HtmlExport, IsACompleteDocument) {
  std::string html = exportHtml(u"x", kDefaultColours, "a<b>&.htm");
  EXPECT_TRUE(html.starts_with("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"))
      << html;
  EXPECT_NE(html.find("<title>a&lt;b&gt;&amp;.htm</title>"), std::string::npos) << html;
  EXPECT_TRUE(html.ends_with("</pre>\n</body>\n</html>\n")) << html;
}

TEST(ExportCommand, ReadsThePageInItsFileFormAndWritesItInTheColoursGiven) {
  TempFolder dir;
  // Windows-1251 bytes with CR LF line ends: "<b>Да</b>" and a line "x".
  writeAll(dir / "page.htm", "<b>\xc4\xe0</b>\r\nx");
  // Red text, green markup, quoted values in the automatic colour.
  const Colours colours{0x0000FF, 0x00FF00, 536870912};
  EXPECT_EQ(exportHtmlCommand((dir / "page.htm").string(), (dir / "out.html").string(), colours),
            0);
  // The CR LF comes out as a single \n. It follows the closing tag, so it is plain text and shares
  // the run of the x.
  EXPECT_EQ(preOf(readAll(dir / "out.html")),
            "<span style=\"color:#00ff00\">&lt;b&gt;</span>"
            "<span style=\"color:#ff0000\">Да</span>"
            "<span style=\"color:#00ff00\">&lt;/b&gt;</span>"
            "<span style=\"color:#ff0000\">\nx</span>");
  EXPECT_NE(readAll(dir / "out.html").find("<title>page.htm</title>"), std::string::npos);
}

TEST(ExportCommand, ReadsThePageInTheEncodingGivenOrDecidedFromIt) {
  TempFolder dir;
  struct Case {
    const char* name;
    std::string bytes;
    // Without a value the command decides from the bytes. The KOI8-R case needs the value to
    // matter: read as Windows-1251, e4 c1 would be "дБ" and not "Да".
    std::optional<tagloom::encoding::Charset> charset;
  } cases[] = {
      {"UTF-8", "<b>\xd0\x94\xd0\xb0</b>", std::nullopt},
      {"KOI8-R given", "<b>\xe4\xc1</b>", tagloom::encoding::Charset::Koi8R},
  };
  for (const auto& c : cases) {
    // Both cases use the same two names, so the second export also has to succeed over an out.html
    // that already exists.
    writeAll(dir / "page.htm", c.bytes);
    ASSERT_EQ(exportHtmlCommand((dir / "page.htm").string(), (dir / "out.html").string(),
                                kDefaultColours, c.charset),
              0)
        << c.name;
    // The > and < here belong to the span around the plain text; those of the page's own <b> are
    // written as &gt; and &lt; and cannot match.
    EXPECT_NE(preOf(readAll(dir / "out.html")).find(">Да<"), std::string::npos) << c.name;
  }
}

TEST(ExportCommand, FailuresReturnOneAndLeaveNoOutput) {
  TempFolder dir;
  writeAll(dir / "page.htm", "a");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(exportHtmlCommand((dir / "none.htm").string(), (dir / "out.html").string(), kDefaultColours),
            1);
  std::string message = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(message.starts_with("tagloom: Cannot open file \"" + (dir / "none.htm").string()))
      << message;
  EXPECT_FALSE(fs::exists(dir / "out.html"));

  ::testing::internal::CaptureStderr();
  // The page is readable this time and the output's folder does not exist, so the failure comes
  // from the writing side.
  EXPECT_EQ(exportHtmlCommand((dir / "page.htm").string(), (dir / "no/such/out.html").string(),
                              kDefaultColours),
            1);
  message = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(message.starts_with("tagloom: Cannot create file")) << message;
}

// An OUT that names the page itself, by any of its names, would overwrite the page.
TEST(ExportCommand, RefusesAnOutputThatIsThePageItself) {
  TempFolder dir;
  const std::string page = (dir / "page.htm").string();
  writeAll(page, "<b>x</b>");
  // A hard link is a second name for the same file with nothing to resolve, so comparing paths,
  // even with links followed, would not detect it.
  fs::create_hard_link(page, dir / "hard.htm");
  fs::create_symlink("page.htm", dir / "soft.htm");
  // The folder must exist for sub/../page.htm to lead to the page on disk.
  fs::create_directory(dir / "sub");
  struct Case {
    const char* name;
    fs::path out;
  } cases[] = {
      {"the same name", page},
      {"another spelling", dir / "sub" / ".." / "page.htm"},
      {"a hard link", dir / "hard.htm"},
      {"a symbolic link", dir / "soft.htm"},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    // A refused OUT returns 2, apart from the 1 returned when a file cannot be opened or created.
    EXPECT_EQ(exportHtmlCommand(page, c.out.string(), kDefaultColours), 2) << c.name;
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(message,
              "tagloom: --export-html: OUT is the page IN itself: " + c.out.string() + "\n")
        << c.name;
    EXPECT_EQ(readAll(page), "<b>x</b>") << c.name;
  }
  // The link must still be a link: an export that replaced the name with a new file would leave
  // the page intact and yet fail here.
  EXPECT_TRUE(fs::is_symlink(dir / "soft.htm"));
}
