// The recovery copy's form: what is written comes back exactly, and anything else (another
// program's file, a copy cut short, a changed byte) is refused with a reason.
#include "recovery/recovery_record.h"

#include <gtest/gtest.h>

#include "base/errors.h"

using namespace tagloom;
using namespace tagloom::recovery;

namespace {

// Cyrillic in both text and path, an empty line and a no-break space: characters that a conversion
// or a line-based format could alter on the way.
Record sample() {
  Record r;
  r.text = u"<html>\nПривет, мир\n\n<p>\u00a0x\u0000y</p>";
  r.currentFile = "/home/user/Сайт/index.html";
  r.encoding = {encoding::Charset::Utf8, true};
  // Caret 7 stands just past the line break after <html>, inside the text, so parsing has to keep
  // it.
  r.caret = 7;
  r.savedAt = 1765800000123;
  return r;
}

TEST(RecoveryRecord, WhatIsWrittenComesBackExactly) {
  struct Case {
    const char* name;
    Record record;
  } cases[] = {
      {"a saved page in UTF-8 with a mark", sample()},
      {"a page never saved, empty", {u"", "Страница.html", {}, 0, 1}},
      {"a lone surrogate and a line break in the path",
       {std::u16string(u"a") + char16_t(0xD800) + u"b",
        "/tmp/odd\nname.htm",
        {encoding::Charset::Koi8R, false},
        3,
        2}},
      {"UTF-16 big-endian", {u"x", "/p.html", {encoding::Charset::Utf16BE, true}, 1, 3}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse(toBytes(c.record)), c.record) << c.name;
  }
}

TEST(RecoveryRecord, ACaretPastTheTextStartsAtTheBeginning) {
  Record r = sample();
  // A caret beyond the text does not make the copy damaged: parse accepts it and gives 0, not the
  // nearest valid position.
  r.caret = 1'000'000;
  EXPECT_EQ(parse(toBytes(r)).caret, 0);
}

TEST(RecoveryRecord, EveryCopyCutShortIsRefused) {
  const std::string whole = toBytes(sample());
  // The lengths run from 0, the empty copy, to one byte short of the whole, so losing just the
  // last byte must be noticed too.
  for (std::size_t length = 0; length < whole.size(); ++length)
    EXPECT_THROW(parse(std::string_view(whole).substr(0, length)), Error) << "cut at " << length;
}

TEST(RecoveryRecord, DamagedOrForeignFilesAreRefusedWithAReason) {
  const std::string whole = toBytes(sample());
  // Works on its own copy of the bytes, so each case damages a good record in one place only.
  auto changed = [&](std::size_t at, char c) {
    std::string bytes = whole;
    bytes[at] = c;
    return bytes;
  };
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"another program's file", "<html>not a copy</html>\n", "это не копия"},
      {"a byte of the text changed", changed(whole.find("\ntext ") + 12, '\x7f'), "повреждена"},
      {"something after the check", whole + "x", "повреждена"},
      {"a length that is not a number",
       [&] {
         std::string b = whole;
         // The replacement is as long as what it replaces, seven characters, so the bytes after it
         // keep their places.
         b.replace(b.find("caret 1"), 7, "caret x");
         return b;
       }(),
       "повреждена"},
  };
  for (const Case& c : cases) {
    try {
      parse(c.bytes);
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const Error& e) {
      // Only a part of the message is compared, which tells a foreign file from a damaged copy
      // without fixing the full wording.
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
          << c.name << ": " << e.what();
    }
  }
}

TEST(RecoveryRecord, TheHashIsTheStandardFnv1a) {
  // Known values, so copies stay readable from version to version.
  EXPECT_EQ(contentHash(""), 0xcbf29ce484222325ull);
  // One byte takes one round, xor with 0x61 and then the multiplication; doing these in the other
  // order gives another value.
  EXPECT_EQ(contentHash("a"), 0xaf63dc4c8601ec8cull);
}

}  // namespace
