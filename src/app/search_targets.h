// What the find dialog and "Найти далее" search: the source editor, or on an analysis
// page its listing (or the table's tree). Each is searched by the rules of
// find_replace_search.h and shows what was found as its own selection.
#pragma once

#include <QString>
#include <memory>

#include "app/find_replace_search.h"

class QWidget;

namespace tagloom {

class Page;

class SearchTarget {
 public:
  virtual ~SearchTarget() = default;
  // The view searched takes the keyboard back (a dialog closed).
  virtual void takeFocus() = 0;
  // What a find dialog opened over it takes as its search text; empty for none.
  virtual QString selectedText() const = 0;
  // Selects the occurrence a request from the selection covers and brings it into sight;
  // false when there is none.
  virtual bool find(const SearchOptions& options) = 0;
};

// The target for `view` (a LineView or a QTreeView), or the page when view is null.
std::unique_ptr<SearchTarget> searchTargetFor(QWidget* view, Page& page);

}  // namespace tagloom
