// What the side preview shows: the editor's text as the page's file would hold it. This is
// the one place the preview reads the page (its text, its encoding, its file). Reading is
// split in two: what must be read on the window's thread (a plain copy of the text, the
// encoding, the file), and turning that into bytes, which may run on any thread.
#pragma once

#include <QByteArray>
#include <QString>

#include "base/encoding_table.h"

namespace tagloom {
class DocumentHost;
class SourceEditor;
}  // namespace tagloom

namespace tagloom::preview {

// The page as the window holds it; safe to hand to another thread.
struct PageText {
  QString path;  // the page's file, or the placeholder name of a page never saved
  bool hasFile = false;
  QString text;  // as the editor's document holds it (SourceEditor::rawText)
  encoding::Encoding encoding;
};

struct PageSnapshot {
  QString path;
  bool hasFile = false;
  QByteArray bytes;    // the text in the page's encoding, as a save would write it
  QByteArray charset;  // the label of the encoding the bytes are in
  friend bool operator==(const PageSnapshot&, const PageSnapshot&) = default;
};

// The page now; on the window's thread, and no more than a copy of the text.
PageText readPage(const SourceEditor& editor, const DocumentHost& document);

// The bytes a save would write. A text its encoding cannot hold (a save would refuse it) is
// given in UTF-8, so that the view still shows every character.
PageSnapshot snapshotOf(PageText page);

}  // namespace tagloom::preview
