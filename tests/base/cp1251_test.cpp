/*
 * Checks the Windows-1251 conversion in both directions, and its case folding, one byte at a time.
 * The C library's iconv supplies the expected characters for decoding, and encoding is then
 * checked against decoding, so the second test leans on the first. Refused characters and fold
 * pairs are listed by hand.
 */
#include "base/cp1251.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

using namespace tagloom;

namespace {

// The C library's own Windows-1251 table, as an independent reference.
std::u16string referenceDecode(unsigned char byte) {
  iconv_t cd = iconv_open("UTF-16LE", "CP1251");
  // EXPECT and not ASSERT, since a fatal assertion returns without a value and so cannot stand in
  // a function that returns one.
  EXPECT_NE(cd, (iconv_t)-1);
  char in[1] = {char(byte)};
  char out[8] = {};
  char* inp = in;
  char* outp = out;
  size_t inLeft = 1, outLeft = sizeof out;
  size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
  iconv_close(cd);
  if (r == size_t(-1)) return {};
  // The low byte comes first: 0xC0 converts to 0x10 0x04, which makes U+0410.
  return std::u16string(1, char16_t((unsigned char)out[0] | ((unsigned char)out[1] << 8)));
}

}  // namespace

TEST(Cp1251, EveryAssignedByteMatchesTheStandardTable) {
  for (int b = 0; b < 256; ++b) {
    if (b == 0x98) continue;  // unassigned in the code page
    std::u16string expected = referenceDecode(static_cast<unsigned char>(b));
    ASSERT_EQ(expected.size(), 1u) << "byte " << b;
    EXPECT_EQ(cp1251::decode(static_cast<unsigned char>(b)), expected[0]) << "byte " << b;
  }
}

TEST(Cp1251, EveryByteRoundTripsIncludingTheUnassignedOne) {
  for (int b = 0; b < 256; ++b) {
    auto back = cp1251::encode(cp1251::decode(static_cast<unsigned char>(b)));
    ASSERT_TRUE(back.has_value()) << "byte " << b;
    EXPECT_EQ(*back, b);
  }
}

TEST(Cp1251, CharactersOutsideTheCodePageHaveNoByte) {
  for (char16_t u : std::u16string(u"ä\u0142中\u20AD") + char16_t(0xD83D))
    EXPECT_FALSE(cp1251::encode(u).has_value()) << int(u);
}

TEST(Cp1251, FoldCaseCoversLatinCyrillicAndTheUpperHalf) {
  struct Case {
    unsigned char upper, lower;
  } cases[] = {{'A', 'a'},           {'Z', 'z'},           {0xC0, 0xE0} /*А а*/,
               {0xDF, 0xFF} /*Я я*/, {0xA8, 0xB8} /*Ё ё*/, {0x80, 0x90} /*Ђ ђ*/,
               {0xA1, 0xA2} /*Ў ў*/, {0xAF, 0xBF} /*Ї ї*/, {0xB2, 0xB3} /*І і*/,
               {0xA5, 0xB4} /*Ґ ґ*/, {0xA3, 0xBC} /*Ј ј*/, {0xBD, 0xBE} /*Ѕ ѕ*/};
  for (auto c : cases) {
    EXPECT_EQ(cp1251::foldCase(c.upper), c.lower) << int(c.upper);
    EXPECT_EQ(cp1251::foldCase(c.lower), c.lower) << int(c.lower);
  }
  // 0xA9 and 0xB9 come right after Ё and ё, so a rule that added 0x10 across that row would turn ©
  // into №.
  for (int same : {int('1'), int('<'), int('"'), 0xA9, 0xB9})
    EXPECT_EQ(cp1251::foldCase(static_cast<unsigned char>(same)), same);
}
