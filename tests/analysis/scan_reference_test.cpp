// The scanner against a plain transcription of its algorithm: every search from the
// start, every attribute text split afresh. The scanner's forward-only searches and shared
// attribute splitting must give the same matches, Results and attribute strings on pages
// built to make tags overlap, nest and stay open.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "analysis/html_parser.h"
#include "page_bytes.h"

using namespace tagloom::analysis;
using tagloom::testing::cp;

namespace {

struct Pair {
  std::string keyword, start, end;
  int mode;
};

struct Reported {
  std::string key, results;
  TTagInfo info;
  std::vector<std::string> attributes;
  bool operator==(const Reported&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Reported& r) {
  return os << r.key << " @" << r.info.startPos << " end " << r.info.endPos << " text ["
            << r.info.textStart << "," << r.info.textEnd << ") \"" << r.results << "\" attrs "
            << r.attributes.size();
}

std::vector<Reported> referenceScan(const std::vector<Pair>& pairs, const std::string& text) {
  using P = TJvHTMLParser;
  std::vector<TTagInfo> list;
  const int n = static_cast<int>(text.size());
  for (int i = 0; i < static_cast<int>(pairs.size()); ++i) {
    const Pair& p = pairs[i];
    bool open = p.start.size() > 2 && p.start.back() == '>';
    std::string search = open ? p.start.substr(0, p.start.size() - 1) : p.start;
    for (int pos = 1; (pos = P::FindNoCase(search, text, pos)) != 0;
         pos += static_cast<int>(p.start.size())) {
      int endTag = P::FindNoCase(p.end, text, pos);
      int after = open ? P::FindNoCase(">", text, pos) + 1 : pos + static_cast<int>(p.start.size());
      TTagInfo m{pos, endTag + static_cast<int>(p.end.size()), 0, 0, i};
      if (p.mode == 0) m.textStart = after, m.textEnd = endTag;
      if (p.mode == 1) m.textStart = 1, m.textEnd = pos;
      if (p.mode == 2) m.textStart = after, m.textEnd = n + 1;
      if (p.mode == 3) m.textStart = pos, m.textEnd = P::FindNoCase("\n", text, pos);
      list.push_back(m);
    }
  }
  std::stable_sort(list.begin(), list.end(),
                   [](const TTagInfo& a, const TTagInfo& b) { return a.startPos < b.startPos; });
  std::vector<Reported> out;
  for (const TTagInfo& m : list) {
    Reported r{pairs[m.keyIndex].keyword, "", m, {}};
    if (m.textEnd > m.textStart && m.textStart - 1 < n)
      r.results = text.substr(m.textStart - 1, std::min(m.textEnd - 1, n) - (m.textStart - 1));
    const std::string& start = pairs[m.keyIndex].start;
    bool open = start.size() > 2 && start.back() == '>';
    std::string attributeText;
    if (open && m.textStart - 1 > m.startPos)
      attributeText = text.substr(m.startPos - 1, m.textStart - 1 - m.startPos);
    P::SplitAttributes(attributeText, r.attributes);
    out.push_back(r);
  }
  return out;
}

std::vector<Reported> scan(const std::vector<Pair>& pairs, const std::string& text) {
  TJvHTMLParser parser;
  for (const Pair& p : pairs) parser.AddKeyPair(p.keyword, p.start, p.end, p.mode);
  std::vector<Reported> out;
  parser.OnKeyFoundEx = [&](TJvHTMLParser&, const std::string& key, std::string_view results,
                            std::string_view, const TTagInfo& info,
                            const AttributeList& attributes) {
    out.push_back({key, std::string(results), info, attributes.strings()});
  };
  parser.ScanText(text);
  return out;
}

// Pages made of pieces that open, close and quote tags in every order.
std::string randomPage(std::mt19937& random) {
  static const std::vector<std::string> pieces = {"<td",
                                                  "<TD>",
                                                  "</td>",
                                                  "</TD>",
                                                  ">",
                                                  "<",
                                                  " ",
                                                  " ",
                                                  "\"",
                                                  "\"",
                                                  "=",
                                                  "x",
                                                  "a=\"",
                                                  "\r\n",
                                                  "\n",
                                                  "\r",
                                                  "<tr",
                                                  "<TR>",
                                                  "</tr>",
                                                  "<th",
                                                  "\t",
                                                  cp(u"Ж"),
                                                  cp(u"ж"),
                                                  "a>",
                                                  "href=http://",
                                                  "href=\"http://",
                                                  "\">",
                                                  "<TD  ",
                                                  " \"\" "};
  std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 60);
  std::string page;
  for (int i = length(random); i > 0; --i) page += pieces[piece(random)];
  return page;
}

}  // namespace

TEST(ScanReference, TheScannerAgreesWithThePlainAlgorithmOnRandomPages) {
  const std::vector<std::vector<Pair>> keySets = {
      {{"TD", "<TD>", "</TD>", 0}, {"TH", "<TH>", "</TH>", 0}, {"TR", "<TR>", "</TR>", 0}},
      {{"T", ">", "<", 0}},
      {{"TAG", "<", ">", 0}},
      {{"URL", "href=http://", ">", 0}, {"URL", "href=\"http://", "\">", 0}},
      {{"A", "<td>", "x", 1}, {"B", "<TD>", "", 2}, {"C", "<td", "\n", 3}, {"D", "a>", "<", 0}},
      {{cp(u"Ж"), cp(u"ж>"), cp(u"Ж"), 0}, {"E", "<tr>", ">", 5}},
  };
  std::mt19937 random(20240601);
  int compared = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string page = randomPage(random);
    for (const auto& keys : keySets) {
      auto expected = referenceScan(keys, page);
      auto actual = scan(keys, page);
      ASSERT_EQ(actual, expected) << "page: " << page;
      compared += static_cast<int>(expected.size());
    }
  }
  EXPECT_GT(compared, 10000) << "the pages should give plenty of matches";
}

TEST(ScanReference, TagsThatShareTheirClosingBracketShareTheSplitting) {
  // Start tags that are never closed all run to the same ">": each sees the attribute
  // strings that follow it, including the unclosed tags after it.
  std::string page;
  for (int i = 0; i < 50; ++i)
    page += i % 3 == 0 ? "<td a=\"1 2\" " : i % 3 == 1 ? "<TD \"q\"" : "<td b=x\r\n";
  page += ">";
  std::vector<Pair> keys = {{"TD", "<TD>", "</TD>", 0}};
  auto expected = referenceScan(keys, page);
  ASSERT_EQ(expected.size(), 50u);
  EXPECT_GT(expected.front().attributes.size(), 60u);
  EXPECT_EQ(scan(keys, page), expected);
}
