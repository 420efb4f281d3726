// What the side preview shows: the editor's text as the page's file would hold it. The
// page is read on the window's thread (page_reader.h); its bytes may be made on any.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "base/encoding_table.h"

namespace tagloom::preview {

// The page as the window holds it; safe to hand to another thread.
struct PageText {
  QString path;  // the page's file, or the placeholder name of a page never saved
  bool hasFile = false;
  // The text in order, as the editor's document holds it (U+2029 between lines).
  std::vector<QString> stretches;
  encoding::Encoding encoding;
};

struct PageSnapshot {
  QString path;
  bool hasFile = false;
  QByteArray bytes;    // the text in the page's encoding, as a save would write it
  QByteArray charset;  // the label of the encoding the bytes are in
  friend bool operator==(const PageSnapshot&, const PageSnapshot&) = default;
};

// The bytes a save would write. A text its encoding cannot hold (a save would refuse it) is
// given in UTF-8, so that the view still shows every character.
PageSnapshot snapshotOf(PageText page);

}  // namespace tagloom::preview
