// The checker's messages in Russian: one text per message key, written by us, with the
// message's arguments (element and attribute names) put in place of %1, %2, %3. The
// checker's own English texts never reach the user.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "validation/problem.h"

namespace tagloom::validation {

// The Russian text of a message key, "%1"… standing for its arguments; empty for a key
// the table does not know.
std::string_view messageTemplate(std::string_view key);

// The message of `key` with its arguments in place. A key the table does not know still
// gets a Russian text, naming the key.
std::string russianMessage(std::string_view key, const std::vector<std::string>& arguments);

// "ошибка", "предупреждение", "замечание".
std::string_view levelName(Level level);

// Every key the table has a text for.
std::vector<std::string_view> knownKeys();

// The checker's own words that may come as a message's arguments, by their keys, with
// the Russian word to show instead.
std::span<const std::pair<std::string_view, std::string_view>> checkerWords();

}  // namespace tagloom::validation
