// Reference-file tests: each page in tests/data/highlight is coloured whole and compared
// with the .ref beside it, which shows every line of the page followed by a line of role
// letters, one per character (P plain, M markup, Q quoted), the last one standing for the
// line break. After an intended and reviewed change, regenerate the references with
//   TAGLOOM_REGENERATE_REFERENCES=1 build/tests/tagloom_core_tests --gtest_filter='Reference*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/document_file.h"
#include "highlight/colouring.h"

using namespace tagloom::highlight;
namespace fs = std::filesystem;

namespace {

std::string utf8(std::u16string_view s) {
  std::string out;
  for (char16_t c : s) {
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string reference(std::u16string_view text) {
  std::vector<Role> roles = colourText(text);
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(u'\n', start);
    std::size_t stop = end == std::u16string_view::npos ? text.size() : end + 1;
    out += utf8(text.substr(start, (end == std::u16string_view::npos ? text.size() : end) - start));
    out += '\n';
    for (std::size_t i = start; i < stop; ++i)
      out += roles[i] == Role::Plain ? 'P' : roles[i] == Role::Markup ? 'M' : 'Q';
    out += '\n';
    start = stop;
  }
  return out;
}

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(Reference, PagesColourAsTheirReferencesShow) {
  fs::path folder = fs::path(TAGLOOM_TEST_DATA) / "highlight";
  bool regenerate = std::getenv("TAGLOOM_REGENERATE_REFERENCES") != nullptr;
  int pages = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".htm") continue;
    ++pages;
    std::string actual = reference(tagloom::docfile::read(entry.path().string()).text);
    fs::path refPath = entry.path();
    refPath.replace_extension(".ref");
    if (regenerate) {
      std::ofstream(refPath, std::ios::binary) << actual;
      continue;
    }
    ASSERT_TRUE(fs::exists(refPath)) << refPath;
    EXPECT_EQ(actual, readAll(refPath)) << entry.path().filename();
  }
  EXPECT_GE(pages, 3) << "the reference pages are missing";
}
