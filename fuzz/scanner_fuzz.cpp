// The key-pair scanner and the four analysis runs over hostile pages. Properties: with key
// pairs taken from the input, the scanner reports what its plain transcription reports;
// each of the four runs matches what that transcription finds with the run's own key
// pairs in the file as the runs read it (in Windows-1251, whatever its encoding).
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "analysis/page_analysis.h"
#include "analysis/scan_form.h"
#include "analysis/scan_reference.h"
#include "analysis/view_format.h"
#include "base/errors.h"
#include "fuzz_support.h"

namespace {

using namespace tagloom;
using testing::Pair;
namespace fs = std::filesystem;

const fs::path& pagePath() {
  static const fs::path path = [] {
    std::string folder = (fs::temp_directory_path() / "tagloom-fuzz-XXXXXX").string();
    return fs::path(::mkdtemp(folder.data())) / "page.htm";
  }();
  return path;
}

void scanWithPairsOfTheInput(fuzz::Input& in) {
  std::vector<Pair> pairs;
  for (int n = in.byte() % 4; n > 0; --n) {
    std::uint8_t mode = in.byte();
    Pair p{std::string(in.field()), std::string(in.field()), std::string(in.field()), mode % 4};
    pairs.push_back(p);
  }
  std::string page(in.rest());
  FUZZ_CHECK(testing::scan(pairs, page) == testing::referenceScan(pairs, page));
}

void theFourRuns(std::string_view page) {
  std::ofstream(pagePath(), std::ios::binary | std::ios::trunc) << page;
  // The runs read the page as the scanner takes it: Windows-1251 as it is, a page in
  // another encoding decoded and written in Windows-1251.
  std::string joined = analysis::joinFileLines(analysis::scanForm(std::string(page)));
  analysis::TJvHTMLParser parser;
  analysis::TJvHTMLParser::SharedRead oneRead(parser);  // as the window's refresh reads it
  parser.setFileName(pagePath().string());
  analysis::PageAnalysis runs(parser);
  for (analysis::Run run : analysis::kRefreshOrder) {
    try {
      runs.run(run);
    } catch (const Error&) {
      FUZZ_CHECK(!"a run of a readable page failed");
    }
    std::vector<Pair> pairs;
    for (const auto& k : parser.keyList())
      pairs.push_back({k.keyword, k.pair.startTag, k.pair.endTag, k.pair.mode});
    std::vector<analysis::TTagInfo> expected;
    for (const auto& r : testing::referenceScan(pairs, joined)) expected.push_back(r.info);
    FUZZ_CHECK(parser.TagInfoList() == expected);
    FUZZ_CHECK(runs.Tag == int(expected.size()));
    (void)analysis::viewText(runs, run);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  if (in.byte() % 2 == 0)
    scanWithPairsOfTheInput(in);
  else
    theFourRuns(in.rest());
  return 0;
}
