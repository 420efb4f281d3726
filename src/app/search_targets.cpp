/*
 * Puts three kinds of view behind one search interface. searchTargetFor picks the adapter from the
 * widget's runtime type; the adapter passes the view's contents and current position to a search
 * function and makes a hit the view's new selection or current node, where the next search starts.
 * A miss returns false before the view is touched. The adapters hold plain references, so a target
 * must not outlive its view or page.
 */
#include "app/search_targets.h"

#include <QTreeView>

#include "analysis/line_view.h"
#include "markup/page.h"

namespace tagloom {
namespace {

class PageTarget : public SearchTarget {
 public:
  explicit PageTarget(Page& page) : page_(page) {}
  void takeFocus() override { page_.placeCaret(page_.caret(), Reveal::Focused); }
  QString selectedText() const override {
    QString text = page_.caret().selectedText();
    // QTextCursor separates selected paragraphs with U+2029; a selection over two lines is given
    // out with a newline instead.
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
  }
  bool find(const SearchOptions& options) override {
    QTextCursor found = findFrom(page_.whole(), page_.caret(), options);
    if (found.isNull()) return false;
    page_.placeCaret(found);
    return true;
  }

 private:
  Page& page_;
};

class ListingTarget : public SearchTarget {
 public:
  explicit ListingTarget(LineView& view) : view_(view) {}
  void takeFocus() override { view_.setFocus(Qt::OtherFocusReason); }
  QString selectedText() const override { return view_.selectedText(); }
  bool find(const SearchOptions& options) override {
    const qsizetype at = findInText(view_.toPlainText(), view_.selectionStart(),
                                    view_.selectionEnd(), options);
    if (at < 0) return false;
    // The end is exclusive: a 4-character text found at 10 selects 10 to 14.
    view_.setSelection(at, at + options.text.size());
    return true;
  }

 private:
  LineView& view_;
};

// The tree's nodes are found whole: the current node becomes the one holding the text.
class TreeTarget : public SearchTarget {
 public:
  explicit TreeTarget(QTreeView& tree) : tree_(tree) {}
  void takeFocus() override { tree_.setFocus(Qt::OtherFocusReason); }
  QString selectedText() const override { return {}; }
  bool find(const SearchOptions& options) override {
    const QModelIndex found = findInTree(*tree_.model(), tree_.currentIndex(), options);
    if (!found.isValid()) return false;
    tree_.setCurrentIndex(found);
    tree_.scrollTo(found);
    return true;
  }

 private:
  QTreeView& tree_;
};

}  // namespace

// qobject_cast gives null for a null view, so that case, like a widget of any other type, falls
// through to the page.
std::unique_ptr<SearchTarget> searchTargetFor(QWidget* view, Page& page) {
  if (auto* listing = qobject_cast<LineView*>(view)) return std::make_unique<ListingTarget>(*listing);
  if (auto* tree = qobject_cast<QTreeView*>(view)) return std::make_unique<TreeTarget>(*tree);
  return std::make_unique<PageTarget>(page);
}

}  // namespace tagloom
