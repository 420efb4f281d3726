/*
 * Builds the bounded memo and tree contents of the analysis views. Entries pass through
 * appendEntry, which cuts them and leaves line breaks to appendText; the break counts returned
 * keep a memo's line total current without rescanning its text. A full view hands further matches
 * to LeftOut, which counts a drop only if startMatch was called since the last one counted, so
 * that call has to come before a match's first addition.
 */
#include "analysis/view_text.h"

#include <algorithm>

#include "analysis/page_bytes.h"

namespace tagloom::analysis {
namespace {

// The markers "… [не показано символов: N]" and "… [не показано совпадений: N]", in the
// page's bytes.

std::string cutMarker(std::size_t leftOut) {
  static const std::string prefix = pageBytes(u"… [не показано символов: ");
  return prefix + std::to_string(leftOut) + "]";
}

}  // namespace

std::size_t appendText(std::string& out, std::string_view text) {
  std::size_t copied = 0, breaks = 0;
  // Copies up to `to`, counting the LFs on the way.
  auto copy = [&](std::size_t to) {
    breaks += static_cast<std::size_t>(std::count(text.begin() + copied, text.begin() + to, '\n'));
    out.append(text, copied, to - copied);
  };
  for (std::size_t cr = text.find('\r'); cr != std::string_view::npos;
       cr = text.find('\r', copied)) {
    copy(cr);
    out += '\n';
    ++breaks;
    // CR LF is one break: in "a\r\nb" copying resumes at index 3, while after a lone CR it resumes
    // at the next character.
    copied = cr + 1 < text.size() && text[cr + 1] == '\n' ? cr + 2 : cr + 1;
  }
  copy(text.size());
  return breaks;
}

std::size_t appendEntry(std::string& out, std::string_view entry) {
  // The limit applies to the entry before its line breaks are converted: one of 65,540 bytes keeps
  // 65,536 and its marker says 4.
  if (entry.size() <= kEntryLimit) return appendText(out, entry);
  std::size_t breaks = appendText(out, entry.substr(0, kEntryLimit));
  out += cutMarker(entry.size() - kEntryLimit);
  return breaks;
}

std::string leftOutLine(std::size_t matches) {
  static const std::string prefix = pageBytes(u"… [не показано совпадений: ");
  return prefix + std::to_string(matches) + "]";
}

// ---------------------------------------------------------------- MemoLines

void MemoLines::clear() {
  text_.clear();
  lines_ = 0;
  leftOut_.clear();
  ++revision_;
}

void MemoLines::add(std::string_view prefix, std::string_view entry, std::string_view suffix) {
  // Fullness is tested before adding, so the last line accepted may carry the text past the limit.
  if (full()) return leftOut_.drop();
  // lines_ is tested rather than text_, because an empty first line still needs a break after it.
  if (lines_ > 0) text_ += '\n';
  lines_ += 1 + appendText(text_, prefix) + appendEntry(text_, entry) + appendText(text_, suffix);
  ++revision_;
}

// The view limits are not applied here; the text is kept whole and its lines are counted afresh.
void MemoLines::setText(std::string text) {
  text_ = std::move(text);
  lines_ = text_.empty()
               ? 0
               : 1 + static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '\n'));
  ++revision_;
}

std::string MemoLines::tail() const {
  if (leftOut_.count() == 0) return {};
  return (text_.empty() ? "" : "\n") + leftOutLine(leftOut_.count());
}

// ---------------------------------------------------------------- TreeModel

void TreeModel::clear() {
  nodes_.clear();
  size_ = 0;
  leftOut_.clear();
  ++revision_;
}

bool TreeModel::admit(std::string_view entry) {
  if (size_ >= kViewLimit) {
    leftOut_.drop();
    return false;
  }
  // The entry is charged at no more than its cut length plus the node's share; at 32 each,
  // 1,048,576 empty nodes reach the limit.
  size_ += std::min(entry.size(), kEntryLimit) + kTreeNodeShare;
  ++revision_;
  return true;
}

std::optional<std::size_t> TreeModel::addTopLevel(std::string_view entry) {
  if (!admit(entry)) return std::nullopt;
  TreeNode& node = nodes_.emplace_back();
  appendEntry(node.text, entry);
  return nodes_.size() - 1;
}

// parent must be an index that addTopLevel returned since the last clear, as it is used directly.
void TreeModel::addChild(std::size_t parent, std::string_view entry) {
  if (!admit(entry)) return;
  appendEntry(nodes_[parent].children.emplace_back(), entry);
}

std::optional<std::string> TreeModel::leftOutNode() const {
  if (leftOut_.count() == 0) return std::nullopt;
  return leftOutLine(leftOut_.count());
}

}  // namespace tagloom::analysis
