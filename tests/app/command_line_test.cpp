#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tagloom;

namespace {

struct Parsed {
  bool tool;
  QString screenshot;
  QStringList pages;
};

Parsed parse(std::vector<std::string> args) {
  args.insert(args.begin(), "tagloom");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  CommandLine cl = parseCommandLine(int(argv.size()), argv.data());
  return {bool(cl.tool), cl.screenshot, cl.documentArguments};
}

}  // namespace

// Options come before the page; after it, and after "--", everything is a page.
TEST(CommandLineTest, OptionsComeBeforeThePageAndAfterItEverythingIsAPage) {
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
      {{"-unknown", "-h"}, false, "", {"-unknown", "-h"}},
  };
  for (const Case& c : cases) {
    const Parsed p = parse(c.args);
    std::string name;
    for (const std::string& a : c.args) name += a + ' ';
    EXPECT_EQ(p.tool, c.tool) << name;
    EXPECT_EQ(p.screenshot, c.screenshot) << name;
    EXPECT_EQ(p.pages, c.pages) << name;
  }
}
