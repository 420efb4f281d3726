#include "analysis/entities.h"

#include "app/cp1251.h"

namespace tagloom::analysis {
namespace {

struct Entity {
  std::string_view name;  // in small letters
  std::string_view replacement;
};

constexpr Entity kEntities[] = {
    {"&gt;", ">"},   {"&lt;", "<"},    {"&amp;", "&"},
    {"&nbsp;", " "}, {"&quot;", "\""}, {"&copy;", "\xA9"},
};

bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view lowerName) {
  if (text.size() - at < lowerName.size()) return false;
  for (std::size_t i = 0; i < lowerName.size(); ++i)
    if (cp1251::foldCase(static_cast<unsigned char>(text[at + i])) !=
        static_cast<unsigned char>(lowerName[i]))
      return false;
  return true;
}

std::string replaceAll(std::string_view text, const Entity& e) {
  std::string out;
  out.reserve(text.size());
  std::size_t copied = 0;
  for (std::size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at)) {
    if (startsWithNoCase(text, at, e.name)) {
      out.append(text, copied, at - copied);
      out += e.replacement;
      at += e.name.size();
      copied = at;
    } else {
      ++at;
    }
  }
  out.append(text, copied);
  return out;
}

}  // namespace

std::string DecodeEntities(std::string_view text) {
  std::string result(text);
  for (const Entity& e : kEntities) result = replaceAll(result, e);
  return result;
}

}  // namespace tagloom::analysis
