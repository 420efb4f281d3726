#include "preview/page_snapshot.h"

#include <string>

#include "base/document_file.h"
#include "base/encoding_table.h"
#include "base/errors.h"
#include "base/form_host.h"
#include "markup/source_editor.h"

namespace tagloom::preview {
namespace {

QByteArray labelOf(encoding::Charset charset) {
  const std::string_view label = encoding::info(charset).labels.front();
  return QByteArray(label.data(), qsizetype(label.size()));
}

}  // namespace

PageSnapshot takeSnapshot(const SourceEditor& editor, const DocumentHost& document) {
  PageSnapshot page;
  page.path = document.currentFile();
  page.hasFile = document.hasFile();
  const std::u16string text = editor.documentText();
  encoding::Encoding written = document.documentEncoding();
  std::string bytes;
  try {
    bytes = docfile::toBytes(text, written);
  } catch (const Error&) {
    written = {encoding::Charset::Utf8};
    bytes = docfile::toBytes(text, written);
  }
  page.bytes = QByteArray(bytes.data(), qsizetype(bytes.size()));
  page.charset = labelOf(written.charset);
  return page;
}

}  // namespace tagloom::preview
