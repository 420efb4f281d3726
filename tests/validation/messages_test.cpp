#include "validation/messages.h"

#include <gtest/gtest.h>
#include <tidy/tidy.h>

#include <climits>
#include <string>

namespace tagloom::validation {
namespace {

// Every message the checker can report about a page has a Russian text: a key the table
// lacks would reach the user as a bare key.
TEST(ValidationMessages, EveryReportTheCheckerCanMakeHasARussianText) {
  int reports = 0;
  for (TidyIterator it = getErrorCodeList(); it;) {
    const uint code = getNextErrorCode(&it);
    if (code <= REPORT_MESSAGE_FIRST || code >= REPORT_MESSAGE_LAST) continue;
    ++reports;
    const std::string key = tidyErrorCodeAsKey(code);
    EXPECT_FALSE(messageTemplate(key).empty()) << key << ": " << tidyDefaultString(code);
  }
  // The library's list of reports, as its headers name them.
  EXPECT_EQ(reports, REPORT_MESSAGE_LAST - REPORT_MESSAGE_FIRST - 1);
}

// Each key of the table is one the checker knows, so no text is written for a key that
// never comes (a misspelt key would leave the real one without a text).
TEST(ValidationMessages, EveryKeyOfTheTableIsTheCheckers) {
  for (std::string_view key : knownKeys())
    EXPECT_NE(tidyErrorCodeFromKey(std::string(key).c_str()), UINT_MAX) << key;
  for (const auto& [key, russian] : checkerWords()) {
    const uint code = tidyErrorCodeFromKey(std::string(key).c_str());
    ASSERT_NE(code, UINT_MAX) << key;
    EXPECT_NE(tidyDefaultString(code), nullptr) << key;
  }
}

TEST(ValidationMessages, ArgumentsGoInTheirPlaces) {
  struct Case {
    const char* key;
    std::vector<std::string> arguments;
    const char* expected;
  } cases[] = {
      {"MISSING_ATTRIBUTE", {"<img>", "alt"}, "<img>: нет атрибута «alt»"},
      {"MISSING_ENDTAG_BEFORE", {"span", "</div>"}, "не хватает </span> перед </div>"},
      // The checker's order is not the sentence's.
      {"REPEATED_ATTRIBUTE",
       {"<p>", "x", "class"},
       "<p>: атрибут «class» повторён, значение «x» не учитывается"},
      // An argument the text does not use, and one that is missing.
      {"NON_MATCHING_ENDTAG", {"b", "b"}, "закрывающий тег </b> не на своём месте"},
      {"MISSING_ATTRIBUTE", {"<img>"}, "<img>: нет атрибута «»"},
      // A key no table row has still speaks Russian.
      {"NO_SUCH_KEY", {"x"}, "сообщение проверки без описания: NO_SUCH_KEY"},
  };
  for (const Case& c : cases) EXPECT_EQ(russianMessage(c.key, c.arguments), c.expected) << c.key;
}

}  // namespace
}  // namespace tagloom::validation
