// A plain transcription of the key-pair scanner's algorithm: every search from the start,
// every attribute text split afresh. The scanner's forward-only searches and shared
// attribute splitting must give the same matches, Results and attribute strings; the
// reference test and the scanner's fuzz target compare the two.
#pragma once

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/html_parser.h"

namespace tagloom::testing {

using analysis::AttributeList;
using analysis::TJvHTMLParser;
using analysis::TTagInfo;

// `mode` chooses which part of the text becomes the Results: 0 between start and end, 1 all before
// the match, 2 all after the start, 3 from the match to the line's end.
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

// gtest prints this on a mismatch. Attributes appear as a count only, so two reports that differ
// just in an attribute's text print alike.
inline std::ostream& operator<<(std::ostream& os, const Reported& r) {
  return os << r.key << " @" << r.info.startPos << " end " << r.info.endPos << " text ["
            << r.info.textStart << "," << r.info.textEnd << ") \"" << r.results << "\" attrs "
            << r.attributes.size();
}

// Positions are 1-based and 0 means not found. With mode 0 and the pair "<td>", "</td>", the text
// "<td a=1>x</td>" gives a match at 1, text from 9 to 10, so "x", and an end at 15.
inline std::vector<Reported> referenceScan(const std::vector<Pair>& pairs,
                                           const std::string& text) {
  using P = TJvHTMLParser;
  std::vector<TTagInfo> list;
  const int n = static_cast<int>(text.size());
  for (int i = 0; i < static_cast<int>(pairs.size()); ++i) {
    const Pair& p = pairs[i];
    // Without its '>' the start also matches tags that carry attributes: "<td>" is searched as
    // "<td". The step to the next search still uses the full length, 4.
    bool open = p.start.size() > 2 && p.start.back() == '>';
    std::string search = open ? p.start.substr(0, p.start.size() - 1) : p.start;
    for (int pos = 1; (pos = P::FindNoCase(search, text, pos)) != 0;
         pos += static_cast<int>(p.start.size())) {
      // A missing end gives 0, so in mode 0 the text is empty and endPos is just the length of the
      // end string.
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
  // The list is grouped by pair; a stable sort keeps matches at the same position in the order the
  // pairs were given.
  std::stable_sort(list.begin(), list.end(),
                   [](const TTagInfo& a, const TTagInfo& b) { return a.startPos < b.startPos; });
  std::vector<Reported> out;
  for (const TTagInfo& m : list) {
    Reported r{pairs[m.keyIndex].keyword, "", m, {}};
    // The start is checked first because substr throws when it lies beyond the text.
    if (m.textEnd > m.textStart && m.textStart - 1 < n)
      r.results = text.substr(m.textStart - 1, std::min(m.textEnd - 1, n) - (m.textStart - 1));
    const std::string& start = pairs[m.keyIndex].start;
    bool open = start.size() > 2 && start.back() == '>';
    std::string attributeText;
    // Modes 1 and 3 set textStart no later than the match, so only modes 0 and 2 can yield
    // attributes.
    if (open && m.textStart - 1 > m.startPos)
      attributeText = text.substr(m.startPos - 1, m.textStart - 1 - m.startPos);
    P::SplitAttributes(attributeText, r.attributes);
    out.push_back(r);
  }
  return out;
}

inline std::vector<Reported> scan(const std::vector<Pair>& pairs, const std::string& text) {
  TJvHTMLParser parser;
  for (const Pair& p : pairs) parser.AddKeyPair(p.keyword, p.start, p.end, p.mode);
  std::vector<Reported> out;
  // The handler must be set before ScanText. It copies the views into strings, so the list does
  // not depend on them after the call.
  parser.OnKeyFoundEx = [&](TJvHTMLParser&, const std::string& key, std::string_view results,
                            std::string_view, const TTagInfo& info,
                            const AttributeList& attributes) {
    out.push_back({key, std::string(results), info, attributes.strings()});
  };
  parser.ScanText(text);
  return out;
}

}  // namespace tagloom::testing
