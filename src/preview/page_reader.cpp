#include "preview/page_reader.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include "base/form_host.h"
#include "markup/page.h"

namespace tagloom::preview {

PageReader::PageReader(Page& source, const DocumentHost& document, QObject* parent)
    : QObject(parent), source_(source), document_(document) {
  // The text read so far would no longer fit what follows.
  connect(&source, &Page::changed, this, &PageReader::cancel);
  connect(&source, &Page::wholeTextReplacing, this, &PageReader::cancel);
}

void PageReader::start() {
  cancel();
  page_ = {document_.currentFile(), document_.hasFile(), {}, document_.documentEncoding()};
  // The document's last character is its closing separator, no text.
  end_ = source_.whole().characterCount() - 1;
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
    QTextCursor stretch(&source_.whole());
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
