// Deciding a page's encoding and reading it. Properties: any bytes open (the decision never
// leaves a page unreadable); the text read can always be written back in the encoding it
// was read in; and that writing, read again in the same encoding, gives the same text.
// Without a notice (a byte-order mark that did not fit), the bytes written are the bytes
// read with every line end made CR LF, for the single-byte encodings and UTF-8.
#include "base/document_file.h"
#include "base/encoding_decision.h"
#include "fuzz_support.h"

namespace {

using namespace tagloom;

bool isUtf16(encoding::Charset c) {
  return c == encoding::Charset::Utf16LE || c == encoding::Charset::Utf16BE;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const docfile::Page page = docfile::pageFromBytes(bytes);  // must not throw
  const std::string written = docfile::toBytes(page.text, page.encoding);  // must not throw
  FUZZ_CHECK(docfile::pageFromBytes(written, page.encoding.charset).text == page.text);
  if (page.notice.empty() && !isUtf16(page.encoding.charset))
    FUZZ_CHECK(written == fuzz::crlfLineEnds(bytes));
  return 0;
}
