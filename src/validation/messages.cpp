/*
 * Turns a message key and its arguments into Russian text. The wording lives in one constant
 * table; the first lookup builds a hash index from each key to its row's text, and later lookups
 * only read that index. russianMessage() takes the template from there and fills in the arguments,
 * while knownKeys() walks the table itself. The views handed out point into string literals, so
 * they stay valid for the whole run.
 */
#include "validation/messages.h"

#include <array>
#include <unordered_map>

namespace tagloom::validation {
namespace {

// One Russian text and the message keys it serves: keys that mean the same to the page's
// author share a text.
struct Row {
  // Unused places stay empty views, which both loops over the table skip, so an empty string
  // cannot serve as a key. A fourth key in a row does not compile until the array grows. Keys
  // grouped here share one template, so their arguments must mean the same at the same numbers.
  std::array<std::string_view, 3> keys;
  // The numbers may come in another order, or be left out, to suit the Russian sentence:
  // REPEATED_ATTRIBUTE names %3 before %2, and NON_MATCHING_ENDTAG uses only %2.
  std::string_view text;
};

// %1, %2, %3 are the message's arguments in the checker's order; an element usually
// comes as "<name>".
constexpr Row kRows[] = {
    {{"ADDED_MISSING_CHARSET"}, "%1: не указана кодировка страницы (<meta charset=...>)"},
    {{"ANCHOR_NOT_UNIQUE"}, "%1: идентификатор «%2» уже встречался на странице"},
    {{"APOS_UNDEFINED"}, "сущность &apos; есть только в XML и XHTML"},
    {{"ATTR_VALUE_NOT_LCASE"}, "%1: в XHTML значение атрибута «%2» пишется строчными буквами"},
    {{"ATTRIBUTE_IS_NOT_ALLOWED"}, "%1: атрибут «is» не допускается у собственного тега"},
    {{"ATTRIBUTE_VALUE_REPLACED", "BAD_ATTRIBUTE_VALUE", "BAD_ATTRIBUTE_VALUE_REPLACED"},
     "%1: у атрибута «%2» недопустимое значение «%3»"},
    {{"BACKSLASH_IN_URI", "FIXED_BACKSLASH"}, "%1: в адресе обратная косая черта вместо прямой"},
    {{"BAD_CDATA_CONTENT"}, "здесь не допускается «</» с буквой после него"},
    {{"BAD_SUMMARY_HTML5"}, "атрибут summary у %1 устарел в HTML5"},
    {{"BAD_SURROGATE_LEAD"}, "младший суррогат U+%1 без старшего"},
    {{"BAD_SURROGATE_PAIR"}, "суррогатная пара U+%1:U+%2 вне допустимого диапазона"},
    {{"BAD_SURROGATE_TAIL"}, "старший суррогат U+%1 без младшего"},
    {{"CANT_BE_NESTED"}, "%1 нельзя вкладывать в такой же элемент"},
    {{"COERCE_TO_ENDTAG"}, "<%1> здесь, вероятно, должен быть закрывающим </%2>"},
    {{"CONTENT_AFTER_BODY"}, "содержимое после конца <body>"},
    {{"CUSTOM_TAG_DETECTED"}, "собственный тег %1 считается элементом вида «%2»"},
    {{"DISCARDING_UNEXPECTED"}, "неуместный %1"},
    {{"DOCTYPE_AFTER_TAGS"}, "<!DOCTYPE> не может стоять после элементов"},
    {{"DUPLICATE_FRAMESET"}, "повторный элемент frameset"},
    {{"ELEMENT_NOT_EMPTY"}, "%1 не пуст или не закрыт"},
    {{"ELEMENT_VERS_MISMATCH_ERROR", "ELEMENT_VERS_MISMATCH_WARN"}, "элемента %1 нет в %2"},
    {{"ENCODING_MISMATCH"}, "указанная кодировка (%1) не совпадает с настоящей (%2)"},
    {{"ESCAPED_ILLEGAL_URI", "ILLEGAL_URI_REFERENCE"},
     "%1: в адресе есть символы, которые надо экранировать"},
    {{"FILE_CANT_OPEN"}, "не удаётся открыть «%1»"},
    {{"FILE_CANT_OPEN_CFG"}, "не удаётся открыть файл настроек проверки «%1»"},
    {{"FILE_NOT_FILE"}, "«%1» — не файл"},
    {{"FOUND_STYLE_IN_BODY", "MOVED_STYLE_TO_HEAD"},
     "элемент <style> внутри <body>, а его место в <head>"},
    {{"ID_NAME_MISMATCH"}, "%1: значения атрибутов id и name не совпадают"},
    {{"ILLEGAL_NESTING"}, "%1 не следует вкладывать сюда"},
    {{"ILLEGAL_URI_CODEPOINT"}, "%1: недопустимые символы в адресе"},
    {{"INSERTING_AUTO_ATTRIBUTE"}, "%1: нет атрибута «%2» (подошло бы значение «%3»)"},
    {{"INSERTING_TAG"}, "не хватает тега <%1>"},
    {{"INVALID_ATTRIBUTE"}, "%1: недопустимое имя атрибута «%2» (значение «%3»)"},
    {{"INVALID_NCR"}, "%1: недопустимая числовая ссылка на символ %2"},
    {{"INVALID_SGML_CHARS", "VENDOR_SPECIFIC_CHARS"}, "%1: недопустимый код символа %2"},
    {{"INVALID_UTF8"}, "%1: неверные байты UTF-8 (код %2)"},
    {{"INVALID_UTF16"}, "%1: неверная суррогатная пара UTF-16 (код %2)"},
    {{"INVALID_XML_ID"}, "%1: значение name не годится для id"},
    {{"JOINING_ATTRIBUTE"}, "%1: атрибут «%2» повторён, его значения сливаются"},
    {{"MALFORMED_COMMENT", "MALFORMED_COMMENT_WARN"}, "два дефиса подряд внутри комментария"},
    {{"MALFORMED_COMMENT_DROPPING"}, "похоже на комментарий, но не хватает дефиса"},
    {{"MALFORMED_COMMENT_EOS"}, "комментарий не закрыт до конца страницы"},
    {{"MALFORMED_DOCTYPE"}, "неправильное объявление <!DOCTYPE>"},
    {{"MISMATCHED_ATTRIBUTE_ERROR", "MISMATCHED_ATTRIBUTE_WARN"},
     "%1: атрибут «%2» не допускается в %3"},
    {{"MISSING_ATTR_VALUE"}, "%1: у атрибута «%2» нет значения"},
    {{"MISSING_ATTRIBUTE"}, "%1: нет атрибута «%2»"},
    {{"MISSING_DOCTYPE"}, "нет объявления <!DOCTYPE>"},
    {{"MISSING_ENDTAG_BEFORE"}, "не хватает </%1> перед %2"},
    {{"MISSING_ENDTAG_FOR"}, "не закрыт элемент: нет </%1>"},
    {{"MISSING_ENDTAG_OPTIONAL"}, "нет необязательного закрывающего тега </%1>"},
    {{"MISSING_IMAGEMAP"}, "%1: лучше дать карту ссылок изображения на самой странице"},
    {{"MISSING_QUOTEMARK"}, "%1: у значения атрибута нет закрывающей кавычки"},
    {{"MISSING_QUOTEMARK_OPEN"}, "значение атрибута «%1» не взято в кавычки"},
    {{"MISSING_SEMICOLON_NCR"}, "числовая ссылка «%1» не заканчивается на «;»"},
    {{"MISSING_SEMICOLON"}, "сущность «%1» не заканчивается на «;»"},
    {{"MISSING_STARTTAG"}, "нет открывающего тега <%1>"},
    {{"MISSING_TITLE_ELEMENT"}, "нет элемента title"},
    {{"NESTED_EMPHASIS"}, "выделение %1 вложено в такое же"},
    {{"NESTED_QUOTATION"}, "элементы q вложены друг в друга: возможно, опечатка"},
    {{"NEWLINE_IN_URI"}, "%1: перевод строки внутри адреса"},
    {{"NOFRAMES_CONTENT"}, "%1 не внутри элемента noframes"},
    {{"NON_MATCHING_ENDTAG"}, "закрывающий тег </%2> не на своём месте"},
    {{"OBSOLETE_ELEMENT"}, "устаревший элемент %1, вместо него %2"},
    {{"OPTION_REMOVED"}, "параметра проверки «%1» больше нет"},
    {{"OPTION_REMOVED_APPLIED"}, "параметр проверки «%1» заменён на «%2» со значением «%3»"},
    {{"OPTION_REMOVED_UNAPPLIED"},
     "параметр проверки «%1» заменён на «%2», но задать его не удалось"},
    {{"PREVIOUS_LOCATION"}, "<%1> уже встречался раньше"},
    {{"PROPRIETARY_ATTR_VALUE"}, "%1: нестандартное значение атрибута «%2»"},
    {{"PROPRIETARY_ATTRIBUTE"}, "%1: нестандартный атрибут «%2»"},
    {{"PROPRIETARY_ELEMENT"}, "%1 — нестандартный элемент"},
    {{"REMOVED_HTML5"}, "элемента %1 нет в HTML5"},
    {{"REPEATED_ATTRIBUTE"}, "%1: атрибут «%3» повторён, значение «%2» не учитывается"},
    {{"REPLACING_ELEMENT"}, "%1 следует заменить на %2"},
    {{"REPLACING_UNEX_ELEMENT"}, "неуместный %1, здесь ожидался %2"},
    {{"SPACE_PRECEDING_XMLDECL"}, "пробелы перед объявлением XML"},
    {{"STRING_CONTENT_LOOKS"}, "содержимое страницы похоже на %1"},
    {{"STRING_ARGUMENT_BAD"}, "у параметра проверки «%1» неверное значение «%2»"},
    {{"STRING_DOCTYPE_GIVEN"}, "указан тип документа «%1»"},
    {{"STRING_MISSING_MALFORMED"}, "у параметра проверки %1 нет значения или оно неверно"},
    {{"STRING_MUTING_TYPE"}, "сообщения вида «%1» не показываются"},
    {{"STRING_NO_SYSID"}, "в объявлении типа документа нет системного идентификатора"},
    {{"STRING_UNKNOWN_OPTION"}, "неизвестный параметр проверки: %1"},
    {{"SUSPECTED_MISSING_QUOTE"}, "похоже, у значения атрибута не хватает кавычки"},
    {{"TAG_NOT_ALLOWED_IN"}, "%1 не допускается внутри <%2>"},
    {{"TOO_MANY_ELEMENTS_IN"}, "слишком много элементов %1 внутри <%2>"},
    {{"TOO_MANY_ELEMENTS"}, "слишком много элементов %1"},
    {{"TRIM_EMPTY_ELEMENT"}, "пустой элемент %1"},
    {{"UNESCAPED_AMPERSAND"}, "знак & надо записывать как &amp;"},
    {{"UNEXPECTED_END_OF_FILE_ATTR"}, "%1: страница кончилась посреди атрибутов"},
    {{"UNEXPECTED_END_OF_FILE"}, "страница кончилась внутри %1"},
    {{"UNEXPECTED_ENDTAG_ERR", "UNEXPECTED_ENDTAG"}, "лишний закрывающий тег </%1>"},
    {{"UNEXPECTED_ENDTAG_IN"}, "лишний закрывающий тег </%1> внутри <%2>"},
    {{"UNEXPECTED_EQUALSIGN"}, "%1: лишний знак «=», ожидалось имя атрибута"},
    {{"UNEXPECTED_GT"}, "%1: нет «>» в конце тега"},
    {{"UNEXPECTED_QUOTEMARK"}, "%1: лишняя или повторная кавычка"},
    {{"UNKNOWN_ELEMENT_LOOKS_CUSTOM", "UNKNOWN_ELEMENT"}, "неизвестный элемент %1"},
    {{"UNKNOWN_ENTITY"}, "неэкранированный & или неизвестная сущность «%1»"},
    {{"USING_BR_INPLACE_OF"}, "вместо %1 здесь подойдёт <br>"},
    {{"WHITE_IN_URI"}, "%1: пробелы внутри адреса"},
    {{"XML_DECLARATION_DETECTED"}, "найдено объявление XML"},
    {{"XML_ID_SYNTAX"}, "%1: идентификатор «%2» записан по правилам XML"},
};

// The checker's own words that come as arguments (what a node is, what kind of element
// a custom tag is taken for), by their keys.
constexpr std::pair<std::string_view, std::string_view> kWords[] = {
    {"STRING_PLAIN_TEXT", "текст"},
    {"STRING_XML_DECLARATION", "объявление XML"},
    {"STRING_HTML_PROPRIETARY", "нестандартном HTML"},
    {"STRING_SPECIFIED", "указанная"},
    {"TIDYCUSTOMBLOCKLEVEL_STRING", "блочный"},
    {"TIDYCUSTOMINLINE_STRING", "строчный"},
    {"TIDYCUSTOMEMPTY_STRING", "пустой"},
    {"TIDYCUSTOMPRE_STRING", "pre"},
};

}  // namespace

// The key must match exactly, case included. An empty result is russianMessage()'s sign to fall
// back, so a row with an empty text would count as unknown too.
std::string_view messageTemplate(std::string_view key) {
  // A large page brings tens of thousands of messages: each finds its text at once.
  static const auto* const byKey = [] {
    // Built once, on the first call; the language makes other threads that arrive meanwhile wait
    // for it. The map is never deleted, so lookups during program exit still find it. It holds
    // views of the literals in kRows, not copies of the texts.
    auto* map = new std::unordered_map<std::string_view, std::string_view>;
    // emplace() does not replace an entry: if two rows named one key, the upper row's text would
    // win.
    for (const Row& row : kRows)
      for (std::string_view k : row.keys)
        if (!k.empty()) map->emplace(k, row.text);
    return map;
  }();
  const auto found = byKey->find(key);
  return found == byKey->end() ? std::string_view() : found->second;
}

// Copies the template byte by byte, putting an argument in for each numbered place. Bytes suffice
// for UTF-8: those of a Cyrillic letter are all 0x80 or above, so none can be taken for '%' or a
// digit. STRING_ARGUMENT_BAD with the arguments "indent" and "maybe" gives "у параметра проверки
// «indent» неверное значение «maybe»".
std::string russianMessage(std::string_view key, const std::vector<std::string>& arguments) {
  std::string_view form = messageTemplate(key);
  // The key goes into the text so that messages the table lacks can still be told apart; their
  // arguments are dropped.
  if (form.empty()) return "сообщение проверки без описания: " + std::string(key);
  std::string text;
  text.reserve(form.size() + 32);
  for (std::size_t i = 0; i < form.size(); ++i) {
    const char c = form[i];
    // A place is '%' and one digit from 1 to 9, so "%10" reads as place 1 followed by a plain 0. A
    // '%' before anything else, "%0" included, or at the very end is ordinary text. The length
    // test must come before the reads of form[i + 1].
    if (c == '%' && i + 1 < form.size() && form[i + 1] >= '1' && form[i + 1] <= '9') {
      // Moves on to the digit; the loop's own ++i then steps past it. '1' gives index 0, '3' gives
      // index 2.
      const std::size_t n = std::size_t(form[++i] - '1');
      // A place without an argument leaves nothing behind, not the raw "%2". Inserted text is not
      // scanned again, so a "%1" inside an attribute's value comes out unchanged.
      if (n < arguments.size()) text += arguments[n];
      continue;
    }
    text += c;
  }
  return text;
}

// There is no default case, so a compiler that checks switches over enums can point here when
// Level gains a value. Until a case is added, such a value gets an empty name.
std::string_view levelName(Level level) {
  switch (level) {
    case Level::Error:
      return "ошибка";
    case Level::Warning:
      return "предупреждение";
    case Level::Note:
      return "замечание";
  }
  return {};
}

// Goes through the rows afresh at each call, so the keys come in table order, not in the hash
// index's.
std::vector<std::string_view> knownKeys() {
  std::vector<std::string_view> keys;
  for (const Row& row : kRows)
    for (std::string_view k : row.keys)
      if (!k.empty()) keys.push_back(k);
  return keys;
}

// A view of the static table, not a copy. russianMessage() does not consult it: arguments go in
// just as passed, so words that need replacing must be replaced before that call.
std::span<const std::pair<std::string_view, std::string_view>> checkerWords() { return kWords; }

}  // namespace tagloom::validation
