#include "analysis/scan_form.h"

#include "base/cp1251.h"
#include "base/document_file.h"
#include "base/encoding_codec.h"
#include "base/encoding_decision.h"
#include "base/utf8.h"

namespace tagloom::analysis {

std::string scanForm(std::string bytes, std::optional<encoding::Charset> charset) {
  using encoding::Charset;
  Charset c = charset ? *charset : encoding::decide(bytes).encoding.charset;
  if (c == Charset::Windows1251) return bytes;
  std::string_view rest(bytes);
  const std::string_view bom = encoding::info(c).bom;
  if (!bom.empty() && rest.starts_with(bom)) rest.remove_prefix(bom.size());
  std::optional<std::u16string> text = encoding::decode(rest, c);
  // Only a charset given can fail; the editor's reading names where.
  if (!text) docfile::pageFromBytes(bytes, charset);

  std::string out;
  out.reserve(text->size());
  for (std::size_t i = 0; i < text->size(); ++i) {
    if (auto b = cp1251::encode((*text)[i])) {
      out += char(*b);
      continue;
    }
    std::size_t units = 1;
    char32_t code = utf8::codePointAt(*text, i, &units);
    out += "&#" + std::to_string(unsigned(code)) + ';';
    i += units - 1;
  }
  return out;
}

}  // namespace tagloom::analysis
