// What the side preview shows: the editor's text as the page's file would hold it. This is
// the one place the preview reads the page (its text, its encoding, its file).
#pragma once

#include <QByteArray>
#include <QString>

namespace tagloom {
class DocumentHost;
class SourceEditor;
}  // namespace tagloom

namespace tagloom::preview {

struct PageSnapshot {
  QString path;  // the page's file, or the placeholder name of a page never saved
  bool hasFile = false;
  QByteArray bytes;    // the text in the page's encoding, as a save would write it
  QByteArray charset;  // the label of the encoding the bytes are in
  friend bool operator==(const PageSnapshot&, const PageSnapshot&) = default;
};

// The page now. A text its encoding cannot hold (a save would refuse it) is given in UTF-8,
// so that the view still shows every character.
PageSnapshot takeSnapshot(const SourceEditor& editor, const DocumentHost& document);

}  // namespace tagloom::preview
