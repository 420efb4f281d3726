/*
 * Takes pages in several encodings from bytes to text and back and compares what is saved with
 * what was there. The usual path is to write a file, read it into a page, change its text, and
 * write it again in the encoding the page came with, since that value also carries the byte order
 * mark. Other tests cover text that an encoding cannot hold, a charset forced by the caller, and
 * damaged UTF-16, where a notice has to tell the user what a save will do.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/document_file.h"
#include "base/errors.h"
#include "reference_bytes.h"

using namespace tagloom;
using encoding::Charset;
using tagloom::testing::referenceBytes;
namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The process id keeps test programs running side by side apart. Within one process the name is
// the same each time, so two of these must not be alive at once; the loops below make and remove
// one per pass.
struct TempFile {
  fs::path path =
      fs::temp_directory_path() / ("tagloom-encoding-" + std::to_string(::getpid()) + ".htm");
  ~TempFile() { fs::remove(path); }
};

// A page in each encoding: how it is declared (if it must be), the letter changed and
// changed back, the word typed at the end.
struct Kind {
  const char* charset;  // the C library's name
  std::string_view bom;
  std::string_view head;
  std::u16string letter, other;
  std::u16string typed;
  // Needed next to the UTF-16 form because referenceBytes takes its text as UTF-8, while the
  // page's text is UTF-16.
  std::string_view typedUtf8;  // the same word
  // What reading must find, mark included. It can differ from the declared label: iso-8859-1 is
  // expected as Windows-1252.
  encoding::Encoding expected;
};

const Kind kKinds[] = {
    {"CP1251", "", "", u"и", u"ы", u"Слово", "Слово", {Charset::Windows1251}},
    {"UTF-8", "", "", u"и", u"ы", u"Слово", "Слово", {Charset::Utf8}},
    {"UTF-8", "\xEF\xBB\xBF", "", u"и", u"ы", u"Слово", "Слово", {Charset::Utf8, true}},
    {"UTF-16LE", "\xFF\xFE", "", u"и", u"ы", u"Слово", "Слово", {Charset::Utf16LE, true}},
    {"UTF-16BE", "\xFE\xFF", "", u"и", u"ы", u"Слово", "Слово", {Charset::Utf16BE, true}},
    {"KOI8-R", "", "<meta charset=\"koi8-r\">", u"и", u"ы", u"Слово", "Слово", {Charset::Koi8R}},
    {"IBM866", "", "<meta charset=\"ibm866\">", u"и", u"ы", u"Слово", "Слово", {Charset::Ibm866}},
    // Read as browsers read it: Windows-1252.
    {"CP1252",
     "",
     "<meta charset=\"iso-8859-1\">",
     u"é",
     u"è",
     u"“Façade” €",
     "“Façade” €",
     {Charset::Windows1252}},
    {"CP1252",
     "",
     "<meta charset=\"windows-1252\">",
     u"é",
     u"è",
     u"Œuvre €",
     "Œuvre €",
     {Charset::Windows1252}},
};

std::string pageText(const Kind& k) {
  // Windows-1252 has no Cyrillic and the Cyrillic code pages lack some of the French letters, so
  // the wording follows the kind. Either text must contain the letter that the first test looks
  // up.
  const bool western = k.letter == u"é";
  return "<html><head>" + std::string(k.head) + "<title>" +
         (western ? "Café à côté" : "Привет, мир") + "</title></head>\r\n<body>\r\n<p>" +
         (western ? "Déjà vu, naïve" : "Ёлки и палки, цитата - тире") +
         "</p>\r\n</body></html>\r\n";
}

}  // namespace

TEST(EncodingRoundTrip, ALetterChangedAndChangedBackSavesTheSameBytes) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(encoding::nameOf(k.expected));
    TempFile file;
    // The mark is put in front by hand, so the converted text is expected to come without one.
    const std::string original = std::string(k.bom) + referenceBytes(pageText(k), k.charset);
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before it is read.
    std::ofstream(file.path, std::ios::binary) << original;

    docfile::Page page = docfile::read(file.path);
    EXPECT_EQ(page.encoding, k.expected);
    EXPECT_EQ(page.notice, "");
    // The first match is taken: in the first kind that is the и of Привет, at 21, after the 19
    // characters of the opening tags and two letters.
    std::size_t at = page.text.find(k.letter);
    ASSERT_NE(at, std::u16string::npos);
    page.text.replace(at, 1, k.other);
    docfile::write(file.path, page.text, page.encoding);
    // Without this check a write that did nothing would pass the comparison at the end.
    EXPECT_NE(slurp(file.path), original);
    // The index still holds because one UTF-16 unit was exchanged for another.
    page.text.replace(at, 1, k.letter);
    docfile::write(file.path, page.text, page.encoding);
    // The declaration has to come back untouched too: write does not turn the iso-8859-1 label
    // into windows-1252.
    EXPECT_EQ(slurp(file.path), original);
  }
}

TEST(EncodingRoundTrip, AWordTypedAtTheEndIsSavedInThePagesEncoding) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(encoding::nameOf(k.expected));
    TempFile file;
    const std::string original = std::string(k.bom) + referenceBytes(pageText(k), k.charset);
    std::ofstream(file.path, std::ios::binary) << original;
    docfile::Page page = docfile::read(file.path);
    page.text += k.typed;
    docfile::write(file.path, page.text, page.encoding);
    // The word follows the final line break, and the bytes before it must not change. For the
    // marked kinds this also shows that the mark is written once, at the front.
    EXPECT_EQ(slurp(file.path), original + referenceBytes(k.typedUtf8, k.charset));
  }
}

TEST(EncodingRoundTrip, TextAnEncodingCannotHoldIsRefusedBeforeWriting) {
  struct Case {
    encoding::Encoding encoding;
    std::u16string text;
    std::string message;
  } cases[] = {
      {{Charset::Windows1251},
       u"ab\nc€d😀",
       "Текст нельзя сохранить в кодировке Windows-1251: "
       "символ «😀» (U+1F600) в строке 2, столбце 4."},
      {{Charset::Koi8R},
       u"Привет\n€",
       "Текст нельзя сохранить в кодировке KOI8-R: символ «€» "
       "(U+20AC) в строке 2, столбце 1."},
      {{Charset::Windows1252},
       u"café\nЖ",
       "Текст нельзя сохранить в кодировке Windows-1252: "
       "символ «Ж» (U+0416) в строке 2, столбце 1."},
      {{Charset::Utf8, true},
       std::u16string(u"x\n\nab") + char16_t(0xD800) + u"c",
       "Текст нельзя сохранить в кодировке UTF-8 с BOM: символ «\xEF\xBF\xBD» (U+FFFD) в "
       "строке 3, столбце 3."},
  };
  for (const auto& c : cases) {
    TempFile file;
    std::ofstream(file.path, std::ios::binary) << "old";
    try {
      docfile::write(file.path, c.text, c.encoding);
      ADD_FAILURE() << "no refusal for " << encoding::nameOf(c.encoding);
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    // The refusal has to come before the file is opened for writing, or the old contents would be
    // gone.
    EXPECT_EQ(slurp(file.path), "old");
  }
}

TEST(EncodingRoundTrip, AWesternLabelReadsAsWindows1252AndKeepsEveryByte) {
  // Every label browsers read as Windows-1252; every byte after the declaration (but the
  // line breaks, which the file form writes as CR LF).
  std::string everyByte;
  for (int b = 0; b < 256; ++b)
    if (b != '\r' && b != '\n') everyByte += char(b);
  for (const char* label : {"iso-8859-1", "ISO8859-1", "latin1", "l1", "ascii", "us-ascii", "cp819",
                            "windows-1252", "x-cp1252"}) {
    SCOPED_TRACE(label);
    TempFile file;
    // The declaration is ASCII, one byte to one character, so its byte length also serves as the
    // place in the decoded text where the rest begins.
    const std::string head = "<meta charset=\"" + std::string(label) + "\">";
    const std::string quoted = head + "<p>\x93q\x94 \x80</p>";
    docfile::Page page = docfile::pageFromBytes(quoted);
    EXPECT_EQ(page.encoding, (encoding::Encoding{Charset::Windows1252}));
    EXPECT_EQ(encoding::shortNameOf(page.encoding), "CP1252");
    EXPECT_EQ(page.text.substr(head.size()), u"<p>“q” €</p>");

    const std::string original = head + everyByte;
    std::ofstream(file.path, std::ios::binary) << original;
    page = docfile::read(file.path);
    ASSERT_EQ(page.encoding, (encoding::Encoding{Charset::Windows1252}));
    // Windows-1252 assigns no character to these five bytes. Reading 0x81 as U+0081, and so on,
    // gives each a character of its own, which is what lets the write below restore it.
    for (char16_t unassigned : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
      EXPECT_NE(page.text.find(unassigned), std::u16string::npos)
          << "the control of the same number";
    docfile::write(file.path, page.text, page.encoding);
    EXPECT_EQ(slurp(file.path), original);
  }
}

// The 12 bytes are the mark and five units: <, the lone surrogate 0xD800, >, CR and LF. UTF-16 can
// store the surrogate as it is, whereas the UTF-8 case above refuses the same unit.
TEST(EncodingRoundTrip, UnpairedSurrogatesInUtf16PagesComeBackAsTheyWere) {
  TempFile file;
  const std::string original("\xFF\xFE<\0\x00\xD8>\0\r\0\n\0", 12);
  std::ofstream(file.path, std::ios::binary) << original;
  docfile::Page page = docfile::read(file.path);
  EXPECT_EQ(page.text, std::u16string(u"<") + char16_t(0xD800) + u">\n");
  docfile::write(file.path, page.text, page.encoding);
  EXPECT_EQ(slurp(file.path), original);
}

TEST(EncodingRoundTrip, AForcedCharsetReadsTheBytesInItOrSaysWhereItCannot) {
  const std::string koi8 = referenceBytes("Привет", "KOI8-R");
  EXPECT_EQ(docfile::pageFromBytes(koi8, Charset::Koi8R).text, u"Привет");
  // The mark is taken off the text and kept in the encoding, so a later save can put it back.
  docfile::Page marked = docfile::pageFromBytes("\xEF\xBB\xBFok", Charset::Utf8);
  EXPECT_EQ(marked.text, u"ok");
  EXPECT_EQ(marked.encoding, (encoding::Encoding{Charset::Utf8, true}));
  // The two letters make a single UTF-16 unit. The input has no mark, yet the encoding asks for
  // one.
  EXPECT_EQ(docfile::pageFromBytes("ok", Charset::Utf16BE).encoding,
            (encoding::Encoding{Charset::Utf16BE, true}))
      << "UTF-16 is written with its mark";

  struct Case {
    std::string bytes;
    Charset charset;
    std::string message;
  } cases[] = {
      {"ab\xC0z", Charset::Utf8,
       "Файл нельзя прочитать в кодировке UTF-8: байт 0xC0 на смещении 2 в ней недопустим."},
      {"\xFF\xFEx", Charset::Utf16LE,
       "Файл нельзя прочитать в кодировке UTF-16 LE: в файле нечётное число байтов."},
  };
  // Offsets count from 0, so after a and b the bad byte is at 2. The second input has three bytes,
  // which cannot be whole UTF-16 units. A forced charset gives an error here, where the automatic
  // choice would fall back to another encoding.
  for (const auto& c : cases) {
    try {
      docfile::pageFromBytes(c.bytes, c.charset);
      ADD_FAILURE() << c.message;
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(EncodingRoundTrip, AnOddUtf16PageOpensWithEveryByteAndANotice) {
  // Seven bytes, so the last unit is cut in half. The page falls back to the default encoding,
  // where the mark's own two bytes become ordinary characters of the text and are saved again as
  // such.
  const std::string bytes("\xFF\xFE<\0p\0>", 7);
  docfile::Page page = docfile::pageFromBytes(bytes);
  EXPECT_EQ(page.encoding, encoding::Encoding{});
  EXPECT_EQ(docfile::toBytes(page.text, page.encoding), bytes);
  EXPECT_NE(page.notice.find("UTF-16 LE"), std::string::npos) << page.notice;
  EXPECT_NE(page.notice.find("все байты сохранены"), std::string::npos) << page.notice;

  // Its UTF-16 line breaks, read byte by byte, are not what a save writes: the notice says
  // plainly what the save will change.
  const std::string broken(
      "\xFF\xFE"
      "a\0\r\0\n\0b\0!",
      11);
  // Read byte by byte, the 0D and the 0A are parted by a zero and count as two separate line
  // breaks. A save writes each as 0D 0A, so the 11 bytes become 13 and the promise that the bytes
  // are kept must not appear.
  docfile::Page odd = docfile::pageFromBytes(broken);
  EXPECT_NE(docfile::toBytes(odd.text, odd.encoding), broken);
  EXPECT_EQ(odd.notice.find("все байты сохранены"), std::string::npos) << odd.notice;
  EXPECT_NE(odd.notice.find("станет парой байтов 0D 0A"), std::string::npos) << odd.notice;
}
