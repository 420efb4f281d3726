// The elements of HTML, in alphabetical order, and the lookups over the vocabulary.
#include <algorithm>

#include "markup/html_vocabulary.h"

namespace tagloom::markup::html {
namespace {

// Stands for the last field in the rows below; a row without it gets that field's default. Names
// in the table must be in small letters, because the comparisons fold the other side alone, and
// the table's order is the order in which elements are offered.
constexpr bool kObsolete = true;

// clang-format off
const Element kElements[] = {
    {"a", "ссылка"},
    {"abbr", "сокращение"},
    {"address", "контактные сведения"},
    {"area", "область карты-рисунка"},
    {"article", "самостоятельная статья"},
    {"aside", "боковое примечание"},
    {"audio", "звук"},
    {"b", "жирный текст"},
    {"base", "базовый адрес страницы"},
    {"bdi", "текст с отдельным направлением"},
    {"bdo", "текст с заданным направлением"},
    {"blockquote", "цитата-блок"},
    {"body", "тело страницы"},
    {"br", "перевод строки"},
    {"button", "кнопка"},
    {"canvas", "холст для рисования сценарием"},
    {"caption", "заголовок таблицы"},
    {"cite", "название произведения"},
    {"code", "фрагмент программы"},
    {"col", "столбец таблицы"},
    {"colgroup", "группа столбцов таблицы"},
    {"data", "значение для машинной обработки"},
    {"datalist", "список вариантов для поля ввода"},
    {"dd", "описание термина"},
    {"del", "удалённый текст"},
    {"details", "раскрывающийся блок"},
    {"dfn", "определяемый термин"},
    {"dialog", "диалоговое окно"},
    {"div", "блок"},
    {"dl", "список определений"},
    {"dt", "термин в списке определений"},
    {"em", "выделение"},
    {"embed", "внешнее содержимое"},
    {"fieldset", "группа полей формы"},
    {"figcaption", "подпись к иллюстрации"},
    {"figure", "иллюстрация"},
    {"font", "шрифт текста", kObsolete},
    {"footer", "нижний колонтитул раздела"},
    {"form", "форма"},
    {"frame", "фрейм", kObsolete},
    {"frameset", "набор фреймов", kObsolete},
    {"h1", "заголовок 1-го уровня"},
    {"h2", "заголовок 2-го уровня"},
    {"h3", "заголовок 3-го уровня"},
    {"h4", "заголовок 4-го уровня"},
    {"h5", "заголовок 5-го уровня"},
    {"h6", "заголовок 6-го уровня"},
    {"head", "заголовочная часть страницы"},
    {"header", "шапка раздела"},
    {"hgroup", "заголовок с подзаголовками"},
    {"hr", "горизонтальный разделитель"},
    {"html", "корень страницы"},
    {"i", "курсив"},
    {"iframe", "встроенная страница"},
    {"img", "рисунок"},
    {"input", "поле ввода"},
    {"ins", "вставленный текст"},
    {"kbd", "ввод с клавиатуры"},
    {"label", "подпись к полю формы"},
    {"legend", "заголовок группы полей"},
    {"li", "пункт списка"},
    {"link", "связанный ресурс (стили, значок)"},
    {"main", "основное содержимое"},
    {"map", "карта-рисунок"},
    {"mark", "выделенный маркером текст"},
    {"math", "формула MathML"},
    {"menu", "список команд"},
    {"meta", "метаданные"},
    {"meter", "шкала"},
    {"nav", "навигация"},
    {"noframes", "содержимое без поддержки фреймов", kObsolete},
    {"noscript", "содержимое без сценариев"},
    {"object", "внешний объект"},
    {"ol", "нумерованный список"},
    {"optgroup", "группа вариантов списка"},
    {"option", "вариант списка"},
    {"output", "результат вычисления"},
    {"p", "абзац"},
    {"picture", "рисунок с вариантами источников"},
    {"pre", "текст с сохранением пробелов"},
    {"progress", "индикатор выполнения"},
    {"q", "цитата в строке"},
    {"rp", "скобки для аннотации"},
    {"rt", "текст аннотации"},
    {"ruby", "аннотация к тексту"},
    {"s", "зачёркнутый текст"},
    {"samp", "вывод программы"},
    {"script", "сценарий"},
    {"search", "область поиска"},
    {"section", "раздел"},
    {"select", "раскрывающийся список"},
    {"slot", "место для вставки в шаблон"},
    {"small", "мелкий шрифт, примечание"},
    {"source", "источник медиаданных"},
    {"span", "фрагмент строки"},
    {"strong", "важный текст"},
    {"style", "таблица стилей"},
    {"sub", "нижний индекс"},
    {"summary", "заголовок раскрывающегося блока"},
    {"sup", "верхний индекс"},
    {"svg", "векторный рисунок SVG"},
    {"table", "таблица"},
    {"tbody", "тело таблицы"},
    {"td", "ячейка таблицы"},
    {"template", "шаблон"},
    {"textarea", "многострочное поле ввода"},
    {"tfoot", "итоговые строки таблицы"},
    {"th", "ячейка заголовка таблицы"},
    {"thead", "строки заголовка таблицы"},
    {"time", "дата или время"},
    {"title", "заголовок страницы"},
    {"tr", "строка таблицы"},
    {"track", "дорожка субтитров"},
    {"tt", "моноширинный текст", kObsolete},
    {"u", "подчёркнутый текст"},
    {"ul", "маркированный список"},
    {"var", "переменная"},
    {"video", "видео"},
    {"wbr", "возможный перенос строки"},
};
// clang-format on

constexpr std::string_view kFrequent =
    "a b body br div em form h1 h2 h3 head html i img input label li link meta ol option p "
    "script select span strong style table td textarea th title tr ul";

// Folds ASCII capitals alone: 'D' (0x44) becomes 'd' (0x64), while a Cyrillic letter keeps its
// code and so matches no element's name.
char16_t folded(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c | 0x20) : c; }

// `name` in any case against a name in small letters.
bool sameName(std::u16string_view name, std::string_view lower) {
  // The sizes are compared first because std::equal takes no end for the second range and would
  // read past a shorter `lower`. `name` is folded and `lower` is not: "DIV" matches "div" but
  // would not match a table entry spelled "Div".
  return name.size() == lower.size() &&
         std::equal(name.begin(), name.end(), lower.begin(),
                    [](char16_t a, char b) { return folded(a) == char16_t(b); });
}

// Whether a blank-separated list names the element. Whole words are compared, so "td th" covers
// "TH" but not "t". An empty list covers nothing here, whereas in the tables it stands for every
// element, so callers must test for it before calling.
bool appliesTo(std::string_view elements, std::u16string_view element) {
  const std::vector<std::string_view> names = words(elements);
  return std::any_of(names.begin(), names.end(),
                     [&](std::string_view n) { return sameName(element, n); });
}

}  // namespace

std::span<const Element> elements() { return kElements; }

bool isFrequent(const Element& element) {
  // Split once, on the first call, and reused after that. The views point into kFrequent, which
  // lives as long as the program.
  static const std::vector<std::string_view> frequent = words(kFrequent);
  // An exact comparison is enough, since kFrequent and kElements are both in small letters. A name
  // put into kFrequent alone would have no effect.
  return std::find(frequent.begin(), frequent.end(), element.name) != frequent.end();
}

// The words are views into `list`, not copies, so the text behind it must outlive the result. An
// empty list gives no words.
std::vector<std::string_view> words(std::string_view list) {
  std::vector<std::string_view> found;
  for (std::size_t at = 0; at < list.size();) {
    // After the last word find returns npos, which min cuts to the list's size. "td th" gives the
    // ends 2 and 5, and the loop stops with `at` at 6. Two blanks in a row would yield an empty
    // word, so a list needs single blanks between its words.
    std::size_t end = std::min(list.find(' ', at), list.size());
    found.push_back(list.substr(at, end - at));
    at = end + 1;
  }
  return found;
}

// The result points into the static table and needs no freeing; it is null for a name the table
// lacks.
const Element* findElement(std::u16string_view name) {
  for (const Element& e : kElements)
    if (sameName(name, e.name)) return &e;
  return nullptr;
}

// The order comes from three passes: attributes listed for this element, then those for every
// element that are not events, then the events. An unknown element still gets the last two groups.
std::vector<const Attribute*> attributesOf(std::u16string_view element) {
  std::vector<const Attribute*> found;
  auto add = [&](const Attribute& a) {
    // The first row added under a name wins, so an element's own row hides a general one of the
    // same name, whatever their order in the table.
    for (const Attribute* f : found)
      if (f->name == a.name) return;
    found.push_back(&a);
  };
  for (const Attribute& a : attributes())
    if (!a.elements.empty() && appliesTo(a.elements, element)) add(a);
  for (bool events : {false, true})
    for (const Attribute& a : attributes())
      if (a.elements.empty() && a.event == events) add(a);
  return found;
}

std::vector<std::string_view> valuesOf(std::u16string_view element, std::u16string_view attribute) {
  // A general row holds the place until a row for the element itself turns up, and never replaces
  // such a row. Between two rows of the same sort the earlier one stays, so the table's order
  // matters there.
  const AttributeValues* best = nullptr;
  for (const AttributeValues& v : attributeValues()) {
    if (!sameName(attribute, v.attribute)) continue;
    // A row that lists other elements is passed over even though its attribute matches; one with
    // no elements goes on as a general row.
    if (!v.elements.empty() && !appliesTo(v.elements, element)) continue;
    // A row for the element itself comes before one for every element.
    if (!best || (best->elements.empty() && !v.elements.empty())) best = &v;
  }
  // No matching row gives an empty result, from which attributeOffers concludes that no list of
  // values should follow the attribute.
  return best ? words(best->values) : std::vector<std::string_view>{};
}

}  // namespace tagloom::markup::html
