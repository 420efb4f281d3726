// A plain text with a selection: the editor operations without any window, for the core
// and its tests. Positions count UTF-16 units; a line break is one position.
#pragma once

#include <cstddef>
#include <string>

#include "markup/editor.h"

namespace tagloom::markup {

class TextBuffer : public Editor {
 public:
  explicit TextBuffer(std::u16string text = {}) : text_(std::move(text)) {}

  const std::u16string& text() const { return text_; }
  // Selects [start, start + length); both are cut to the text.
  void select(std::size_t start, std::size_t length);
  std::size_t selStart() const { return selStart_; }
  std::size_t selLength() const { return selLength_; }

  bool modified() const { return modified_; }
  // The number of edits that changed the text so far.
  int edits() const { return edits_; }

  std::u16string SelText() const override;
  void setSelText(std::u16string_view text) override;
  void LinesAdd(std::u16string_view line) override;

 private:
  void edited();

  std::u16string text_;
  std::size_t selStart_ = 0;
  std::size_t selLength_ = 0;
  bool modified_ = false;
  int edits_ = 0;
};

}  // namespace tagloom::markup
