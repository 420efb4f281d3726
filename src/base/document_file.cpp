#include "base/document_file.h"

#include <cstdio>

#include "base/cp1251.h"
#include "base/errors.h"
#include "base/file_io.h"
#include "base/utf8.h"

namespace tagloom::docfile {
std::u16string fromBytes(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b == '\r') {
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      text += u'\n';
    } else {
      text += cp1251::decode(b);
    }
  }
  return text;
}

std::string toBytes(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 32);
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t u = text[i];
    if (u == u'\n') {
      bytes += "\r\n";
      ++line;
      column = 1;
      continue;
    }
    auto b = cp1251::encode(u);
    if (!b) {
      char32_t c = utf8::codePointAt(text, i);
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
      throw Error("Текст нельзя сохранить в кодировке Windows-1251: символ «" +
                  utf8::fromUtf16(text.substr(i, c > 0xFFFF ? 2 : 1)) + "» (" + code +
                  ") в строке " + std::to_string(line) + ", столбце " + std::to_string(column) +
                  ".");
    }
    bytes += char(*b);
    ++column;
  }
  return bytes;
}

std::u16string read(const std::string& path) { return fromBytes(readFileBytes(path)); }

void write(const std::string& path, std::u16string_view text) {
  writeFileAtomically(path, toBytes(text));
}

}  // namespace tagloom::docfile
