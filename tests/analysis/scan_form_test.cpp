#include "analysis/scan_form.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "reference_bytes.h"
#include "analysis/analyze_command.h"
#include "base/errors.h"

using namespace tagloom;
using encoding::Charset;
using tagloom::testing::referenceBytes;

namespace {

constexpr std::string_view kPage =
    "<html><head><title>Проба</title></head>\r\n<body>\r\n"
    "<table><tr><td>Ячейка</td><td>Ёлка</td></tr></table>\r\n"
    "<a href=\"http://пример.рф/\">Ссылка</a>\r\n</body></html>\r\n";

}  // namespace

TEST(ScanForm, APageInAnyEncodingIsScannedAsTheSamePageInWindows1251) {
  const std::string cp1251 = referenceBytes(kPage, "CP1251");
  const std::string declared = "<meta charset=\"koi8-r\">" + std::string(kPage);
  struct Case {
    const char* name;
    std::string bytes, expected;
  } cases[] = {
      {"Windows-1251, as read", cp1251, cp1251},
      {"UTF-8", std::string(kPage), cp1251},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + std::string(kPage), cp1251},
      {"UTF-16 LE", "\xFF\xFE" + referenceBytes(kPage, "UTF-16LE"), cp1251},
      {"UTF-16 BE", "\xFE\xFF" + referenceBytes(kPage, "UTF-16BE"), cp1251},
      {"KOI8-R declared", referenceBytes(declared, "KOI8-R"), referenceBytes(declared, "CP1251")},
  };
  for (const auto& c : cases) EXPECT_EQ(analysis::scanForm(c.bytes), c.expected) << c.name;
}

TEST(ScanForm, CharactersWindows1251LacksBecomeCharacterReferences) {
  EXPECT_EQ(analysis::scanForm("<p>中 😀 \xE2\x82\xAC</p>"), "<p>&#20013; &#128512; \x88</p>");
}

TEST(ScanForm, AGivenCharsetIsUsedOrItsRefusalReported) {
  const std::string koi8 = referenceBytes("<p>Привет</p>", "KOI8-R");
  EXPECT_EQ(analysis::scanForm(koi8, Charset::Koi8R), referenceBytes("<p>Привет</p>", "CP1251"));
  EXPECT_EQ(analysis::scanForm(koi8, Charset::Windows1251), koi8);
  EXPECT_THROW(analysis::scanForm(koi8, Charset::Utf8), Error);
}

TEST(ScanForm, TheAnalyserReadsAPageInTheCharsetItIsGiven) {
  namespace fs = std::filesystem;
  fs::path page = fs::temp_directory_path() / ("tagloom-scan-" + std::to_string(::getpid()));
  // Too short for the detector: read as Windows-1251 unless told.
  std::ofstream(page, std::ios::binary) << referenceBytes("<p>Ёж</p>", "IBM866");
  std::ostringstream out, err;
  EXPECT_EQ(analysis::analyzeCommand("text", page.string(), out, err, Charset::Ibm866), 0);
  EXPECT_EQ(out.str(), "Ёж \n");
  std::ostringstream guessed, err2;
  EXPECT_EQ(analysis::analyzeCommand("text", page.string(), guessed, err2), 0);
  EXPECT_NE(guessed.str(), "Ёж \n");
  fs::remove(page);
}
