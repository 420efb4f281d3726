// Which encoding a page read from disk is in, decided from its bytes alone, by the first
// rule that applies:
//   1. a byte-order mark (UTF-8, UTF-16 LE/BE) whose rest is valid in it;
//   2. valid UTF-8 holding at least one non-ASCII sequence;
//   3. a charset declared near the top (<meta charset>, <meta http-equiv content>,
//      <?xml encoding?>) that Tagloom supports and in which the bytes are valid, so a
//      declaration of UTF-8 on bytes that are not UTF-8 is passed over;
//   4. when there are non-ASCII bytes, the detector library, kept to the single-byte
//      Cyrillic charsets and heard only when it names one;
//   5. Windows-1251.
#pragma once

#include <optional>
#include <string_view>

#include "base/encoding_table.h"

namespace tagloom::encoding {

enum class Rule { Bom, Utf8, Declared, Detected, Default };

struct Decision {
  Encoding encoding;
  Rule rule = Rule::Default;
  // A byte-order mark the rest of the file does not fit (UTF-16 with an odd count of
  // bytes, UTF-8 with invalid sequences): passed over, and the user is told.
  std::optional<Charset> rejectedBom;
};

Decision decide(std::string_view bytes);

// The charset label the page declares in its first bytes, as written; empty if none.
std::string_view declaredLabel(std::string_view bytes);

// The charset the byte-order mark at the start names, if any.
std::optional<Charset> bomCharset(std::string_view bytes);

}  // namespace tagloom::encoding
