// What the analysis views hold, as plain values: the lines of a read-only memo and the
// nodes of the table tree, in the page's bytes (Windows-1251) with '\n' for every line
// break. A view never grows without bound on a pathological page: an entry (the piece
// of the page one match brings) longer than kEntryLimit is cut, with a marker saying how
// many characters were left out, and once a view holds kViewLimit characters or
// kViewLineLimit lines the matches that follow are counted, not kept, and a last line
// says how many. The limits leave whole the views of a 10 MB page, even one of a million
// table cells or two million tags, and keep a view that the window fills in well under a
// second.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tagloom::analysis {

inline constexpr std::size_t kEntryLimit = 64 * 1024;
inline constexpr std::size_t kViewLimit = 32 * 1024 * 1024;
inline constexpr std::size_t kViewLineLimit = 4'000'000;
// What a tree node costs the limit on top of its text, about what it takes in memory: a
// page of empty cells cannot fill the tree with tens of millions of nodes.
inline constexpr std::size_t kTreeNodeShare = 32;

// Appends an entry with its line breaks (CR LF, CR or LF) as '\n', cut after kEntryLimit
// characters with the marker. Returns the number of line breaks appended.
std::size_t appendEntry(std::string& out, std::string_view entry);
// Appends text with its line breaks as '\n'. Returns the number of line breaks appended.
std::size_t appendText(std::string& out, std::string_view text);
// The last line of a view that had to leave matches out.
std::string leftOutLine(std::size_t matches);

// Counts the matches that a full view leaves out, each once however many of its lines it
// loses.
class LeftOut {
 public:
  void startMatch() { ++match_; }
  void drop() {
    if (lastDropped_ != match_) ++count_, lastDropped_ = match_;
  }
  std::size_t count() const { return count_; }
  void clear() { *this = {}; }

 private:
  std::uint64_t match_ = 0, lastDropped_ = 0;
  std::size_t count_ = 0;
};

// The lines of a read-only memo.
class MemoLines {
 public:
  void clear();
  // The handlers call this once per match before they add its lines.
  void startMatch() { leftOut_.startMatch(); }
  // Adds the line prefix + entry + suffix; the entry is cut when overlong, and line
  // breaks inside any part start new lines.
  void add(std::string_view prefix, std::string_view entry = {}, std::string_view suffix = {});
  // Room for a text of `bytes` bytes, so that adding up to it moves nothing.
  void reserve(std::size_t bytes) { text_.reserve(bytes); }
  // Sets the whole text, as the text run does at its end.
  void setText(std::string text);
  bool full() const { return text_.size() >= kViewLimit || lines_ >= kViewLineLimit; }
  // Whether another line fits; when none does, the current match counts as left out.
  bool room() {
    if (full()) leftOut_.drop();
    return !full();
  }
  // The text shown: body() (the lines joined by '\n') followed by tail() (a line saying
  // how many matches were left out, or nothing).
  std::string text() const { return body() + tail(); }
  const std::string& body() const { return text_; }
  std::string tail() const;
  // Grows with every change, so that a view knows whether it still shows the latest.
  std::uint64_t revision() const { return revision_; }

 private:
  std::string text_;
  std::size_t lines_ = 0;  // lines of text_; 0 while it is empty
  LeftOut leftOut_;
  std::uint64_t revision_ = 0;
};

struct TreeNode {
  std::string text;
  std::vector<std::string> children;
};

// The table tree: rows at the top level with their cells as children, and cells found
// before any row at the top level as well.
class TreeModel {
 public:
  void clear();
  void startMatch() { leftOut_.startMatch(); }
  // Adds a top-level node; returns its index, or nothing when the tree is full.
  std::optional<std::size_t> addTopLevel(std::string_view entry);
  void addChild(std::size_t parent, std::string_view entry);
  // The nodes shown: nodes() and, when matches were left out, a last top-level node
  // saying how many.
  const std::vector<TreeNode>& nodes() const { return nodes_; }
  std::optional<std::string> leftOutNode() const;
  std::uint64_t revision() const { return revision_; }

 private:
  bool admit(std::string_view entry);

  std::vector<TreeNode> nodes_;
  std::size_t size_ = 0;  // characters held, with a share for each node
  LeftOut leftOut_;
  std::uint64_t revision_ = 0;
};

}  // namespace tagloom::analysis
