/*
 * Joins the views of one run into a single UTF-8 string. viewText first assembles page bytes from
 * the tree or the memos, and only then does utf8FromPage decode them through UTF-16, resolving
 * character marks if the run is flagged as marked. Bullets, indents and separators can be added
 * before decoding because they are ASCII.
 */
#include "analysis/view_format.h"

#include "analysis/scan_form.h"
#include "base/utf8.h"

namespace tagloom::analysis {
namespace {

// One tree node: its first line after the bullet, the others under it.
void appendNode(std::string& out, std::string_view bullet, std::string_view text) {
  // Continuation lines are indented by the bullet's width, so a second line under "  - " starts
  // after four spaces.
  std::string indent(bullet.size(), ' ');
  out += bullet;
  for (char c : text) {
    out += c;
    if (c == '\n') out += indent;
  }
  out += '\n';
}

std::string treeText(const TreeModel& tree) {
  std::string out;
  for (const TreeNode& node : tree.nodes()) {
    appendNode(out, "- ", node.text);
    for (const std::string& child : node.children) appendNode(out, "  - ", child);
  }
  if (auto line = tree.leftOutNode()) appendNode(out, "- ", *line);
  return out;
}

std::string memoText(const MemoLines& memo) {
  std::string text = memo.text();
  if (!text.empty()) text += '\n';
  return text;
}

}  // namespace

std::string utf8FromPage(std::string_view bytes, bool marked) {
  std::u16string shown;
  shown.reserve(bytes.size());
  appendShown(shown, bytes, marked);
  return utf8::fromUtf16(shown);
}

std::string viewText(const PageAnalysis& a, Run run) {
  std::string bytes;
  switch (run) {
    case Run::Text:
      bytes = memoText(a.JvDisplayMemo2);
      break;
    case Run::Table: {
      bytes = treeText(a.JvTreeView1);
      std::string listing = memoText(a.JvDisplayMemo1);
      // The tree text already ends with a line break, so one more makes the empty line; with
      // either part empty none is added.
      if (!bytes.empty() && !listing.empty()) bytes += '\n';
      bytes += listing;
      break;
    }
    case Run::Links:
      bytes = memoText(a.JvDisplayMemo3);
      break;
    case Run::Tags:
      bytes = memoText(a.JvDisplayMemo4);
      break;
  }
  return utf8FromPage(bytes, a.marked(run));
}

}  // namespace tagloom::analysis
