#include "base/encoding_decision.h"

#include <uchardet.h>

#include <algorithm>
#include <memory>

#include "base/encoding_codec.h"

namespace tagloom::encoding {
namespace {

// Browsers look for a declaration in the first 1024 bytes; so does Tagloom.
constexpr std::size_t kDeclarationWindow = 1024;
// The detector reads this much from the first non-ASCII byte on: enough to be sure, and
// a large page is decided as fast as a small one.
constexpr std::size_t kDetectorBefore = 4096;
constexpr std::size_t kDetectorSample = 64 * 1024;

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

// Position of `word` (lower case) in text at or after `from`, ignoring letter case.
std::size_t findNoCase(std::string_view text, std::string_view word, std::size_t from) {
  if (word.size() > text.size()) return std::string_view::npos;
  for (std::size_t i = from; i + word.size() <= text.size(); ++i) {
    std::size_t k = 0;
    while (k < word.size() && lower(text[i + k]) == word[k]) ++k;
    if (k == word.size()) return i;
  }
  return std::string_view::npos;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// The value after `name` in a tag's text: name, optional spaces, '=', optional spaces, then
// a value in quotes or up to a space, ';', quote or the end.
std::string_view valueAfter(std::string_view tag, std::string_view name) {
  for (std::size_t at = findNoCase(tag, name, 0); at != std::string_view::npos;
       at = findNoCase(tag, name, at + 1)) {
    std::size_t i = at + name.size();
    while (i < tag.size() && isSpace(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && isSpace(tag[i])) ++i;
    if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) ++i;
    std::size_t end = i;
    while (end < tag.size() && !isSpace(tag[end]) && tag[end] != ';' && tag[end] != '"' &&
           tag[end] != '\'' && tag[end] != '>' && tag[end] != '/')
      ++end;
    if (end > i) return tag.substr(i, end - i);
  }
  return {};
}

std::optional<Charset> detected(std::string_view bytes) {
  auto first = std::find_if(bytes.begin(), bytes.end(),
                            [](char b) { return static_cast<unsigned char>(b) >= 0x80; });
  if (first == bytes.end()) return std::nullopt;
  std::size_t from = std::size_t(first - bytes.begin());
  from = from > kDetectorBefore ? from - kDetectorBefore : 0;
  std::string_view sample = bytes.substr(from, kDetectorSample);
  std::unique_ptr<std::remove_pointer_t<uchardet_t>, void (*)(uchardet_t)> detector(
      uchardet_new(), uchardet_delete);
  if (!detector) return std::nullopt;
  if (uchardet_handle_data(detector.get(), sample.data(), sample.size()) != 0) return std::nullopt;
  uchardet_data_end(detector.get());
  std::optional<Charset> verdict = charsetLabelled(uchardet_get_charset(detector.get()));
  if (verdict == Charset::Koi8R || verdict == Charset::Ibm866 || verdict == Charset::Windows1251)
    return verdict;
  return std::nullopt;
}

}  // namespace

std::optional<Charset> bomCharset(std::string_view bytes) {
  for (const CharsetInfo& c : charsets())
    if (!c.bom.empty() && bytes.starts_with(c.bom)) return c.charset;
  return std::nullopt;
}

std::string_view declaredLabel(std::string_view bytes) {
  std::string_view top = bytes.substr(0, kDeclarationWindow);
  if (findNoCase(top, "<?xml", 0) == 0) {
    std::string_view declaration = top.substr(0, top.find("?>"));
    std::string_view label = valueAfter(declaration, "encoding");
    if (!label.empty()) return label;
  }
  std::size_t i = 0;
  while ((i = top.find('<', i)) != std::string_view::npos) {
    if (top.substr(i).starts_with("<!--")) {
      std::size_t end = top.find("-->", i + 4);
      if (end == std::string_view::npos) return {};
      i = end + 3;
      continue;
    }
    if (findNoCase(top.substr(i, 5), "<meta", 0) == 0 && i + 5 < top.size() &&
        (isSpace(top[i + 5]) || top[i + 5] == '/')) {
      // The tag may run past the window; its end is looked for in the whole page.
      std::size_t end = bytes.find('>', i);
      std::string_view tag = bytes.substr(i, end == std::string_view::npos ? end : end - i);
      std::string_view label = valueAfter(tag, "charset");
      if (!label.empty()) return label;
    }
    ++i;
  }
  return {};
}

Decision decide(std::string_view bytes) {
  Decision d;
  if (std::optional<Charset> bom = bomCharset(bytes)) {
    if (isValid(bytes.substr(info(*bom).bom.size()), *bom)) return {{*bom, true}, Rule::Bom};
    d.rejectedBom = bom;
  }
  const Utf8Check utf8 = checkUtf8(bytes);
  if (utf8.valid && utf8.nonAscii) return {{Charset::Utf8}, Rule::Utf8, d.rejectedBom};
  if (std::optional<Charset> declared = charsetLabelled(declaredLabel(bytes))) {
    bool fits = *declared == Charset::Utf8 ? utf8.valid : isValid(bytes, *declared);
    if (info(*declared).declarable && fits) return {{*declared}, Rule::Declared, d.rejectedBom};
  }
  if (utf8.nonAscii)
    if (std::optional<Charset> guess = detected(bytes))
      return {{*guess}, Rule::Detected, d.rejectedBom};
  return d;
}

}  // namespace tagloom::encoding
