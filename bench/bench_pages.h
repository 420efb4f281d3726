// The generated pages the benchmarks share: tables of Cyrillic text with links and
// attributes, as DESIGN.md's budgets are measured on.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

namespace tagloom {

// A page of about `size` characters: tables of Cyrillic text with links and attributes.
inline std::u16string generatedPage(std::size_t size) {
  std::u16string page =
      u"<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<html>\n<head>"
      u"<title>Проверка</title></head>\n<body bgcolor=\"#FFFFFF\">\n";
  int row = 0;
  while (page.size() < size) {
    std::u16string n = std::u16string(u"0123456789").substr(std::size_t(row % 10), 1);
    page += u"<table border=\"1\" width=\"100%\">\n";
    for (int r = 0; r < 8; ++r, ++row) {
      page += u"<tr><td class=\"c" + n + u"\">Строка таблицы " + n +
              u", ячейка с текстом</td><td><a href=\"http://example.org/page" + n +
              u".html?a=1&b=2\">Ссылка номер " + n + u"</a></td><td>{Примечание}</td></tr>\n";
    }
    page +=
        u"</table>\n<p>Обычный абзац текста без разметки, \"в кавычках\", и ещё немного "
        u"слов, чтобы строка была длинной, как в настоящей странице.</p>\n";
  }
  page += u"</body>\n</html>\n";
  return page;
}

// The generated page with its line breaks made blanks: a minified page, one line of about
// `kb` KB.
inline std::u16string oneLinePage(std::int64_t kb) {
  std::u16string page = generatedPage(std::size_t(kb) * 1000);
  std::replace(page.begin(), page.end(), u'\n', u' ');
  return page;
}

inline const std::u16string& page10MB() {
  static const std::u16string page = generatedPage(10u * 1000 * 1000);
  return page;
}

}  // namespace tagloom
