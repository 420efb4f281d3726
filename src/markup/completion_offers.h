// The rows of the completion list for what is being typed at the caret, and what taking
// each one puts in place of the name typed so far.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "markup/completion_context.h"

namespace tagloom::markup {

struct CompletionOffer {
  std::u16string name;      // as shown, in the case the author types in
  std::string description;  // UTF-8: the Russian line, or a reference's character and code
  bool obsolete = false;
  std::u16string insert;      // what replaces the name typed so far
  std::size_t caretBack = 0;  // the caret ends this many characters before the insert's end
  bool valuesFollow = false;  // an attribute whose values can be offered once it is in
  friend bool operator==(const CompletionOffer&, const CompletionOffer&) = default;
};

// Every item of the context's kind whose name starts with `typed` (in any case), in the
// tables' order (the frequent elements first; an element's own attributes first; for
// references, those matching in case first). Names follow the author's case: a name typed in capitals alone gets
// capitals, any other gets small letters; references keep their own case. `next` is the
// character after the caret (0 at the end): an attribute gets `=""` unless a '=' is
// already there, a reference its ';' unless one is.
std::vector<CompletionOffer> completionOffers(const CompletionContext& context,
                                              std::u16string_view typed, char16_t next);

}  // namespace tagloom::markup
