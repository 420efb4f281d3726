#include "base/document_file.h"

#include <cstdio>

#include "base/encoding_codec.h"
#include "base/encoding_decision.h"
#include "base/errors.h"
#include "base/file_io.h"
#include "base/utf8.h"

namespace tagloom::docfile {
namespace {

using encoding::Charset;

// CR LF, a lone CR and a lone LF each become '\n', in place.
void joinLineBreaks(std::u16string& text) {
  std::size_t out = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t u = text[i];
    if (u == u'\r') {
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      u = u'\n';
    }
    text[out++] = u;
  }
  text.resize(out);
}

// 1-based line and column of a position, counting UTF-16 units as the editor does; in the
// text as it is written, every '\n' being one line break.
std::pair<std::size_t, std::size_t> lineAndColumn(std::u16string_view text, std::size_t at) {
  std::size_t line = 1, lineStart = 0;
  for (std::size_t i = 0; i < at; ++i)
    if (text[i] == u'\n') ++line, lineStart = i + 1;
  return {line, at - lineStart + 1};
}

}  // namespace

std::u16string fromBytes(std::string_view bytes, Charset charset) {
  std::optional<std::u16string> text = encoding::decode(bytes, charset);
  if (!text) text = encoding::decode(bytes, Charset::Windows1251);
  joinLineBreaks(*text);
  return std::move(*text);
}

Page pageFromBytes(std::string_view bytes, std::optional<Charset> forced) {
  Page page;
  if (forced) {
    const std::string_view bom = encoding::info(*forced).bom;
    const bool hasBom = !bom.empty() && bytes.starts_with(bom);
    if (hasBom) bytes.remove_prefix(bom.size());
    std::size_t badAt = 0;
    std::optional<std::u16string> text = encoding::decode(bytes, *forced, &badAt);
    if (!text) {
      std::string why = "в файле нечётное число байтов.";
      if (*forced != Charset::Utf16LE && *forced != Charset::Utf16BE) {
        char byte[8];
        std::snprintf(byte, sizeof byte, "0x%02X",
                      unsigned(static_cast<unsigned char>(bytes[badAt])));
        why = "байт " + std::string(byte) + " на смещении " + std::to_string(badAt) +
              " в ней недопустим.";
      }
      throw Error("Файл нельзя прочитать в кодировке " + std::string(encoding::info(*forced).name) +
                  ": " + why);
    }
    page.text = std::move(*text);
    joinLineBreaks(page.text);
    // UTF-16 is always written with its mark.
    page.encoding = {*forced, hasBom || (!bom.empty() && *forced != Charset::Utf8)};
    return page;
  }
  const encoding::Decision decision = encoding::decide(bytes);
  page.encoding = decision.encoding;
  if (page.encoding.bom) bytes.remove_prefix(encoding::info(page.encoding.charset).bom.size());
  page.text = fromBytes(bytes, page.encoding.charset);
  if (decision.rejectedBom) {
    page.notice = "Файл начинается с метки порядка байтов " +
                  std::string(encoding::info(*decision.rejectedBom).name) +
                  ", но дальше не записан в этой кодировке. Он открыт в кодировке " +
                  encoding::nameOf(page.encoding);
    // Every byte reads, but a save writes each line break as CR LF: where the file's own
    // breaks are other bytes (a UTF-16 break read byte by byte), the user is told so.
    if (toBytes(page.text, page.encoding) == bytes)
      page.notice += ", все байты сохранены.";
    else
      page.notice +=
          ". Все байты прочитаны, но переводы строк в нём записаны не парами CR LF: при "
          "сохранении каждый перевод строки станет парой байтов 0D 0A, и файл изменится и "
          "там, где вы его не правили.";
  }
  return page;
}

std::string toBytes(std::u16string_view text, encoding::Encoding enc) {
  std::u16string written;
  written.reserve(text.size() + text.size() / 32);
  for (char16_t u : text) {
    if (u == u'\n') written += u'\r';
    written += u;
  }
  std::size_t badAt = 0;
  std::optional<std::string> bytes = encoding::encode(written, enc.charset, &badAt);
  if (!bytes) {
    // Back to a position in the editor's text: every '\r' before it was added here.
    std::size_t at = badAt;
    for (std::size_t i = 0; i < badAt; ++i)
      if (written[i] == u'\r') --at;
    auto [line, column] = lineAndColumn(text, at);
    char32_t c = utf8::codePointAt(text, at);
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
    throw Error("Текст нельзя сохранить в кодировке " + encoding::nameOf(enc) + ": символ «" +
                utf8::fromUtf16(text.substr(at, c > 0xFFFF ? 2 : 1)) + "» (" + code +
                ") в строке " + std::to_string(line) + ", столбце " + std::to_string(column) + ".");
  }
  if (enc.bom) bytes->insert(0, encoding::info(enc.charset).bom);
  return std::move(*bytes);
}

Page read(const std::string& path, std::optional<Charset> forced) {
  return pageFromBytes(readFileBytes(path), forced);
}

void write(const std::string& path, std::u16string_view text, encoding::Encoding encoding) {
  writeFileAtomically(path, toBytes(text, encoding));
}

}  // namespace tagloom::docfile
