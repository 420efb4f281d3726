// Splitting a tag's attributes and decoding entities, each against a plain implementation
// written from its description, character by character.
#include "analysis/attribute_split.h"
#include "analysis/entities.h"
#include "analysis/html_parser.h"
#include "fuzz_support.h"

namespace {

using tagloom::analysis::DecodeEntities;
using tagloom::analysis::TJvHTMLParser;

bool separates(char c) { return c == ' ' || c == '\r' || c == '\n'; }

// The tag name runs to the first blank; then separators part tokens; a token that starts
// with a quote runs to the next quote and loses both; a token with a quote inside keeps the
// quoted section and swallows the character after it; an open quote runs to the end.
std::vector<std::string> plainSplit(std::string_view text) {
  std::vector<std::string> tokens;
  std::size_t i = text.empty() || text[0] == '>' ? text.size() : text.find(' ');
  if (i == std::string_view::npos) return tokens;
  ++i;
  auto add = [&](const std::string& t) {
    if (!t.empty()) tokens.push_back(t);
  };
  while (i < text.size()) {
    if (separates(text[i])) {
      ++i;
      continue;
    }
    std::string token;
    if (text[i] == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i) token += text[i];
      add(token);
      ++i;
      continue;
    }
    for (;;) {
      if (i == text.size()) break;
      char c = text[i++];
      if (separates(c)) break;
      token += c;
      if (c != '"') continue;
      while (i < text.size() && text[i] != '"') token += text[i++];
      if (i < text.size()) {
        token += text[i++];
        if (i < text.size()) ++i;  // swallowed
      }
      break;
    }
    add(token);
  }
  return tokens;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

// Each entity in turn, left to right over the result of the one before.
std::string plainDecode(std::string text) {
  const std::pair<std::string, std::string> entities[] = {
      {"&gt;", ">"},   {"&lt;", "<"},    {"&amp;", "&"},
      {"&nbsp;", " "}, {"&quot;", "\""}, {"&copy;", "\xA9"},
  };
  for (const auto& [name, character] : entities) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
      bool here = text.size() - i >= name.size();
      for (std::size_t k = 0; here && k < name.size(); ++k) here = lower(text[i + k]) == name[k];
      if (here) {
        out += character;
        i += name.size();
      } else {
        out += text[i++];
      }
    }
    text = out;
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> split;
  TJvHTMLParser::SplitAttributes(text, split);
  FUZZ_CHECK(split == plainSplit(text));
  FUZZ_CHECK(DecodeEntities(text) == plainDecode(std::string(text)));
  return 0;
}
