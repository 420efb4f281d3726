#include "recovery/sliced_copy.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace tagloom::recovery {

SlicedCopy::SlicedCopy(QTextDocument& document) : document_(document) {
  slices_.setInterval(0);
  connect(&slices_, &QTimer::timeout, this, &SlicedCopy::slice);
  connect(&document_, &QTextDocument::contentsChange, this,
          [this](int position, int, int) { edited(position); });
}

void SlicedCopy::start(std::function<void()> done) {
  done_ = std::move(done);
  buffer_.clear();  // keeps its memory
  slices_.start();
}

void SlicedCopy::release() {
  slices_.stop();
  buffer_ = {};
}

void SlicedCopy::edited(int position) {
  if (!running() || std::size_t(position) >= buffer_.size()) return;
  // Positions in the buffer are positions in the document: one '\n' per line break.
  buffer_.resize(std::size_t(document_.findBlock(position).position()));
}

void SlicedCopy::slice() {
  QElapsedTimer clock;
  clock.start();
  const std::size_t whole = std::size_t(document_.characterCount() - 1);
  QTextBlock block = document_.findBlock(int(buffer_.size()));
  for (int n = 1; buffer_.size() < whole && block.isValid(); ++n) {
    const QString line = block.text();
    const std::size_t at = buffer_.size();
    buffer_.append(reinterpret_cast<const char16_t*>(line.constData()), std::size_t(line.size()));
    // A break within a block is a line break of the page too.
    std::replace(buffer_.begin() + std::ptrdiff_t(at), buffer_.end(),
                 char16_t(QChar::LineSeparator), u'\n');
    block = block.next();
    if (block.isValid()) buffer_ += u'\n';
    if (n % 64 == 0 && clock.nsecsElapsed() > kSliceNs) return;
  }
  slices_.stop();
  if (done_) done_();
}

}  // namespace tagloom::recovery
