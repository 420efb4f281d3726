/*
 * Checks how a page's encoding is chosen from its bytes, and which rule made the choice. Small
 * helpers build pages out of ASCII markup and text converted to a given charset, and decide is
 * then asked for the encoding, the rule and a byte order mark it had to reject. The last test
 * calls the search for a declared label directly, to pin down where it looks and what it takes for
 * a declaration.
 */
#include "base/encoding_decision.h"

#include <gtest/gtest.h>

#include "base/encoding_table.h"
#include "reference_bytes.h"

using namespace tagloom::encoding;
using tagloom::testing::referenceBytes;

namespace {

// Enough ordinary Russian prose for the detector to be sure.
constexpr std::string_view kProse =
    "<p>Старый дом стоял на самом краю деревни, у реки. Летом в нём жили дети, которые "
    "приезжали из города к бабушке, а зимой он пустовал, и только ветер гулял по комнатам. "
    "Однажды осенью в доме загорелся свет, и соседи решили, что вернулся хозяин.</p>\r\n";

// The markup is plain ASCII, so a body in a charset that extends ASCII can be joined to it byte
// for byte. UTF-16 text cannot, which is why those cases are built without this helper.
std::string page(std::string_view head, std::string_view body) {
  return "<html><head>" + std::string(head) + "</head><body>\r\n" + std::string(body) +
         "</body></html>\r\n";
}

std::string prose(const char* charset) { return referenceBytes(kProse, charset); }

}  // namespace

// The cases fix the order: mark, UTF-8, declaration, detection, default. Valid UTF-8 beats a
// windows-1251 declaration, while a utf-8 declaration over bytes that are not UTF-8 is dropped and
// detection decides. Pure ASCII is no evidence for UTF-8, so there a known declaration counts, and
// without one the default is Windows-1251.
TEST(EncodingDecision, FollowsTheRulesInTheirOrder) {
  const std::string utf16le = referenceBytes("<p>Привет</p>", "UTF-16LE");
  const std::string utf16be = referenceBytes("<p>Привет</p>", "UTF-16BE");
  // Six letters, against the long prose of the other detected cases, to show that detection still
  // answers for very short text.
  const std::string cp1251Word = referenceBytes("Привет", "CP1251");
  struct Case {
    const char* name;
    std::string bytes;
    Encoding encoding;
    Rule rule;
  } cases[] = {
      {"UTF-8 mark", "\xEF\xBB\xBF<p>ascii</p>", {Charset::Utf8, true}, Rule::Bom},
      {"UTF-16 LE mark", "\xFF\xFE" + utf16le, {Charset::Utf16LE, true}, Rule::Bom},
      {"UTF-16 BE mark", "\xFE\xFF" + utf16be, {Charset::Utf16BE, true}, Rule::Bom},
      {"UTF-8 undeclared", page("", kProse), {Charset::Utf8}, Rule::Utf8},
      {"UTF-8 wins over a 1251 declaration",
       page("<meta charset=\"windows-1251\">", kProse),
       {Charset::Utf8},
       Rule::Utf8},
      {"1251 declaring UTF-8 is not UTF-8",
       page("<meta charset=\"utf-8\">", prose("CP1251")),
       {Charset::Windows1251},
       Rule::Detected},
      {"1251 undeclared", page("", prose("CP1251")), {Charset::Windows1251}, Rule::Detected},
      {"KOI8-R declared in http-equiv, any case",
       page("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; Charset=KOI8-R\">",
            referenceBytes("Привет", "KOI8-R")),
       {Charset::Koi8R},
       Rule::Declared},
      {"KOI8-R undeclared", page("", prose("KOI8-R")), {Charset::Koi8R}, Rule::Detected},
      {"IBM866 undeclared", page("", prose("IBM866")), {Charset::Ibm866}, Rule::Detected},
      {"IBM866 declared by an alias in the XML declaration",
       "<?xml version=\"1.0\" encoding='cp866'?>\n<p>" + referenceBytes("Привет", "IBM866"),
       {Charset::Ibm866},
       Rule::Declared},
      {"ASCII undeclared", page("", "<p>plain</p>"), {Charset::Windows1251}, Rule::Default},
      {"ASCII declared UTF-8",
       page("<meta charset=utf-8>", "<p>plain</p>"),
       {Charset::Utf8},
       Rule::Declared},
      {"ISO-8859-1 declared by an alias is read as browsers read it",
       page("<meta charset=\"Latin1\">", referenceBytes("café", "ISO-8859-1")),
       {Charset::Windows1252},
       Rule::Declared},
      {"unknown declaration falls through",
       page("<meta charset=\"x-nonesuch\">", "<p>x</p>"),
       {Charset::Windows1251},
       Rule::Default},
      {"a declaration in a comment is not one",
       page("<!-- <meta charset=\"koi8-r\"> -->", "<p>x</p>"),
       {Charset::Windows1251},
       Rule::Default},
      {"Windows-1252 declared on one of its unassigned bytes holds: it reads as a control",
       page("<meta charset=\"windows-1252\">", "<p>\x81</p>"),
       {Charset::Windows1252},
       Rule::Declared},
      {"ASCII declared is read as browsers read it",
       page("<meta charset=\"us-ascii\">", "<p>\x93q\x94 \x80</p>"),
       {Charset::Windows1252},
       Rule::Declared},
      {"a short 1251 word undeclared",
       "<p>" + cp1251Word + "</p>",
       {Charset::Windows1251},
       Rule::Detected},
  };
  for (const auto& c : cases) {
    Decision d = decide(c.bytes);
    // Names are compared instead of the values so that a failure prints something readable.
    EXPECT_EQ(nameOf(d.encoding), nameOf(c.encoding)) << c.name;
    EXPECT_EQ(int(d.rule), int(c.rule)) << c.name;
    EXPECT_FALSE(d.rejectedBom) << c.name;
  }
}

// The first case gives its length, 7, because zero bytes would otherwise end the string early.
// Five bytes follow the two of the mark, and these cannot be split into whole UTF-16 units.
TEST(EncodingDecision, AByteOrderMarkTheRestDoesNotFitIsPassedOver) {
  struct Case {
    const char* name;
    std::string bytes;
    Charset rejected;
  } cases[] = {
      {"UTF-16 with an odd count of bytes", std::string("\xFF\xFE<\0p\0>", 7), Charset::Utf16LE},
      {"UTF-8 mark before bytes that are not UTF-8", "\xEF\xBB\xBF<p>\xCF\xF0</p>", Charset::Utf8},
  };
  for (const auto& c : cases) {
    Decision d = decide(c.bytes);
    // The rejected mark is reported apart from the encoding, so a caller can still tell the user
    // what the file claimed to be.
    EXPECT_EQ(d.rejectedBom, c.rejected) << c.name;
    EXPECT_EQ(d.encoding.charset, Charset::Windows1251) << c.name;
    EXPECT_FALSE(d.encoding.bom) << c.name;
  }
}

TEST(EncodingDecision, ADeclarationIsLookedForOnlyNearTheTop) {
  // The 1100 spaces push the tag out of the part that is searched.
  std::string late = std::string(1100, ' ') + "<meta charset=\"koi8-r\">";
  EXPECT_EQ(declaredLabel(late), "");
  // A content attribute is enough without http-equiv, and the spaces around the label are cut off.
  EXPECT_EQ(declaredLabel("<meta name=x content=\"text/html;charset= utf-8 \">"), "utf-8");
  // The tag name has to match as a whole; beginning with meta is not enough.
  EXPECT_EQ(declaredLabel("<metadata charset=koi8-r>"), "");
}
