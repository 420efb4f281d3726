/*
 * Joins the stretches of a page's text, evens out its line breaks and encodes it, falling back to
 * UTF-8 when the page's encoding fails.
 */
#include "preview/page_snapshot.h"

#include <string>
#include <string_view>
#include <utility>

#include "base/document_file.h"
#include "base/errors.h"
#include "markup/text_stretch.h"

namespace tagloom::preview {
namespace {

QByteArray labelOf(encoding::Charset charset) {
  const std::string_view label = encoding::info(charset).labels.front();
  return QByteArray(label.data(), qsizetype(label.size()));
}

}  // namespace

PageSnapshot snapshotOf(PageText page) {
  PageSnapshot snapshot;
  snapshot.path = std::move(page.path);
  snapshot.hasFile = page.hasFile;
  QString joined;
  if (page.stretches.size() == 1) {
    joined = std::move(page.stretches.front());
  } else {
    qsizetype length = 0;
    for (const QString& stretch : page.stretches) length += stretch.size();
    joined.reserve(length);
    // Each stretch is emptied once appended, so the pieces do not all stay in memory beside the
    // joined text.
    for (QString& stretch : page.stretches) joined += std::exchange(stretch, {});
  }
  // In place: the text is this call's own copy.
  const QString text = withPlainBreaks(std::move(joined));
  // The view borrows the string's buffer, so the string must outlive both encoding attempts.
  const std::u16string_view view(reinterpret_cast<const char16_t*>(text.utf16()),
                                 std::size_t(text.size()));
  encoding::Encoding written = page.encoding;
  std::string bytes;
  try {
    bytes = docfile::toBytes(view, written);
  } catch (const Error&) {
    // Changed together with the bytes, so the label below names the encoding really used. An error
    // from this second attempt goes to the caller.
    written = {encoding::Charset::Utf8};
    bytes = docfile::toBytes(view, written);
  }
  snapshot.bytes = QByteArray(bytes.data(), qsizetype(bytes.size()));
  snapshot.charset = labelOf(written.charset);
  return snapshot;
}

}  // namespace tagloom::preview
