/*
 * Tests the page scanner from its search primitives up to whole files. Key pairs come either from
 * AddKeyPair or from groups of five text lines; ScanText finds their matches, keeps them in
 * TagInfoList and reports each through OnKeyFound and then OnKeyFoundEx, which Recorder turns into
 * a list of events. Scans by file name add line-end conversion and character set handling before
 * the same matching. Positions are 1-based throughout, with 0 for something not found, and several
 * expected values follow from arithmetic on that 0.
 */
#include "analysis/html_parser.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "base/errors.h"
#include "page_bytes.h"

using namespace tagloom;
using namespace tagloom::analysis;
using tagloom::testing::cp;

namespace {

// What one match reported through both events.
struct Event {
  std::string key;
  std::string results;
  // Initializers in the tables below give, in order, the start of the match, the position after
  // the end tag, the start of the selected text, the position after that text, and the pair's
  // 0-based index in the key list.
  TTagInfo info;
  std::vector<std::string> attributes;
};

// A scanner whose handlers write down every match; OnKeyFound and OnKeyFoundEx must come
// in pairs, plain first.
struct Recorder {
  TJvHTMLParser parser;
  std::vector<Event> events;
  std::vector<std::string> order;

  // Both handlers capture this, so a Recorder has to stay where it was constructed; a copy's
  // handlers would still write into the first object.
  Recorder() {
    parser.OnKeyFound = [this](TJvHTMLParser& sender, const std::string& key,
                               std::string_view results, std::string_view) {
      EXPECT_EQ(&sender, &parser);
      order.push_back("plain " + key);
      // The results view is copied into a string so that the event can be compared after the scan.
      // Position and attributes stay empty until the extended handler fills them in.
      events.push_back({key, std::string(results), {}, {}});
    };
    parser.OnKeyFoundEx = [this](TJvHTMLParser&, const std::string& key, std::string_view results,
                                 std::string_view, const TTagInfo& info,
                                 const AttributeList& attributes) {
      order.push_back("ex " + key);
      // Guards the back() calls below, which are undefined on an empty vector. In a lambda the
      // assertion leaves only the handler, not the test.
      ASSERT_FALSE(events.empty());
      EXPECT_EQ(events.back().results, results);
      events.back().info = info;
      events.back().attributes = attributes.strings();
    };
  }
};

// The process id keeps test runs that overlap in time from sharing files.
std::string tempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          ("tagloom-parser-" + std::to_string(::getpid()) + "-" + name))
      .string();
}

std::string writeTemp(const std::string& name, const std::string& bytes) {
  std::string path = tempPath(name);
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // page is complete before its path is returned. An existing file of that name is truncated,
  // which lets a test replace a page.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// The bytes this process has read from files so far, as the kernel counts them.
std::uint64_t bytesRead() {
  // Reading this file adds to rchar too, so the difference of two calls is slightly more than the
  // page reading between them. Tests therefore compare it with the size of a large page and not
  // with an exact number.
  std::ifstream io("/proc/self/io");
  std::string field;
  std::uint64_t value = 0;
  while (io >> field >> value)
    if (field == "rchar:") return value;
  ADD_FAILURE() << "no rchar in /proc/self/io";
  return 0;
}

}  // namespace

// Both from and the result count from 1: "a" in "abab" from 2 gives 3. A result of 0 covers no
// occurrence, an empty sub or text, and a from outside the text on either side.
TEST(FindNoCase, FindsTheFirstWholeOccurrenceAtOrAfterFrom) {
  struct Case {
    const char* name;
    std::string sub, text;
    int from, expected;
  } cases[] = {
      {"at the start", "<td", "<td>", 1, 1},
      {"Latin case ignored", "<TD", "x<td>", 1, 2},
      {"Cyrillic case ignored", cp(u"ПРИВЕТ"), cp(u"ну, привет"), 1, 5},
      {"Ё and ё", cp(u"ёж"), cp(u"ЁЖ"), 1, 1},
      {"other letters of the code page", cp(u"ЎЇІҐ"), cp(u"ўїіґ"), 1, 1},
      {"from skips earlier ones", "a", "abab", 2, 3},
      {"from on the occurrence", "b", "abab", 4, 4},
      {"no occurrence", "x", "abab", 1, 0},
      {"only whole occurrences count", "abc", "xxab", 1, 0},
      {"empty sub", "", "abc", 1, 0},
      {"empty text", "a", "", 1, 0},
      {"from below 1", "a", "abc", 0, 0},
      {"from past the end", "a", "abc", 4, 0},
      {"non-letters compare as they are", "\xA9", "\xA9", 1, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TJvHTMLParser::FindNoCase(c.sub, c.text, c.from), c.expected) << c.name;
}

// Nothing is collected before the first blank, so "<A\r\nb c" gives only "c": the line break does
// not end the tag name. In <A a="1""b" the value ends at its closing quote, the character after it
// is dropped, and b" starts the next string, whose unclosed quote runs to the end.
TEST(SplitAttributes, SplitsTheAttributeStringsOfAStartTag) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> expected;
  } cases[] = {
      {"quoted values",
       cp(u"<INPUT TYPE=\"button\" VALUE=\"Кнопка\" ONCLICK=\" \""),
       {"TYPE=\"button\"", cp(u"VALUE=\"Кнопка\""), "ONCLICK=\" \""}},
      {"plain values",
       "<TEXTAREA NAME=\"TEXT1\" COLS=60% ROWS=5 WRAP=VIRTUAL",
       {"NAME=\"TEXT1\"", "COLS=60%", "ROWS=5", "WRAP=VIRTUAL"}},
      {"blanks inside quotes do not split",
       cp(u"<IMG SRC=\"{Введите здесь путь к рисунку}\""),
       {cp(u"SRC=\"{Введите здесь путь к рисунку}\"")}},
      {"no blank after the tag name", "<TD", {}},
      {"empty text", "", {}},
      {"first character >", "> a b", {}},
      {"a quoted token loses its quotes; the next begins right after", "<A \"x y\"z", {"x y", "z"}},
      {"a letter right after a value's closing quote is lost",
       "<A a=\"1\"b c=2",
       {"a=\"1\"", "c=2"}},
      {"the character after a value's closing quote is dropped",
       "<A a=\"1\"\"b\"",
       {"a=\"1\"", "b\""}},
      {"an unclosed quote takes the rest", "<A t=\"x y z", {"t=\"x y z"}},
      {"an unclosed quoted token takes the rest", "<A \"x y", {"x y"}},
      {"empty quotes give nothing", "<A \"\" b", {"b"}},
      {"line break after the name and no blank", "<TR\r\nALIGN=left", {}},
      {"runs of blanks, CRs and LFs separate", "<A  a=1 \r\n\r\n  b=2\r\n", {"a=1", "b=2"}},
      {"quoted sections may hold line breaks", "<A t=\"1\r\n2\"", {"t=\"1\r\n2\""}},
      {"tabs are ordinary characters", "<A a=1\tb=2", {"a=1\tb=2"}},
      {"a tab does not end the tag name", "<A\tb=1", {}},
      {"the first blank may follow a line break", "<A\r\nb c", {"c"}},
  };
  for (const auto& c : cases) {
    // The list starts non-empty to show that SplitAttributes replaces its contents, also in the
    // cases that yield no attributes.
    std::vector<std::string> list = {"left over"};
    TJvHTMLParser::SplitAttributes(c.text, list);
    EXPECT_EQ(list, c.expected) << c.name;
  }
}

// A start tag of more than two characters that ends in ">" is open-ended: "<TD>" is searched as
// "<TD", and the selected text begins after the next ">". That is why "<TH>" also matches
// "<thead>". The tags ">" and "a>" are too short for this and are searched as they stand.
TEST(ScanText, SelectsTheTextOfEachMode) {
  struct Case {
    const char* name;
    std::string start, end;
    int mode;
    std::string text;
    // A missing end tag counts as position 0, and its length is still added: "<b>x" with "</b>"
    // gives 0 + 4 = 4 as the second number. A missing ">" works alike: in "ab<td x" the text
    // starts at 0 + 1 = 1 and runs up to the "x" at 7, selecting "ab<td ".
    std::vector<TTagInfo> infos;
    // The selection is empty whenever its end does not lie after its start. For ">" to ">" in
    // "a>b" the end tag is found on the start tag itself, so the text would run from 3 to 2.
    std::vector<std::string> results;
  } cases[] = {
      {"mode 0, open-ended cell", "<TD>", "</TD>", 0, "<TD> </TD>", {{1, 11, 5, 6, 0}}, {" "}},
      {"mode 0, open-ended with attributes",
       "<TD>",
       "</TD>",
       0,
       "x<td a=1>Yy</td>",
       {{2, 17, 10, 12, 0}},
       {"Yy"}},
      {"mode 0, end tag not found", "<b>", "</b>", 0, "<b>x", {{1, 4, 4, 0, 0}}, {""}},
      {"mode 0, open-ended with no > after it",
       "<TD>",
       "X",
       0,
       "ab<td x",
       {{3, 8, 1, 7, 0}},
       {"ab<td "}},
      {"mode 0, end tag searched from the start tag", ">", ">", 0, "a>b", {{2, 3, 3, 2, 0}}, {""}},
      {"> to <",
       ">",
       "<",
       0,
       "<b>HTML Editor</b>\r\n",
       {{3, 16, 4, 15, 0}, {18, 1, 19, 0, 0}},
       {"HTML Editor", ""}},
      {"two-character tag ending in > is searched whole",
       "a>",
       "<",
       0,
       "a b a> a>x<",
       {{5, 12, 7, 11, 0}, {8, 12, 10, 11, 0}},
       {" a>x", "x"}},
      {"mode 1: everything before", "<b>", "</b>", 1, "xy<b>z</b>", {{3, 11, 1, 3, 0}}, {"xy"}},
      {"mode 2: everything after", "<TD>", "</TD>", 2, "<td c>ab", {{1, 5, 7, 9, 0}}, {"ab"}},
      {"mode 3: the rest of the line, CR kept",
       "<p",
       "",
       3,
       "a<p>x\r\nb",
       {{2, 0, 2, 7, 0}},
       {"<p>x\r"}},
      {"mode 3 on a last line without line feed", "<p", "", 3, "a\n<p>x", {{3, 0, 3, 0, 0}}, {""}},
      {"mode outside 0 to 3 selects nothing", "<p", "", 7, "<p>x", {{1, 0, 0, 0, 0}}, {""}},
      {"letters keep their case in Results",
       "<TH>",
       "</TH>",
       0,
       cp(u"<thead>Заголовок</TH>"),
       {{1, 22, 8, 17, 0}},
       {cp(u"Заголовок")}},
      {"nested cells each find the first end tag",
       "<TD>",
       "</TD>",
       0,
       "<td>a<td>b</td>c</td>",
       {{1, 16, 5, 11, 0}, {6, 16, 10, 11, 0}},
       {"a<td>b", "b"}},
      {"empty start tag finds nothing", "", "x", 0, "abc", {}, {}},
      {"empty text", "<TD>", "</TD>", 0, "", {}, {}},
  };
  for (const auto& c : cases) {
    Recorder r;
    r.parser.AddKeyPair("K", c.start, c.end, c.mode);
    r.parser.ScanText(c.text);
    EXPECT_EQ(r.parser.TagInfoList(), c.infos) << c.name;
    std::vector<std::string> results;
    for (const auto& e : r.events) results.push_back(e.results);
    EXPECT_EQ(results, c.results) << c.name;
  }
}

TEST(ScanText, ReportsPlainThenExtendedForEachMatchInOrderOfPosition) {
  Recorder r;
  r.parser.AddKeyPair("TD", "<TD>", "</TD>", 0);
  r.parser.AddKeyPair("TR", "<TR>", "</TR>", 0);
  r.parser.AddKeyPair("TD", "<td", "x", 0);  // a second form under the same keyword
  // The row starts at 1 and the cell at 5, so TR is reported first although its pair was added
  // second. No "x" occurs in the text, but the third pair is still reported, with empty results.
  r.parser.ScanText("<tr><td class=\"a b\" id=1>1</td></tr>");

  EXPECT_EQ(r.order, (std::vector<std::string>{"plain TR", "ex TR", "plain TD", "ex TD", "plain TD",
                                               "ex TD"}));
  ASSERT_EQ(r.events.size(), 3u);
  EXPECT_EQ(r.events[0].info.keyIndex, 1);
  EXPECT_EQ(r.events[0].attributes, std::vector<std::string>{});
  // Two pairs at one position come in key-list order.
  EXPECT_EQ(r.events[1].info.keyIndex, 0);
  // Attributes are split from the text between the start of the tag and the selected text. The
  // blank inside the quotes of class does not split it.
  EXPECT_EQ(r.events[1].attributes, (std::vector<std::string>{"class=\"a b\"", "id=1"}));
  EXPECT_EQ(r.events[1].results, "1");
  EXPECT_EQ(r.events[2].info.keyIndex, 2);
  EXPECT_EQ(r.events[2].attributes, std::vector<std::string>{}) << "not open-ended";
}

TEST(ScanText, AttributesOfAnOpenEndedPairEndBeforeTheSelectedText) {
  Recorder noCloser;
  noCloser.parser.AddKeyPair("TD", "<TD>", "X", 0);
  // Without a ">" the selected text starts at 1, before the tag at 3, so there is no stretch
  // between them to split and c=1 is not reported.
  noCloser.parser.ScanText("ab<td c=1 x");
  ASSERT_EQ(noCloser.events.size(), 1u);
  EXPECT_EQ(noCloser.events[0].attributes, std::vector<std::string>{}) << "no > after the tag";

  // The attribute text ends just before the selected text; where the selected text does
  // not follow the tag, there is none.
  for (int mode : {1, 3}) {
    // Both modes select from position 1 here, mode 1 as the start of the page and mode 3 as the
    // start of the tag, so no attribute text lies before the selection.
    Recorder r;
    r.parser.AddKeyPair("TD", "<TD>", "</TD>", mode);
    r.parser.ScanText("<td a=1>x</td>\n");
    ASSERT_EQ(r.events.size(), 1u) << mode;
    EXPECT_EQ(r.events[0].attributes, std::vector<std::string>{}) << mode;
  }
  Recorder r;
  r.parser.AddKeyPair("TD", "<TD>", "</TD>", 2);
  // Mode 2 selects from 9, right after the ">", which leaves "<td a=1" as the text to split.
  r.parser.ScanText("<td a=1>x</td>\n");
  EXPECT_EQ(r.events.at(0).attributes, std::vector<std::string>{"a=1"});
}

TEST(ScanText, AHandlerErrorEndsTheScan) {
  TJvHTMLParser parser;
  parser.AddKeyPair("B", "<b>", "</b>", 0);
  int calls = 0;
  parser.OnKeyFound = [&](TJvHTMLParser&, const std::string&, std::string_view, std::string_view) {
    // The exception leaves through ScanText to its caller, and the third match is not reported.
    if (++calls == 2) throw Error("stop");
  };
  EXPECT_THROW(parser.ScanText("<b>1</b><b>2</b><b>3</b>"), Error);
  EXPECT_EQ(calls, 2);
  // The scanner is usable again afterwards.
  calls = -10;
  // Counting from -10 keeps the handler away from its throw at 2, so one match ends at -9. The
  // scan also shows that the failed one no longer counts as running, as a scan within a scan is
  // refused.
  parser.ScanText("<b>1</b>");
  EXPECT_EQ(calls, -9);
}

TEST(ScanText, AHandlerCannotStartAnotherScan) {
  TJvHTMLParser parser;
  parser.AddKeyPair("B", "<b>", "</b>", 0);
  // The inner text matches the same pair, so without the refusal the handler would call itself
  // without end.
  parser.OnKeyFound = [](TJvHTMLParser& sender, const std::string&, std::string_view,
                         std::string_view) { sender.ScanText("<b>again</b>"); };
  EXPECT_THROW(parser.ScanText("<b>1</b>"), std::logic_error);
}

TEST(ScanText, NoKeyPairsReportsNothing) {
  Recorder r;
  r.parser.ScanText("<td>x</td>");
  EXPECT_TRUE(r.events.empty());
  EXPECT_TRUE(r.parser.TagInfoList().empty());
}

TEST(ScanText, EachScanReplacesTheMatchList) {
  TJvHTMLParser parser;
  parser.AddKeyPair("B", "<b>", "</b>", 0);
  parser.ScanText("<b>1</b><b>2</b>");
  EXPECT_EQ(parser.TagInfoList().size(), 2u);
  parser.ScanText("<i>");
  EXPECT_TRUE(parser.TagInfoList().empty());
}

TEST(Parser, BuildsTheKeyListFromGroupsOfFiveLines) {
  TJvHTMLParser parser;
  // Each group holds keyword, start tag, end tag, spare number and mode. The numbers may carry a
  // sign, and a keyword may occur in more than one group.
  parser.setParser({"TD", "<TD>", "</TD>", "7", "0", "TD", "<TH>", "</TH>", "-1", "+2"});
  ASSERT_EQ(parser.keyList().size(), 2u);
  EXPECT_EQ(parser.keyList()[0].keyword, "TD");
  EXPECT_EQ(parser.keyList()[0].pair.startTag, "<TD>");
  EXPECT_EQ(parser.keyList()[0].pair.endTag, "</TD>");
  EXPECT_EQ(parser.keyList()[0].pair.spare, 7);
  EXPECT_EQ(parser.keyList()[1].pair.spare, -1);
  EXPECT_EQ(parser.keyList()[1].pair.mode, 2);
  // Setting the scanner's own list rebuilds from it.
  parser.AddKeyPair("X", "x", "y", 0);
  // The pair X went into the key list only, not into the lines, so rebuilding from the ten lines
  // drops it and two of the three pairs remain.
  parser.setParser(parser.Parser());
  EXPECT_EQ(parser.keyList().size(), 2u);
  EXPECT_EQ(parser.Parser().size(), 10u);
}

// A pair joins the key list before its fields are read, and they are filled in order, so a failure
// leaves it with what was read up to then. With seven lines the second group has its keyword at
// index 5 and start tag at 6, and asking for index 7 fails; the pair keeps "c" and defaults for
// the rest.
TEST(Parser, ErrorsKeepThePairsReadBeforeAndTheFailingOne) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::string message;
    std::size_t pairs;
    TJvParserInfo last;
  } cases[] = {
      {"short last group",
       {"A", "a", "b", "1", "0", "B", "c"},
       "List index out of bounds (7)",
       2,
       {"c", "", 0, 0}},
      {"spare not a number",
       {"A", "a", "b", "x1", "0"},
       "'x1' is not a valid integer value",
       1,
       {"a", "b", 0, 0}},
      {"mode not a number",
       {"A", "a", "b", "5", "1.5"},
       "'1.5' is not a valid integer value",
       1,
       {"a", "b", 5, 0}},
      {"empty number",
       {"A", "a", "b", "", "0"},
       "'' is not a valid integer value",
       1,
       {"a", "b", 0, 0}},
      {"out of 32-bit range",
       {"A", "a", "b", "2147483648", "0"},
       "'2147483648' is not a valid integer value",
       1,
       {"a", "b", 0, 0}},
  };
  for (const auto& c : cases) {
    TJvHTMLParser parser;
    try {
      parser.setParser(c.lines);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.name;
    }
    // The lines are stored in full even when building the pairs from them fails.
    EXPECT_EQ(parser.Parser(), c.lines) << c.name;
    ASSERT_EQ(parser.keyList().size(), c.pairs) << c.name;
    const TJvParserInfo& last = parser.keyList().back().pair;
    EXPECT_EQ(last.startTag, c.last.startTag) << c.name;
    EXPECT_EQ(last.endTag, c.last.endTag) << c.name;
    EXPECT_EQ(last.spare, c.last.spare) << c.name;
    EXPECT_EQ(last.mode, c.last.mode) << c.name;
  }
}

TEST(Parser, AScanBuildsAnEmptyKeyListFromTheLines) {
  Recorder r;
  r.parser.Parser() = {"B", "<b>", "</b>", "0", "0"};  // the scanner's own list, edited
  EXPECT_TRUE(r.parser.keyList().empty());
  // Editing the lines does not touch the key list; the scan fills it from them because it finds it
  // empty.
  r.parser.ScanText("<b>x</b>");
  ASSERT_EQ(r.events.size(), 1u);
  EXPECT_EQ(r.events[0].key, "B");
  EXPECT_EQ(r.parser.keyList().size(), 1u);
}

TEST(Parser, AddKeyPairLeavesTheLinesAndClearKeyPairsEmptiesBoth) {
  TJvHTMLParser parser;
  parser.setParser({"B", "<b>", "</b>", "3", "0"});
  parser.AddKeyPair("I", "<i>", "</i>", 2);
  EXPECT_EQ(parser.Parser().size(), 5u);
  ASSERT_EQ(parser.keyList().size(), 2u);
  EXPECT_EQ(parser.keyList()[1].keyword, "I");
  EXPECT_EQ(parser.keyList()[1].pair.spare, 0);
  EXPECT_EQ(parser.keyList()[1].pair.mode, 2);
  // Emptying the key list alone would not be enough, since the next scan would build it again from
  // the lines.
  parser.ClearKeyPairs();
  EXPECT_TRUE(parser.Parser().empty());
  EXPECT_TRUE(parser.keyList().empty());
}

TEST(JoinFileLines, EndsEveryLineWithCrLf) {
  // The NUL case passes its length, 6, because a plain literal would stop at the NUL. The "b"
  // before it still ends as a line of its own, and what follows the NUL is dropped.
  struct Case {
    const char* name;
    std::string bytes, text;
  } cases[] = {
      {"CR LF", "a\r\nb\r\n", "a\r\nb\r\n"},
      {"LF", "a\nb", "a\r\nb\r\n"},
      {"CR", "a\rb\r", "a\r\nb\r\n"},
      {"LF CR is two breaks", "a\n\rb", "a\r\n\r\nb\r\n"},
      {"empty lines kept", "\r\n\r\n", "\r\n\r\n"},
      {"NUL ends the content", std::string("a\nb\0c\n", 6), "a\r\nb\r\n"},
      {"empty file", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(joinFileLines(c.bytes), c.text) << c.name;
}

TEST(JoinFileLines, AgreesWithAByteByByteReadingOnRandomFiles) {
  // A plain model of the rules to compare with: CR, LF or CR LF ends a line, NUL ends the content,
  // and a last line without a break gets one.
  auto byteByByte = [](const std::string& bytes) {
    std::string text, line;
    std::size_t i = 0;
    for (; i < bytes.size() && bytes[i] != '\0'; ++i) {
      if (bytes[i] == '\r' || bytes[i] == '\n') {
        text += line + "\r\n";
        line.clear();
        // Skips the LF of a CR LF pair, which would otherwise add an empty line.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      } else {
        line += bytes[i];
      }
    }
    if (!line.empty()) text += line + "\r\n";
    return text;
  };
  std::mt19937 random(7);
  // CR and LF are listed twice to come up more often. NUL stands last so that odd rounds, which
  // draw from the first six entries, never contain it, while even rounds can.
  const char pieces[] = {'a', 'b', '\r', '\n', '\r', '\n', '\0'};
  for (int round = 0; round < 5000; ++round) {
    std::string bytes;
    for (int i = random() % 24; i > 0; --i) {
      // Mostly CR LF pairs, so that both ways through the reading are taken.
      if (random() % 3 == 0)
        bytes += "\r\n";
      else
        bytes += pieces[random() % (round % 2 ? 6 : 7)];
    }
    ASSERT_EQ(joinFileLines(bytes), byteByByte(bytes)) << ::testing::PrintToString(bytes);
  }
}

TEST(FileName, ANewNameIsScannedAtOnceAndTheSameNameIsNot) {
  std::string page = writeTemp("page.htm", "<b>1</b>\n<b>2</b>");
  Recorder r;
  r.parser.AddKeyPair("B", "<b>", "</b>", 0);
  r.parser.setFileName(page);
  EXPECT_EQ(r.parser.FileName(), page);
  ASSERT_EQ(r.events.size(), 2u);
  EXPECT_EQ(r.events[1].results, "2");
  // The first element takes positions 1 to 8 and the CR LF takes 9 and 10, so the second starts at
  // 11; with the bare LF it would be 10.
  EXPECT_EQ(r.events[1].info.startPos, 11) << "the file's LF became CR LF";

  r.parser.setFileName(page);
  EXPECT_EQ(r.events.size(), 2u) << "the same name does not scan";

  r.parser.ScanFile();
  EXPECT_EQ(r.events.size(), 4u);
  std::filesystem::remove(page);
}

TEST(FileName, ScansUnderASharedReadReadTheFileOnceUntilItChanges) {
  // A Cyrillic letter in Windows-1251 first: the page is not UTF-8.
  const std::string filler = "\xE0" + std::string(256 * 1024, 'x');
  std::string page = writeTemp("shared.htm", "<b>1</b>" + filler);
  Recorder r;
  r.parser.AddKeyPair("B", "<b>", "</b>", 0);
  {
    TJvHTMLParser::SharedRead oneRead(r.parser);
    r.parser.setFileName(page);
    // Taken after setFileName, which has already scanned and read the page once, so only reading
    // done by the later scans is counted.
    std::uint64_t before = bytesRead();
    r.parser.ScanFile();
    { TJvHTMLParser::SharedRead inner(r.parser); }  // an inner one ending keeps the reading
    r.parser.ScanFile();
    EXPECT_LT(bytesRead() - before, filler.size()) << "the page was read again";
    ASSERT_EQ(r.events.size(), 3u);
    EXPECT_EQ(r.events[2].results, "1");

    // The page is replaced under the same name while the shared reading is still held.
    writeTemp("shared.htm", "<b>22</b>" + filler);
    r.parser.ScanFile();
    ASSERT_EQ(r.events.size(), 4u);
    EXPECT_EQ(r.events[3].results, "22") << "a change between scans must be read";

    // The byte E0 opens a three-byte sequence in UTF-8 and cannot be followed by "x", so decoding
    // fails. Without the failure the scan would have used the reading made for the other charset.
    r.parser.setCharset(encoding::Charset::Utf8);
    EXPECT_THROW(r.parser.ScanFile(), Error) << "another charset is another reading";
  }
  r.parser.setCharset(std::nullopt);
  std::uint64_t before = bytesRead();
  r.parser.ScanFile();
  EXPECT_GE(bytesRead() - before, filler.size()) << "the reading outlived its SharedRead";
  // Four events came before the charset change, the failed scan added none, and this last one adds
  // the fifth.
  EXPECT_EQ(r.events.size(), 5u);
  std::filesystem::remove(page);
}

TEST(FileName, AMissingFileIsNoError) {
  Recorder r;
  r.parser.AddKeyPair("B", "<b>", "</b>", 0);
  r.parser.setFileName(tempPath("none.htm"));
  r.parser.ScanFile();
  // A folder is passed over in silence like a missing file, whereas analyzeCommand refuses both
  // with a message.
  r.parser.setFileName(std::filesystem::temp_directory_path().string());  // a folder
  EXPECT_TRUE(r.events.empty());
}

TEST(FileName, AFileThatCannotBeReadFailsBeforeAnyEvent) {
  // A regular file that cannot be read, whoever runs the test.
  std::string link = tempPath("unreadable.htm");
  // Creating a link fails if the name is taken, so one left by an interrupted run is removed
  // first. This removes the link itself, not what it points to.
  std::filesystem::remove(link);
  std::filesystem::create_symlink("/proc/self/mem", link);
  Recorder r;
  r.parser.AddKeyPair("B", "<b>", "</b>", 0);
  try {
    r.parser.setFileName(link);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Cannot open file \"" + link + "\".", 0), 0u) << e.what();
  }
  // The name is stored before the file is read, so it stays set after the failure.
  EXPECT_EQ(r.parser.FileName(), link);
  EXPECT_TRUE(r.events.empty());
  std::filesystem::remove(link);
}
