#include "analysis/page_analysis.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "analysis/view_format.h"
#include "base/errors.h"
#include "page_bytes.h"

using namespace tagloom;
using namespace tagloom::analysis;
using tagloom::testing::cp;
namespace fs = std::filesystem;
// The fixture inherits a Run() of its own, so the runs go by another name here.
using RunKind = tagloom::analysis::Run;

namespace {

const fs::path kPages = fs::path(TAGLOOM_TEST_DATA) / "analysis";

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A scanner and the runs over it, with a page of their own in a fresh folder.
class PageAnalysisTest : public ::testing::Test {
 protected:
  fs::path dir =
      fs::temp_directory_path() / ("tagloom-analysis-" + std::to_string(::getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  TJvHTMLParser parser;
  PageAnalysis analysis{parser};

  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }

  std::string page(const std::string& bytes, const std::string& name = "page.htm") {
    fs::path path = dir / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path.string();
  }
  std::string view(RunKind run) { return viewText(analysis, run); }
};

}  // namespace

// Each page in tests/data/analysis, and the program's own sample page, against the
// reviewed output of every run (regenerate with tests/data/analysis/regen.sh).
TEST_F(PageAnalysisTest, EveryRunMatchesItsReferenceOnEveryPage) {
  std::vector<fs::path> pages = {fs::path(TAGLOOM_TEST_DATA) / "../../data/sample.htm"};
  for (const auto& entry : fs::directory_iterator(kPages))
    if (entry.path().extension() == ".htm") pages.push_back(entry.path());
  ASSERT_GE(pages.size(), 5u);
  for (const fs::path& pagePath : pages) {
    parser.setFileName(pagePath.string());
    for (RunKind run : kRefreshOrder) {
      fs::path ref = kPages / (pagePath.stem().string() + "." + std::string(nameOf(run)) + ".ref");
      ASSERT_TRUE(fs::exists(ref)) << ref;
      analysis.run(run);
      std::string actual = "count: " + std::to_string(analysis.Tag) + "\n" + view(run);
      EXPECT_EQ(actual, readText(ref)) << ref;
    }
  }
}

TEST_F(PageAnalysisTest, AMissingPageGivesEmptyViewsAndACountOfZero) {
  parser.setFileName((dir / "none.htm").string());
  for (RunKind run : kRefreshOrder) {
    analysis.run(run);
    EXPECT_EQ(analysis.Tag, 0);
    EXPECT_EQ(view(run), "") << nameOf(run);
    EXPECT_EQ(analysis.report(run).rfind("0 признаков обработано в течение: 00:00:0", 0), 0u)
        << analysis.report(run);
  }
}

TEST_F(PageAnalysisTest, EachRunAttachesOnlyItsOwnHandler) {
  struct Case {
    RunKind run;
    bool plain, extended;
    std::vector<std::string> keywords;
  } cases[] = {
      {RunKind::Text, true, false, {cp(u"*ТЕКСТ*")}},
      {RunKind::Table, false, true, {"TD", "TH", "TR"}},
      {RunKind::Links, true, false, {"URL", "URL"}},
      {RunKind::Tags, false, true, {"TAG"}},
  };
  for (const auto& c : cases) {
    analysis.run(c.run);
    EXPECT_EQ(bool(parser.OnKeyFound), c.plain) << nameOf(c.run);
    EXPECT_EQ(bool(parser.OnKeyFoundEx), c.extended) << nameOf(c.run);
    std::vector<std::string> keywords;
    for (const auto& k : parser.keyList()) {
      keywords.push_back(k.keyword);
      EXPECT_EQ(k.pair.mode, 0);
    }
    EXPECT_EQ(keywords, c.keywords) << nameOf(c.run);
  }
}

TEST_F(PageAnalysisTest, TheTextRunSeparatesPiecesWithOneBlankAndDecodesAtTheEnd) {
  parser.setFileName(page("<b>HTML Editor</b>\r\n"));
  analysis.run(RunKind::Text);
  EXPECT_EQ(analysis.JvDisplayMemo2.text(), "HTML Editor ");
  EXPECT_EQ(analysis.Tag, 2);
  EXPECT_EQ(analysis.PlainTextBuffer, "");

  parser.setFileName(page("<p>a </p><p>&amp;nbsp;x</p>", "2.htm"));
  analysis.run(RunKind::Text);
  EXPECT_EQ(analysis.JvDisplayMemo2.text(), "a  x ") << "no blank added after a blank";
}

TEST_F(PageAnalysisTest, ARowCollectsTheCellsThatFollowIt) {
  parser.setFileName(page("<td>0</td><tr><td>1</td><th>2</th></tr><TR><td>3</td>"));
  analysis.run(RunKind::Table);
  const auto& nodes = analysis.JvTreeView1.nodes();
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_EQ(nodes[0].text, "0");
  EXPECT_EQ(nodes[1].text, "TR");
  EXPECT_EQ(nodes[1].children, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(nodes[2].children, (std::vector<std::string>{"3"}));
  EXPECT_EQ(analysis.CurrentRowNode, std::optional<std::size_t>(2));
}

TEST_F(PageAnalysisTest, AnUnchangedPageIsNotScannedAgainButReportsTheSame) {
  analysis.settleTime = std::chrono::nanoseconds(0);  // trust the stamps of fresh files
  std::string path = page("<a href=http://x.org>x</a>");
  parser.setFileName(path);
  ASSERT_TRUE(analysis.run(RunKind::Links));
  EXPECT_EQ(view(RunKind::Links), "http://x.org\n");

  EXPECT_FALSE(analysis.run(RunKind::Links)) << "same file, same views";
  EXPECT_EQ(analysis.Tag, 1);
  EXPECT_EQ(analysis.report(RunKind::Links).rfind("1 признаков", 0), 0u);
  EXPECT_EQ(view(RunKind::Links), "http://x.org\n");
  EXPECT_TRUE(parser.OnKeyFound) << "the run still sets the scanner up";

  page("<a href=http://yy.org>y</a>");  // rewritten in place
  EXPECT_TRUE(analysis.run(RunKind::Links));
  EXPECT_EQ(view(RunKind::Links), "http://yy.org\n");

  // A scan started by a new FileName adds to the views of the last run's handler; the
  // next run must scan again to replace that.
  parser.setFileName(page("<a href=http://z.org>z</a>", "other.htm"));
  EXPECT_EQ(view(RunKind::Links), "http://yy.org\nhttp://z.org\n");
  parser.setFileName(path);
  EXPECT_TRUE(analysis.run(RunKind::Links));
  EXPECT_EQ(view(RunKind::Links), "http://yy.org\n");

  fs::remove(path);
  EXPECT_TRUE(analysis.run(RunKind::Links));
  EXPECT_EQ(view(RunKind::Links), "");
  EXPECT_FALSE(analysis.run(RunKind::Links)) << "still missing";
}

TEST_F(PageAnalysisTest, AFileChangedJustBeforeItWasReadIsAlwaysScannedAgain) {
  // File times move in clock ticks, so a rewrite within the tick of the scan could keep
  // the stamp; a file that was that fresh is never taken as unchanged.
  parser.setFileName(page("<a href=http://x.org>x</a>"));
  ASSERT_TRUE(analysis.run(RunKind::Links));
  EXPECT_TRUE(analysis.run(RunKind::Links));
  EXPECT_TRUE(analysis.run(RunKind::Links));
}

TEST_F(PageAnalysisTest, AFailedRunKeepsNoResultAndEmptiesTheTextBuffer) {
  std::string link = (dir / "unreadable.htm").string();
  fs::create_symlink("/proc/self/mem", link);
  parser.setFileName(page("<b>x</b>"));
  analysis.run(RunKind::Text);
  EXPECT_EQ(analysis.JvDisplayMemo2.text(), "x ");
  EXPECT_THROW(parser.setFileName(link), Error);
  EXPECT_THROW(analysis.run(RunKind::Text), Error);
  EXPECT_EQ(analysis.JvDisplayMemo2.text(), "") << "emptied before the scan";
  EXPECT_EQ(analysis.PlainTextBuffer, "");
  EXPECT_THROW(analysis.run(RunKind::Text), Error) << "a failure is never taken as unchanged";
}

TEST_F(PageAnalysisTest, PathologicalPagesStayBounded) {
  // One cell holding more than an entry may show, and a page of start tags with no end.
  std::string big = "<tr><td>" + std::string(kEntryLimit + 10, 'z') + "</td></tr>";
  parser.setFileName(page(big));
  analysis.run(RunKind::Table);
  const auto& nodes = analysis.JvTreeView1.nodes();
  ASSERT_EQ(nodes.size(), 1u);
  ASSERT_EQ(nodes[0].children.size(), 1u);
  EXPECT_EQ(nodes[0].children[0],
            std::string(kEntryLimit, 'z') + cp(u"… [не показано символов: 10]"));

  std::string gt(200'000, '>');
  gt += '<';
  parser.setFileName(page(gt, "gt.htm"));
  analysis.run(RunKind::Text);
  EXPECT_EQ(analysis.Tag, 200'000);
  std::string text = analysis.JvDisplayMemo2.text();
  EXPECT_LE(text.size(), kViewLimit + 2 * kEntryLimit);
  EXPECT_NE(text.find(cp(u"… [не показано совпадений: ")), std::string::npos);
}

// A large but ordinary page of data: a 10 MB table of 225,000 rows (675,000 rows and
// cells, 1.8 million tags). Every view shows all of it.
TEST_F(PageAnalysisTest, ATenMegabyteTableIsShownWhole) {
  std::string bytes = "<table>\r\n";
  const int rows = 225'000;
  for (int n = 0; n < rows; ++n)
    bytes += "<tr><td>" + std::to_string(n) + "</td><td>x</td><td>y</td></tr>\r\n";
  bytes += "</table>\r\n";
  ASSERT_GT(bytes.size(), 10'000'000u);
  parser.setFileName(page(bytes));
  const std::string leftOut = cp(u"не показано");
  for (RunKind run : kRefreshOrder) {
    analysis.run(run);
    EXPECT_EQ(view(run).find(leftOut), std::string::npos) << int(run);
  }
  ASSERT_EQ(analysis.JvTreeView1.nodes().size(), std::size_t(rows));
  EXPECT_FALSE(analysis.JvTreeView1.leftOutNode().has_value());
  EXPECT_EQ(analysis.JvTreeView1.nodes().back().children,
            (std::vector<std::string>{std::to_string(rows - 1), "x", "y"}));
}
