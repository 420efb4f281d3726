/*
 * Checks how the program's arguments become either a tool to run or a screenshot name and a list
 * of pages. commandLine() builds an argument array as main() would get it and parses it; parse()
 * reduces the result to values that can be compared. Parsing by itself runs no tool. The tests of
 * refused calls run the tool themselves and look at its exit code and at what it prints.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tagloom;

namespace {

// The tool is kept only as a yes or no, since a callable cannot be compared with an expected one.
struct Parsed {
  bool tool;
  QString screenshot;
  QStringList pages;
};

// The arguments are taken by value because argv needs pointers to writable characters. The program
// name is inserted before any pointer is taken: inserting later would move the strings and leave
// the pointers dangling.
CommandLine commandLine(std::vector<std::string> args) {
  args.insert(args.begin(), "tagloom");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return parseCommandLine(int(argv.size()), argv.data());
}

Parsed parse(const std::vector<std::string>& args) {
  CommandLine cl = commandLine(args);
  return {bool(cl.tool), cl.screenshot, cl.documentArguments};
}

}  // namespace

// Options come before the page; after it, and after "--", everything is a page.
TEST(CommandLineTest, OptionsComeBeforeThePageAndAfterItEverythingIsAPage) {
  // Once a tool is chosen no pages are reported, as with "--version page.html". Only the first
  // "--" is taken away, so "-- -- x" leaves the pages "--" and "x". A lone "-" counts as a page,
  // which makes the "-h" after it a page too.
  struct Case {
    std::vector<std::string> args;
    bool tool;
    QString screenshot;
    QStringList pages;
  } cases[] = {
      {{}, false, "", {}},
      {{"page.html"}, false, "", {"page.html"}},
      {{"-h"}, true, "", {}},
      {{"--version", "page.html"}, true, "", {}},
      {{"--analyze", "text", "page.html"}, true, "", {}},
      {{"--screenshot", "a.png", "page.html"}, false, "a.png", {"page.html"}},
      {{"page.html", "-h"}, false, "", {"page.html", "-h"}},
      {{"page.html", "--screenshot", "a.png"}, false, "", {"page.html", "--screenshot", "a.png"}},
      {{"--", "-h"}, false, "", {"-h"}},
      {{"--", "--", "x"}, false, "", {"--", "x"}},
      {{"-unknown", "-h"}, true, "", {}},
      {{"-", "-h"}, false, "", {"-", "-h"}},
  };
  for (const Case& c : cases) {
    const Parsed p = parse(c.args);
    // The arguments joined with spaces, so a failure tells which case it belongs to.
    std::string name;
    for (const std::string& a : c.args) name += a + ' ';
    EXPECT_EQ(p.tool, c.tool) << name;
    EXPECT_EQ(p.screenshot, c.screenshot) << name;
    EXPECT_EQ(p.pages, c.pages) << name;
  }
}

// A tool given more words than it takes does nothing, and says how it is called.
TEST(CommandLineTest, AToolRefusesExtraArgumentsWithTheUsage) {
  // The last three cases are the less obvious ones: a word after "--" still counts as an argument,
  // a word after a complete --encoding option is one too many, and so is --encoding without a
  // name.
  struct Case {
    std::vector<std::string> args;
    const char* option;
  } cases[] = {
      {{"--analyze", "text", "page.html", "more.html"}, "--analyze"},
      {{"--export-html", "in.htm", "out.html", "extra"}, "--export-html"},
      {{"--export-html", "in.htm", "out.html", "--", "x"}, "--export-html"},
      {{"--analyze", "text", "page.html", "--encoding", "utf-8", "x"}, "--analyze"},
      {{"--analyze", "text", "page.html", "--encoding"}, "--analyze"},
  };
  for (const Case& c : cases) {
    CommandLine cl = commandLine(c.args);
    // Without a tool there is nothing to call below, so the test must stop here.
    ASSERT_TRUE(cl.tool) << c.option;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // A plain EXPECT lets the test go on after a failure, so both captures are still collected.
    // The next round could not start a new capture while one is open.
    EXPECT_EQ(cl.tool(), 2) << c.option;
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << c.option;
    // Only the beginning is compared, so the usage may list further lines; one of these is looked
    // for separately below.
    EXPECT_TRUE(err.starts_with(std::string("tagloom: too many arguments for ") + c.option +
                                "\nUsage: tagloom [FILE]\n"))
        << err;
    EXPECT_NE(err.find("tagloom --export-html IN OUT [--encoding NAME]\n"), std::string::npos)
        << err;
  }
}

// A mistyped option says so and how the program is called, before any window is made.
TEST(CommandLineTest, AnUnknownOptionIsRefusedWithTheUsage) {
  for (const char* option : {"--valdate", "-x", "--analyse"}) {
    CommandLine cl = commandLine({option, "page.html"});
    ASSERT_TRUE(cl.tool) << option;
    // The page that follows the unknown option is dropped, so the mistake cannot open a window on
    // it.
    EXPECT_TRUE(cl.documentArguments.isEmpty()) << option;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // Exit code 2, as for too many arguments, with everything written to the error stream and
    // nothing to the standard output.
    EXPECT_EQ(cl.tool(), 2) << option;
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << option;
    EXPECT_TRUE(err.starts_with(std::string("tagloom: unknown option \"") + option +
                                "\" (a page named so goes after --)\nUsage: tagloom [FILE]\n"))
        << err;
  }
}
