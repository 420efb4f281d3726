#include "validation/validator.h"

#include <gtest/gtest.h>

#include <string>

#include "base/document_file.h"
#include "base/file_io.h"
#include "validation/messages.h"

namespace tagloom::validation {
namespace {

struct Expected {
  int line, column;
  const char* key;
  Level level = Level::Warning;
};

// The faults of tests/data/validation/faults-*.htm, at the editor's places: tabs and
// Cyrillic stand before several of them.
const Expected kFaults[] = {
    {8, 20, "NON_MATCHING_ENDTAG"},  // <b><i>…</b></i>
    {8, 40, "INSERTING_TAG"},
    {9, 2, "ESCAPED_ILLEGAL_URI"},      // after a tab
    {9, 2, "MISSING_ATTRIBUTE"},        // <img> without alt
    {10, 24, "ANCHOR_NOT_UNIQUE"},      // id used twice, after Cyrillic and a tab
    {11, 9, "MISSING_SEMICOLON"},       // &copy
    {11, 22, "MISSING_SEMICOLON"},      // &nbsp
    {12, 22, "PROPRIETARY_ATTRIBUTE"},  // foo="1"
    {14, 16, "PROPRIETARY_ELEMENT"},    // <blink>, after Cyrillic and a tab
    {16, 11, "MISSING_ENDTAG_BEFORE"},  // <span> left open in a <div>
    {17, 4, "INSERTING_TAG"},
    {17, 11, "ESCAPED_ILLEGAL_URI"},  // a space in the address
    {17, 11, "ILLEGAL_URI_CODEPOINT"},
    {18, 4, "INSERTING_TAG"},
    {18, 4, "NON_MATCHING_ENDTAG"},                   // a stray </em>
    {18, 10, "MISSING_QUOTEMARK_OPEN", Level::Note},  // color=red
    {18, 10, "REMOVED_HTML5"},                        // <font>
    {20, 1, "MISSING_ENDTAG_FOR"},                    // the table never closed
};

void expectFaults(const Problems& problems) {
  ASSERT_EQ(problems.size(), std::size(kFaults));
  for (std::size_t i = 0; i < problems.size(); ++i) {
    const Problem& p = problems[i];
    const Expected& e = kFaults[i];
    EXPECT_EQ(p.key, e.key) << "problem " << i;
    EXPECT_EQ(p.line, e.line) << e.key;
    EXPECT_EQ(p.column, e.column) << e.key;
    EXPECT_EQ(p.level, e.level) << e.key;
    // The Russian text, never the checker's English.
    EXPECT_EQ(p.message.find("lacks"), std::string::npos) << p.message;
    EXPECT_FALSE(messageTemplate(p.key).empty()) << p.key;
  }
}

std::u16string pageText(const char* name) {
  return docfile::read(std::string(TAGLOOM_TEST_DATA) + "/validation/" + name).text;
}

TEST(Validator, UtfEightPageHasItsFaultsAtTheEditorsPlaces) {
  expectFaults(validate(pageText("faults-utf8.htm")));
}

// The same page in Windows-1251: the places are the characters', not the bytes', and its
// declared charset is no problem though the checker reads the text as UTF-8.
TEST(Validator, WindowsCyrillicPageHasTheSamePlaces) {
  const std::u16string text = pageText("faults-cp1251.htm");
  ASSERT_NE(text.find(u"Привет"), std::u16string::npos);  // read as Cyrillic
  expectFaults(validate(text));
}

TEST(Validator, MessagesNameThePagesElementsAndAttributes) {
  const Problems problems = validate(pageText("faults-utf8.htm"));
  ASSERT_GE(problems.size(), 8u);
  EXPECT_EQ(problems[3].message, "<img>: нет атрибута «alt»");
  EXPECT_EQ(problems[4].message, "<p>: идентификатор «раз» уже встречался на странице");
  EXPECT_EQ(problems[5].message, "сущность «&copy» не заканчивается на «;»");
  EXPECT_EQ(problems[7].message, "<span>: нестандартный атрибут «foo»");
}

TEST(Validator, CleanPageHasNoProblems) {
  const std::u16string page =
      u"<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
      u"<title>Чисто</title>\n</head>\n<body>\n\t<p>Всё <b>верно</b>.</p>\n</body>\n</html>\n";
  EXPECT_EQ(validate(page), Problems{});
}

// Errors, not only warnings; the checker's own words in an argument come in Russian.
TEST(Validator, ErrorsAndTheCheckersWordsInRussian) {
  const Problems problems = validate(
      u"<!DOCTYPE html>\n<title>т</title>\n<p>текст <frob>x</frob></p>\n"
      u"<table>слово<tr><td>x</td></tr></table>\n");
  std::vector<std::string> texts;
  for (const Problem& p : problems)
    if (p.key == "UNKNOWN_ELEMENT" || p.key == "TAG_NOT_ALLOWED_IN")
      texts.push_back(std::string(levelName(p.level)) + ": " + p.message);
  EXPECT_EQ(texts,
            (std::vector<std::string>{"ошибка: неизвестный элемент <frob>",
                                      "предупреждение: текст не допускается внутри <table>"}));
}

// A byte-order mark the editor holds as a character: the checker passes over it, the
// editor counts it.
TEST(Validator, MarkAtTheStartIsAColumnOfTheEditors) {
  const Problems problems = validate(u"\uFEFF<img src=\"a.png\">\n");
  Problems alt;
  for (const Problem& p : problems)
    if (p.key == "MISSING_ATTRIBUTE") alt.push_back(p);
  ASSERT_EQ(alt.size(), 1u);
  EXPECT_EQ(alt[0].line, 1);
  EXPECT_EQ(alt[0].column, 2);
}

}  // namespace
}  // namespace tagloom::validation
