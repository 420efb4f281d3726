#include "preview/page_reader.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include "base/form_host.h"
#include "markup/source_editor.h"

namespace tagloom::preview {

PageReader::PageReader(const SourceEditor& editor, const DocumentHost& document,
                       QObject* parent)
    : QObject(parent), editor_(editor), document_(document) {
  // The text read so far would no longer fit what follows.
  connect(&editor, &SourceEditor::Memo1Change, this, &PageReader::cancel);
  connect(&editor, &SourceEditor::wholeTextReplacing, this, &PageReader::cancel);
}

void PageReader::start() {
  cancel();
  page_ = {document_.currentFile(), document_.hasFile(), {}, document_.documentEncoding()};
  // The document's last character is its closing separator, no text.
  end_ = editor_.document()->characterCount() - 1;
  at_ = 0;
  page_.stretches.reserve(std::size_t(end_ / kStretch + 1));
  next();
}

void PageReader::cancel() {
  at_ = -1;
  ++turn_;
  page_ = {};
}

void PageReader::next() {
  const int to = std::min(at_ + kStretch, end_);
  if (to > at_) {
    // A cursor's selection copies the stretch alone, with the document's own separators.
    QTextCursor stretch(editor_.document());
    stretch.setPosition(at_);
    stretch.setPosition(to, QTextCursor::KeepAnchor);
    page_.stretches.push_back(stretch.selectedText());
  }
  at_ = to;
  if (at_ < end_) {
    QTimer::singleShot(0, this, [this, turn = turn_] {
      if (turn == turn_) next();
    });
    return;
  }
  PageText page = std::move(page_);
  cancel();
  emit read(std::move(page));
}

}  // namespace tagloom::preview
