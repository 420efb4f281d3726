#include "base/declaration_rewrite.h"

#include "base/encoding_decision.h"

namespace tagloom::encoding {
namespace {

// A <meta> tag that starts near the top may end further on; this much of the text is
// searched for its end.
constexpr std::size_t kHeadReach = 4096;

}  // namespace

std::optional<Redeclaration> redeclaration(std::u16string_view text, Charset charset) {
  // Declarations are ASCII; any other character stands as one byte that matches no part of
  // one, so offsets in the bytes are offsets in the text.
  const std::u16string_view head = text.substr(0, kHeadReach);
  std::string bytes(head.size(), '\x80');
  for (std::size_t i = 0; i < head.size(); ++i)
    if (head[i] < 0x80) bytes[i] = char(head[i]);
  const std::string_view label = declaredLabel(bytes);
  if (label.empty() || charsetLabelled(label) == charset) return std::nullopt;
  const std::size_t at = std::size_t(label.data() - bytes.data());
  const std::string_view name = info(charset).labels.front();
  return Redeclaration{at, label.size(), std::u16string(name.begin(), name.end()),
                       std::u16string(head.substr(at, label.size()))};
}

}  // namespace tagloom::encoding
