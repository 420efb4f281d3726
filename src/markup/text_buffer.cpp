#include "markup/text_buffer.h"

#include <algorithm>

namespace tagloom::markup {

void TextBuffer::select(std::size_t start, std::size_t length) {
  selStart_ = std::min(start, text_.size());
  selLength_ = std::min(length, text_.size() - selStart_);
}

std::u16string TextBuffer::SelText() const { return text_.substr(selStart_, selLength_); }

void TextBuffer::setSelText(std::u16string_view text) {
  // Nothing selected and nothing to insert: the text is untouched, so it is no edit.
  if (selLength_ == 0 && text.empty()) return;
  text_.replace(selStart_, selLength_, text);
  selStart_ += text.size();
  selLength_ = 0;
  edited();
}

void TextBuffer::LinesAdd(std::u16string_view line) {
  bool lastLineOpen = !text_.empty() && text_.back() != u'\n';
  text_ += appendedLineText(lastLineOpen, line);
  selStart_ = text_.size();
  selLength_ = 0;
  edited();
}

void TextBuffer::edited() {
  modified_ = true;
  ++edits_;
}

}  // namespace tagloom::markup
