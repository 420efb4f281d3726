/*
 * Converts a page to one byte per character for scanning and turns pieces of the result back into
 * UTF-16. scanPage writes what Windows-1251 cannot hold as decimal marks, and appendShown reads
 * those marks back. The marked flag has to travel with the bytes, since without it appendShown
 * decodes a mark as ordinary characters.
 */
#include "analysis/scan_form.h"

#include "base/cp1251.h"
#include "base/document_file.h"
#include "base/encoding_codec.h"
#include "base/encoding_decision.h"
#include "base/utf8.h"

namespace tagloom::analysis {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

void appendUnit(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += char16_t(c);
    return;
  }
  // Above U+FFFF a surrogate pair is needed: U+1F600 leaves 0xF600, which gives 0xD83D and 0xDE00.
  out += char16_t(0xD800 + ((c - 0x10000) >> 10));
  out += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
}

}  // namespace

ScannedPage scanPage(std::string bytes, std::optional<encoding::Charset> charset) {
  using encoding::Charset;
  Charset c = charset ? *charset : encoding::decide(bytes).encoding.charset;
  if (c == Charset::Windows1251) return {std::move(bytes), false};
  std::string_view rest(bytes);
  const std::string_view bom = encoding::info(c).bom;
  if (!bom.empty() && rest.starts_with(bom)) rest.remove_prefix(bom.size());
  std::optional<std::u16string> text = encoding::decode(rest, c);
  // Only a charset given can fail; the editor's reading names where.
  if (!text) docfile::pageFromBytes(bytes, charset);

  ScannedPage out{{}, true};
  out.bytes.reserve(text->size());
  for (std::size_t i = 0; i < text->size(); ++i) {
    auto b = cp1251::encode((*text)[i]);
    // A character that encodes to the mark byte itself is written as a mark too, so in this output
    // that byte begins a mark.
    if (b && char(*b) != kCharacterMark) {
      out.bytes += char(*b);
      continue;
    }
    std::size_t units = 1;
    char32_t code = utf8::codePointAt(*text, i, &units);
    out.bytes += kCharacterMark + std::to_string(unsigned(code)) + ';';
    // The loop adds one more, so a surrogate pair is passed over whole.
    i += units - 1;
  }
  return out;
}

void appendShown(std::u16string& out, std::string_view bytes, bool marked) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char b = bytes[i];
    if (!marked || b != kCharacterMark) {
      out += cp1251::decode(static_cast<unsigned char>(b));
      continue;
    }
    std::size_t end = i + 1;
    char32_t code = 0;
    // Digits past the Unicode range are still consumed but no longer added, so a long run cannot
    // overflow code.
    for (; end < bytes.size() && isDigit(bytes[end]); ++end)
      if (code <= 0x10FFFF) code = code * 10 + char32_t(bytes[end] - '0');
    const bool closed = end < bytes.size() && bytes[end] == ';';
    if (closed && end > i + 1 && code <= 0x10FFFF) appendUnit(out, code);
    // A mark cut short is dropped with its digits; what follows them is read on.
    i = closed ? end : end - 1;
  }
}

}  // namespace tagloom::analysis
