/*
 * Checks the edit that renames a page's declared charset to the one it is being saved in. The
 * helper applies the edit to a copy of the text, so the table compares whole pages and shows that
 * the quotes, letter case and text around the label stay put. Cases that need no edit expect the
 * same text back.
 */
#include "base/declaration_rewrite.h"

#include <gtest/gtest.h>

#include <string>

using namespace tagloom::encoding;

namespace {

// The text after the edit, or the text unchanged when there is none.
std::u16string applied(std::u16string text, Charset charset) {
  // The position and length refer to this same text, so they hold just until the replacement is
  // made: koi8-r to utf-8 already leaves the page one character shorter.
  if (auto edit = redeclaration(text, charset)) text.replace(edit->at, edit->length, edit->label);
  return text;
}

}  // namespace

TEST(DeclarationRewrite, TheDeclarationNamesTheEncodingSavedIn) {
  struct Case {
    const char* name;
    std::u16string text;
    Charset charset;
    std::u16string expected;
  } cases[] = {
      {"meta charset", u"<html><head><meta charset=\"koi8-r\"><title>Ёж</title>", Charset::Utf8,
       u"<html><head><meta charset=\"utf-8\"><title>Ёж</title>"},
      {"http-equiv content, after Cyrillic text",
       u"<!-- Привет -->\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=KOI8-R\">",
       Charset::Windows1251,
       u"<!-- Привет -->\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
       u"charset=windows-1251\">"},
      {"XML declaration", u"<?xml version=\"1.0\" encoding='windows-1251'?>\n<html>",
       Charset::Koi8R, u"<?xml version=\"1.0\" encoding='koi8-r'?>\n<html>"},
      {"unquoted", u"<meta charset=cp1251>", Charset::Windows1252, u"<meta charset=windows-1252>"},
      {"an alias of the same charset stays", u"<meta charset=\"latin1\">", Charset::Windows1252,
       u"<meta charset=\"latin1\">"},
      {"no declaration gets none", u"<html><p>Ёж</p>", Charset::Utf8, u"<html><p>Ёж</p>"},
      {"one in a comment is not one", u"<!-- <meta charset=\"koi8-r\"> -->", Charset::Utf8,
       u"<!-- <meta charset=\"koi8-r\"> -->"},
      {"past the first 1024 characters is not one",
       std::u16string(1100, u'ж') + u"<meta charset=\"koi8-r\">", Charset::Utf8,
       std::u16string(1100, u'ж') + u"<meta charset=\"koi8-r\">"},
  };
  for (const Case& c : cases) EXPECT_EQ(applied(c.text, c.charset), c.expected) << c.name;

  // The helper drops the old label, so it is checked here on the edit itself, together with the
  // spelling of the new one.
  auto edit = redeclaration(u"<meta charset=\"koi8-r\">", Charset::Ibm866);
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit->oldLabel, u"koi8-r");
  EXPECT_EQ(edit->label, u"ibm866");
}
