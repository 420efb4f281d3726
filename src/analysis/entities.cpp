#include "analysis/entities.h"

#include <cstring>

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

// Every replacement is shorter than its name, so that the text only shrinks and can be
// rewritten in place.
constexpr bool shrinks() {
  for (const Entity& e : kEntities)
    if (e.replacement.size() >= e.name.size()) return false;
  return true;
}
static_assert(shrinks());

// Replaces every occurrence in place: text[0, written) is done, and the search goes on
// from `read` onwards, which the writing has not reached.
void replaceAll(std::string& text, const Entity& e) {
  auto next = [&](std::size_t from) {
    for (std::size_t at = text.find('&', from); at != std::string::npos;
         at = text.find('&', at + 1))
      if (startsWithNoCase(text, at, e.name)) return at;
    return std::string::npos;
  };
  std::size_t at = next(0);
  if (at == std::string::npos) return;
  std::size_t written = at, read = at;
  // Moves text[from, from + n) down to the end of what is done.
  auto keep = [&](const char* from, std::size_t n) {
    std::memmove(text.data() + written, from, n);
    written += n;
  };
  for (; at != std::string::npos; at = next(read)) {
    keep(text.data() + read, at - read);
    keep(e.replacement.data(), e.replacement.size());
    read = at + e.name.size();
  }
  keep(text.data() + read, text.size() - read);
  text.resize(written);
}

}  // namespace

void decodeEntitiesInPlace(std::string& text) {
  for (const Entity& e : kEntities) replaceAll(text, e);
}

std::string DecodeEntities(std::string_view text) {
  std::string result(text);
  decodeEntitiesInPlace(result);
  return result;
}

}  // namespace tagloom::analysis
