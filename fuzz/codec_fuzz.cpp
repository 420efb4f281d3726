// The Windows-1251 codec and the document file form. Properties: every byte decodes to one
// unit that encodes back to it; a file read and written again is the same bytes with every
// line end made CR LF; an editor text is refused exactly when it holds a character the code
// page lacks, and otherwise reads back unchanged.
#include "base/cp1251.h"
#include "base/document_file.h"
#include "base/errors.h"
#include "fuzz_support.h"

namespace {

using namespace tagloom;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  bool asEditorText = in.byte() % 2 == 1;
  std::string_view bytes = in.rest();
  if (!asEditorText) {
    std::u16string decoded = cp1251::decode(bytes);
    FUZZ_CHECK(decoded.size() == bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
      FUZZ_CHECK(cp1251::encode(decoded[i]) == static_cast<unsigned char>(bytes[i]));
    std::u16string text = docfile::fromBytes(bytes);
    FUZZ_CHECK(text.find(u'\r') == std::u16string::npos);
    FUZZ_CHECK(docfile::toBytes(text) == fuzz::crlfLineEnds(bytes));
    return 0;
  }
  std::u16string text = fuzz::utf16(bytes);
  bool encodable = true;
  for (char16_t c : text) encodable = encodable && (c == u'\n' || cp1251::encode(c).has_value());
  try {
    std::string written = docfile::toBytes(text);
    FUZZ_CHECK(encodable);
    // A CR of the editor is a line end once on disk; any other text reads back as it was.
    if (text.find(u'\r') == std::u16string::npos) FUZZ_CHECK(docfile::fromBytes(written) == text);
    FUZZ_CHECK(docfile::toBytes(docfile::fromBytes(written)) == fuzz::crlfLineEnds(written));
  } catch (const Error&) {
    FUZZ_CHECK(!encodable);
  }
  return 0;
}
