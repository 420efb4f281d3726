/*
 * Builds ini files from text in memory, reads values by section and key, writes some back and
 * compares the whole resulting text byte for byte. Reading is checked for names in any letter
 * case, fallbacks, number forms and the length limit. Writing is checked for what it must leave
 * alone: comments, unknown keys, blank lines, line ends and a byte order mark. Several tests feed
 * text() to a second IniFile, because the output of one run is the input of the next.
 */
#include "settings/ini_file.h"

#include <gtest/gtest.h>

using namespace tagloom::settings;

TEST(IniFile, ReadsTheWayAHandEditedFileIsMeant) {
  IniFile file(
      "; a comment=1\r\n"
      "top=1\r\n"
      "[settings]\r\n"
      "  Font  =   \"Times New Roman\"  \r\n"
      "Hex=0xFF\r\n"
      "HEX2=$10\r\n"
      "Upper=0XfF\r\n"
      "Neg=-12\r\n"
      "Dup=1\r\n"
      "dup=2\r\n"
      "Word=yes\r\n"
      "Half=12abc\r\n"
      "Empty=\r\n"
      "Big=2147483648\r\n"
      "Wrapped=0xFFFFFFFF\r\n"
      "Bool2=2\r\n"
      "Inner=a \"b\" c\r\n"
      "[Other]\r\n"
      "Shadowed=1\r\n"
      "[SETTINGS]\r\n"
      "Later=1\r\n");
  // Of two equal keys the first counts, so DUP is 1, and Later is missed because it stands in a
  // second [SETTINGS]. Decimal 2147483648 is one past the 32-bit range and gives the fallback,
  // while the hexadecimal 0xFFFFFFFF is taken as a bit pattern and gives -1.
  struct Case {
    const char* key;
    std::int32_t integer;  // read with the fallback 7
  } integers[] = {
      {"hex", 255},   {"Hex2", 16}, {"upper", 255}, {"Neg", -12}, {"DUP", 1},
      {"Word", 7},    {"Half", 7},  {"Empty", 7},   {"Big", 7},   {"Wrapped", -1},
      {"Missing", 7}, {"Later", 7}, {"Bool2", 2},
  };
  for (const auto& c : integers)
    EXPECT_EQ(file.readInteger("Settings", c.key, 7), c.integer) << c.key;
  // The blanks around the name and the value go first, then the pair of quotes enclosing the whole
  // value.
  EXPECT_EQ(file.readString("SETTINGS", "font", "x"), "Times New Roman");
  EXPECT_EQ(file.readString("Settings", "Inner", "x"), "a \"b\" c");
  // A key with nothing after the sign exists, so its text is empty; only as an integer does it
  // give the fallback.
  EXPECT_EQ(file.readString("Settings", "Empty", "x"), "");
  EXPECT_EQ(file.readString("Settings", "Missing", "x"), "x");
  EXPECT_EQ(file.readString("Nowhere", "Font", "x"), "x");
  EXPECT_EQ(file.readString("Settings", "; a comment", "x"), "x");
  EXPECT_EQ(file.readInteger("", "top", 7), 7) << "keys before any section belong to none";
  // A bool is read as an integer, and 2 counts as true like any nonzero value would in C++.
  EXPECT_TRUE(file.readBool("Settings", "Bool2", false));
  EXPECT_FALSE(file.readBool("Settings", "Word", false)) << "not an integer: the fallback";
  EXPECT_TRUE(file.readBool("Settings", "Word", true));
}

TEST(IniFile, IntegerForms) {
  struct Case {
    const char* text;
    // No value means the text is not an integer, which is what lets readInteger choose its
    // fallback.
    std::optional<std::int32_t> value;
  } cases[] = {
      {"0", 0},
      {"+5", 5},
      {"-2147483648", INT32_MIN},
      {"2147483647", INT32_MAX},
      {"-$10", -16},
      {"0x", {}},
      {"$", {}},
      {"", {}},
      {"1 2", {}},
      {"0x123456789", {}},
      {"1.5", {}},
      {"-", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(parseInteger(c.text), c.value) << c.text;
}

TEST(IniFile, TextsAreCutAt2047Characters) {
  std::string longText;
  for (int i = 0; i < 3000; ++i) longText += "ж";  // two bytes each
  IniFile file("[S]\nK=" + longText + "\n");
  std::string read = file.readString("S", "K", "");
  // The limit counts characters, not bytes: 2047 letters of two bytes make 4094 bytes, and no
  // letter is split.
  EXPECT_EQ(read.size(), 2047u * 2);
  EXPECT_EQ(read, longText.substr(0, 2047 * 2));
}

TEST(IniFile, WritingReplacesInPlaceAndKeepsEverythingElse) {
  IniFile file(
      "; my settings\r\n"
      "[Position]\r\n"
      "  left = 5 \r\n"
      "Unknown=keep me\r\n"
      "\r\n"
      "[Settings]\r\n"
      "Font=Arial\r\n"
      "; end of settings\r\n"
      "\r\n"
      "[Mine]\r\n"
      "x=1\r\n");
  // The line keeps the spelling found in the file, left, but loses its indentation and the blanks
  // around the sign.
  file.writeInteger("POSITION", "Left", 300);
  // A new key goes after the last line of its section that is not blank, so the blank line before
  // the next section stays where it was.
  file.writeInteger("Position", "Top", 9);
  // Reading trims outer blanks, so a value that has them is written in quotes.
  file.writeString("Settings", "Font", "  padded  ");
  file.writeBool("Settings", "Syntax", true);
  // A value must fit on one line, so its line break is written as a space.
  file.writeString("New", "K", "line\nbreak");
  EXPECT_EQ(file.text(),
            "; my settings\r\n"
            "[Position]\r\n"
            "left=300\r\n"
            "Unknown=keep me\r\n"
            "Top=9\r\n"
            "\r\n"
            "[Settings]\r\n"
            "Font=\"  padded  \"\r\n"
            "; end of settings\r\n"
            "Syntax=1\r\n"
            "\r\n"
            "[Mine]\r\n"
            "x=1\r\n"
            "\r\n"
            "[New]\r\n"
            "K=line break\r\n");
  IniFile reread(file.text());
  EXPECT_EQ(reread.readString("Settings", "Font", ""), "  padded  ");
  EXPECT_EQ(reread.readInteger("Position", "left", 0), 300);
}

TEST(IniFile, AFreshFileAndAByteOrderMark) {
  IniFile fresh;
  fresh.writeInteger("A", "One", 1);
  fresh.writeInteger("B", "Two", 2);
  EXPECT_EQ(fresh.text(), "[A]\nOne=1\n\n[B]\nTwo=2\n");

  // The mark must not become part of the first section's name, yet it has to stay in front of the
  // text.
  IniFile marked("\xEF\xBB\xBF[A]\nOne=1");
  EXPECT_EQ(marked.readInteger("a", "one", 0), 1);
  marked.writeInteger("A", "One", 3);
  EXPECT_EQ(marked.text(), "\xEF\xBB\xBF[A]\nOne=3") << "a last line without an end keeps none";
  // The last line had no end, so it gets one before the new line is added.
  marked.writeInteger("A", "Two", 2);
  EXPECT_EQ(marked.text(), "\xEF\xBB\xBF[A]\nOne=3\nTwo=2\n");
}

TEST(IniFile, EveryLineEndIsKeptByteForByte) {
  // Lines end with CR LF, LF or a lone CR in any mix; untouched bytes come back as they
  // were, a rewritten line keeps its end, and a new line ends like the first one.
  struct Case {
    // In the first case A=1 ends with a lone CR, and the CR LF after it is an empty line of its
    // own.
    const char* name;
    std::string before, after;
  } cases[] = {
      {"a CR before CR LF", "[S]\r\nA=1\r\r\nB=2\r\n", "[S]\r\nA=1\r\r\nB=9\r\n"},
      {"mixed ends", "[S]\nA=1\r\nB=2\rC=3\n", "[S]\nA=1\r\nB=9\rC=3\n"},
      {"CR only", "[S]\rA=1\rB=2\r", "[S]\rA=1\rB=9\r"},
      {"added after CR only", "[S]\rA=1\r", "[S]\rA=1\rB=9\r"},
      {"added after a last line without an end", "[S]\r\nA=1", "[S]\r\nA=1\r\nB=9\r\n"},
      {"a new section", "[T]\rX=1", "[T]\rX=1\r\r[S]\rB=9\r"},
  };
  for (const auto& c : cases) {
    IniFile file(c.before);
    EXPECT_EQ(file.text(), c.before) << c.name << ": read and written back unchanged";
    file.writeInteger("S", "B", 9);
    EXPECT_EQ(file.text(), c.after) << c.name;
    // Written back again, as at every exit: nothing moves.
    IniFile again(file.text());
    // Writing the same value again must find the existing line; a missed one would add a second B
    // at every exit.
    again.writeInteger("S", "B", 9);
    EXPECT_EQ(again.text(), c.after) << c.name << ", written back twice";
    EXPECT_EQ(again.readInteger("s", "b", 0), 9) << c.name;
  }
}

TEST(IniFile, EachKindOfLineEndReadsEveryKey) {
  for (std::string end : {"\r\n", "\n", "\r"}) {
    // Two ends in a row make the blank line between the sections, and the last line has no end at
    // all.
    IniFile file("[Position]" + end + "Left=10" + end + "Top=20" + end + end + "[Settings]" + end +
                 "Font=Arial");
    EXPECT_EQ(file.readInteger("Position", "Left", 0), 10);
    EXPECT_EQ(file.readInteger("Position", "Top", 0), 20);
    EXPECT_EQ(file.readString("Settings", "Font", ""), "Arial");
  }
}
