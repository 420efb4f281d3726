/*
 * Checks how a page in some encoding becomes the Windows-1251 bytes that the scanner reads, and
 * how those bytes become characters again for display. A character that Windows-1251 lacks travels
 * through the scan as a mark: byte 0x98, the code point in decimal, and a semicolon. scanPage
 * reports whether a page was marked, and appendShown must be given that flag, because in an
 * unmarked page the same bytes are plain text. The tests go from the conversion alone to whole
 * runs of analyzeCommand on temporary files.
 */
#include "analysis/scan_form.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "analysis/analyze_command.h"
#include "base/errors.h"
#include "reference_bytes.h"

using namespace tagloom;
using encoding::Charset;
using tagloom::testing::referenceBytes;

namespace {

// Every character here exists in Windows-1251, so the expected bytes contain no marks and can be
// compared whole.
constexpr std::string_view kPage =
    "<html><head><title>Проба</title></head>\r\n<body>\r\n"
    "<table><tr><td>Ячейка</td><td>Ёлка</td></tr></table>\r\n"
    "<a href=\"http://пример.рф/\">Ссылка</a>\r\n</body></html>\r\n";

}  // namespace

TEST(ScanForm, APageInAnyEncodingIsScannedAsTheSamePageInWindows1251) {
  const std::string cp1251 = referenceBytes(kPage, "CP1251");
  // The declaration is carried over as text: the expected Windows-1251 bytes still say koi8-r. A
  // byte order mark, by contrast, must be gone from the result.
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

TEST(ScanForm, CharactersWindows1251LacksBecomeMarksThatShowAsThemselves) {
  // U+0098 is the mark's own byte in Windows-1251: it is written as a mark too.
  const analysis::ScannedPage utf8 = analysis::scanPage("<p>中 😀 \xE2\x82\xAC \xC2\x98</p>");
  EXPECT_TRUE(utf8.marked);
  // The literals are split after \x98 because a hex escape takes in all the hex digits that follow
  // it. The euro sign has a Windows-1251 byte, 0x88, and so needs no mark.
  EXPECT_EQ(utf8.bytes,
            "<p>\x98"
            "20013; \x98"
            "128512; \x88 \x98"
            "152;</p>");
  std::u16string shown;
  analysis::appendShown(shown, utf8.bytes, true);
  EXPECT_EQ(shown, u"<p>中 😀 € \u0098</p>");

  // A broken mark is dropped together with its digits, and reading goes on at the character that
  // broke it: after 0x98, "12 3;" leaves " 3;". The number 99999999999 is beyond 32 bits as well
  // as beyond the last code point, so it must not wrap round into a valid character.
  struct Case {
    const char* name;
    std::string bytes;
    bool marked;
    std::u16string shown;
  } cases[] = {
      {"a Windows-1251 page shows its bytes as ever",
       "a\x98"
       "128512;b",
       false,
       u"a\u0098"
       "128512;b"},
      {"a mark cut short by a view's limit shows nothing",
       "ab\x98"
       "1285",
       true, u"ab"},
      {"digits after a cut mark's end are read on",
       "a\x98"
       "12 3;",
       true, u"a 3;"},
      {"a mark beyond the last character shows nothing",
       "a\x98"
       "99999999999;b",
       true, u"ab"},
      {"a mark without digits shows nothing", "a\x98;b", true, u"ab"},
  };
  for (const Case& c : cases) {
    // The output starts with a character of its own to show that appendShown adds to the string
    // and does not replace it.
    std::u16string out = u">";
    analysis::appendShown(out, c.bytes, c.marked);
    EXPECT_EQ(out, u">" + c.shown) << c.name;
  }
  EXPECT_FALSE(analysis::scanPage("<p>\xcf\xf0\xe8\xe2\xe5\xf2</p>").marked);
}

TEST(ScanForm, AnalysisOfAPageInAnotherEncodingShowsItsCharacters) {
  namespace fs = std::filesystem;
  const fs::path page = fs::temp_directory_path() / ("tagloom-chars-" + std::to_string(::getpid()));
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the command opens it.
  std::ofstream(page, std::ios::binary)
      << "<html><body><p>Energía</p><p>Эмодзи 😀</p>"
         "<a href=\"http://例え.jp/ü\">Ссылка ü</a><table><tr><td>naïve</td></tr></table>"
         "</body></html>";
  struct Case {
    const char* run;
    std::vector<std::string> shown;
  } cases[] = {
      {"text", {"Energía", "Эмодзи 😀"}},
      {"links", {"http://例え.jp/ü"}},
      {"table", {"naïve"}},
      {"tags", {"href=\"http://例え.jp/ü\""}},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(analysis::analyzeCommand(c.run, page.string(), out, err), 0) << err.str();
    for (const std::string& s : c.shown)
      EXPECT_NE(out.str().find(s), std::string::npos) << c.run << ": " << out.str();
    // Characters must come out as themselves, not as numeric references.
    EXPECT_EQ(out.str().find("&#"), std::string::npos) << c.run << ": " << out.str();
  }
  fs::remove(page);
}

TEST(ScanForm, AGivenCharsetIsUsedOrItsRefusalReported) {
  const std::string koi8 = referenceBytes("<p>Привет</p>", "KOI8-R");
  EXPECT_EQ(analysis::scanForm(koi8, Charset::Koi8R), referenceBytes("<p>Привет</p>", "CP1251"));
  EXPECT_EQ(analysis::scanForm(koi8, Charset::Windows1251), koi8);
  // The Cyrillic bytes of KOI8-R do not form valid UTF-8 here, so the given charset is refused
  // with an error instead of falling back to a guess.
  EXPECT_THROW(analysis::scanForm(koi8, Charset::Utf8), Error);
}

TEST(ScanForm, TheAnalyserReadsAPageInTheCharsetItIsGiven) {
  namespace fs = std::filesystem;
  fs::path page = fs::temp_directory_path() / ("tagloom-scan-" + std::to_string(::getpid()));
  // Too short for the detector: read as Windows-1251 unless told.
  std::ofstream(page, std::ios::binary) << referenceBytes("<p>Ёж</p>", "IBM866");
  std::ostringstream out, err;
  EXPECT_EQ(analysis::analyzeCommand("text", page.string(), out, err, Charset::Ibm866), 0);
  // The blank is the one the text run puts after each piece of text.
  EXPECT_EQ(out.str(), "Ёж \n");
  std::ostringstream guessed, err2;
  EXPECT_EQ(analysis::analyzeCommand("text", page.string(), guessed, err2), 0);
  EXPECT_NE(guessed.str(), "Ёж \n");
  fs::remove(page);
}

TEST(ScanForm, EveryCharacterOfAPageInAnotherEncodingShowsAsItself) {
  // Every character of the basic plane but the surrogates, and some beyond it, each after
  // a digit and before a ';', as text that marks could be confused with.
  std::u16string text = u"<p>";
  // The counter is 32 bits wide because a char16_t could never reach 0x10000, and the loop would
  // not end.
  for (char32_t c = 1; c < 0x10000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    text += u'7';
    text += char16_t(c);
    text += u';';
  }
  for (char32_t c : {0x10000u, 0x1F600u, 0x10FFFFu}) {
    // Splits a code point into a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose upper bits
    // 0x3D give 0xD83D and whose lower ten bits 0x200 give 0xDE00.
    text += char16_t(0xD800 + ((c - 0x10000) >> 10));
    text += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
  }
  std::string bytes = "\xFF\xFE";
  // The low byte goes first, to agree with the FF FE mark above.
  for (char16_t u : text) bytes += {char(u & 0xFF), char(u >> 8)};
  const analysis::ScannedPage page = analysis::scanPage(bytes);
  ASSERT_TRUE(page.marked);
  std::u16string shown;
  analysis::appendShown(shown, page.bytes, true);
  // The position of the first difference is compared rather than the strings, which would flood
  // the output on failure. The sizes are checked as well, since extra characters after a full
  // match would not show in that position.
  const auto [differs, expected] =
      std::mismatch(shown.begin(), shown.end(), text.begin(), text.end());
  EXPECT_EQ(differs - shown.begin(), std::ptrdiff_t(text.size()))
      << "the first character shown otherwise";
  EXPECT_EQ(shown.size(), text.size());
}
