#include "analysis/entities.h"

#include "base/cp1251.h"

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

// Replaces every occurrence in text; a text without one is left as it is, uncopied.
void replaceAll(std::string& text, const Entity& e) {
  auto next = [&](std::size_t from) {
    for (std::size_t at = text.find('&', from); at != std::string::npos;
         at = text.find('&', at + 1))
      if (startsWithNoCase(text, at, e.name)) return at;
    return std::string::npos;
  };
  std::size_t at = next(0);
  if (at == std::string::npos) return;
  std::string out;
  out.reserve(text.size());
  std::size_t copied = 0;
  for (; at != std::string::npos; at = next(copied)) {
    out.append(text, copied, at - copied);
    out += e.replacement;
    copied = at + e.name.size();
  }
  out.append(text, copied);
  text = std::move(out);
}

}  // namespace

std::string DecodeEntities(std::string_view text) {
  std::string result(text);
  for (const Entity& e : kEntities) replaceAll(result, e);
  return result;
}

}  // namespace tagloom::analysis
