#include "validation/validator.h"

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <type_traits>
#include <unordered_map>

#include "base/errors.h"
#include "base/utf8.h"
#include "validation/messages.h"
#include "validation/tidy_memory.h"
#include "validation/tidy_positions.h"

namespace tagloom::validation {
namespace {

// A message as the checker gave it: its place in the checker's counting.
struct Found {
  int line, column;
  Problem problem;
};

// The page's problems as the checker reports them, before they are placed.
struct Collector {
  std::vector<Found> found;
};

std::optional<Level> levelOf(TidyReportLevel level) {
  switch (level) {
    case TidyInfo:
      return Level::Note;
    case TidyWarning:
    case TidyAccess:
      return Level::Warning;
    case TidyConfig:
    case TidyError:
    case TidyBadDocument:
    case TidyFatal:
      return Level::Error;
    default:
      return std::nullopt;  // the checker's summaries and advice, not problems
  }
}

// The checker's own English words that come as arguments (its strings live as long as the
// library), and the Russian ones shown for them.
const std::unordered_map<std::string_view, std::string_view>& russianWords() {
  static const auto* const words = [] {
    auto* map = new std::unordered_map<std::string_view, std::string_view>;
    for (const auto& [key, russian] : checkerWords()) {
      const uint code = tidyErrorCodeFromKey(std::string(key).c_str());
      if (code == UINT_MAX) continue;
      if (ctmbstr english = tidyDefaultString(code)) map->emplace(english, russian);
    }
    return map;
  }();
  return *words;
}

std::string argumentText(TidyMessage message, TidyMessageArgument& argument) {
  char number[32];
  // A code point comes as hexadecimal digits ("%04X"), anything else as a number.
  const ctmbstr format = tidyGetArgFormat(message, &argument);
  const bool hex =
      format && (std::string_view(format).find_first_of("xX") != std::string_view::npos);
  switch (tidyGetArgType(message, &argument)) {
    case tidyFormatType_STRING: {
      const ctmbstr value = tidyGetArgValueString(message, &argument);
      if (!value) return {};
      const auto& words = russianWords();
      const auto word = words.find(std::string_view(value));
      return word == words.end() ? std::string(value) : std::string(word->second);
    }
    case tidyFormatType_UINT:
      std::snprintf(number, sizeof number, hex ? "%04X" : "%u",
                    tidyGetArgValueUInt(message, &argument));
      return number;
    case tidyFormatType_INT:
      std::snprintf(number, sizeof number, hex ? "%04X" : "%d",
                    tidyGetArgValueInt(message, &argument));
      return number;
    case tidyFormatType_DOUBLE:
      std::snprintf(number, sizeof number, "%g", tidyGetArgValueDouble(message, &argument));
      return number;
    default:
      return {};
  }
}

// The checker compares a declared charset with the encoding of an output it would write
// (it reads the page as UTF-8, whatever the page is saved in): that says nothing about
// the page.
bool aboutTheCheckersOutput(std::string_view key, const std::vector<std::string>& arguments) {
  return key == "ATTRIBUTE_VALUE_REPLACED" && arguments.size() > 1 && arguments[1] == "charset";
}

Bool TIDY_CALL collect(TidyMessage message) {
  auto* collector = static_cast<Collector*>(tidyGetAppData(tidyGetMessageDoc(message)));
  const std::optional<Level> level = levelOf(tidyGetMessageLevel(message));
  if (!level) return no;
  std::vector<std::string> arguments;
  for (TidyIterator it = tidyGetMessageArguments(message); it;) {
    TidyMessageArgument argument = tidyGetNextMessageArgument(message, &it);
    arguments.push_back(argumentText(message, argument));
  }
  const ctmbstr key = tidyGetMessageKey(message);
  if (key && aboutTheCheckersOutput(key, arguments)) return no;
  Found f{tidyGetMessageLine(message), tidyGetMessageColumn(message), {}};
  f.problem.level = *level;
  f.problem.key = key ? key : "";
  f.problem.message = russianMessage(f.problem.key, arguments);
  collector->found.push_back(std::move(f));
  return no;  // the checker prints nothing itself
}

Error failed(const std::string& reason) { return Error("Проверка разметки не удалась: " + reason); }

struct DocRelease {
  void operator()(TidyDoc doc) const { tidyRelease(doc); }
};
using Doc = std::unique_ptr<std::remove_pointer_t<TidyDoc>, DocRelease>;

// The checker set up to report everything about the markup and nothing else: no limit
// on the errors shown, no accessibility advice, no output of its own.
Doc checker(Collector& collector, TidyMemory& memory) {
  Doc doc(tidyCreateWithAllocator(memory.allocator()));
  tidySetAppData(doc.get(), &collector);
  tidySetMessageCallback(doc.get(), collect);
  tidySetInCharEncoding(doc.get(), "utf8");
  tidyOptSetInt(doc.get(), TidyShowErrors, UINT_MAX);
  tidyOptSetBool(doc.get(), TidyShowWarnings, yes);
  tidyOptSetBool(doc.get(), TidyShowInfo, yes);
  tidyOptSetBool(doc.get(), TidyQuiet, yes);
  tidyOptSetInt(doc.get(), TidyAccessibilityCheckLevel, 0);
  tidyOptSetInt(doc.get(), TidyTabSize, TidyPositions::kTabSize);
  // The checker would otherwise warn that it drops empty elements from an output that is
  // never made.
  tidyOptSetBool(doc.get(), TidyDropEmptyElems, no);
  return doc;
}

}  // namespace

Problems validate(std::u16string_view text) try {
  const std::string bytes = utf8::fromUtf16(text);
  Collector collector;
  {
    TidyMemory memory;  // outlives the document
    Doc doc = checker(collector, memory);
    TidyBuffer input;
    tidyBufInit(&input);
    tidyBufAttach(&input, reinterpret_cast<byte*>(const_cast<char*>(bytes.data())),
                  uint(bytes.size()));
    // The parse reports the structure; the repair pass the attributes and elements no
    // standard knows.
    int status = tidyParseBuffer(doc.get(), &input);
    if (status >= 0) status = tidyCleanAndRepair(doc.get());
    tidyBufDetach(&input);
    if (status < 0) throw failed("код " + std::to_string(-status));
  }
  // The checker reports a missing end tag when it meets the end of its element: put in
  // the page's order, and placed in one pass.
  std::stable_sort(collector.found.begin(), collector.found.end(),
                   [](const Found& a, const Found& b) {
                     return a.line != b.line ? a.line < b.line : a.column < b.column;
                   });
  TidyPositions places(text);
  Problems problems;
  problems.reserve(collector.found.size());
  for (Found& f : collector.found) {
    const auto place = places.editorPlace(f.line, f.column);
    f.problem.line = place.line;
    f.problem.column = place.column;
    problems.push_back(std::move(f.problem));
  }
  return problems;
} catch (const std::bad_alloc&) {
  throw failed("не хватило памяти");
}

}  // namespace tagloom::validation
