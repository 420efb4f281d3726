// The search rules of the find and replace dialogs, on a bare document.
#include <gtest/gtest.h>

#include <QStandardItemModel>
#include <QTextDocument>

#include "app/find_replace_search.h"

using namespace tagloom;

namespace {

// Checks searching and replacing through table-driven cases: each row gives a text, a starting
// point, a search text and options, and the loop below the table runs the search and compares the
// outcome. Plain strings, documents, item trees and the current selection are covered, with the
// same option constants shared by the tests. Helpers turn a short option set into search options
// and build cursors, so a row needs only plain numbers. Replacement is checked for its result, its
// count and the caret it leaves, then for how it appears to change listeners and to undo.
struct Options {
  bool matchCase = false, wholeWord = false, down = true;
};

// Fills the result by position, so the order here must follow the field order of SearchOptions:
// text, case, whole word, direction.
SearchOptions make(const QString& text, Options o) {
  return {text, o.matchCase, o.wholeWord, o.down};
}

// The first move sets both ends, the second only the position. An anchor of 3 with position 0
// therefore gives a selection made backwards, and equal values give a bare caret.
QTextCursor selecting(QTextDocument& doc, int anchor, int position) {
  QTextCursor c(&doc);
  c.setPosition(anchor);
  c.setPosition(position, QTextCursor::KeepAnchor);
  return c;
}

// The values in these constants go in the order case, whole word, down; kDown keeps the defaults.
constexpr Options kDown{};
constexpr Options kUp{false, false, false};
constexpr Options kCase{true, false, true};
constexpr Options kWord{false, true, true};
constexpr Options kWordUp{false, true, false};

}  // namespace

TEST(FindSearch, FindsInTheRangeOfTheDirectionWithTheOptions) {
  struct Case {
    const char* name;
    QString text;
    int anchor, position;  // the selection the search starts from
    QString search;
    Options options;
    int start, end;  // the occurrence found; -1 for none
  } cases[] = {
      {"down from the caret", "cat cat", 0, 0, "cat", kDown, 0, 3},
      {"down starts after the selection", "cat cat", 0, 3, "cat", kDown, 4, 7},
      {"down, selection made backwards", "cat cat", 3, 0, "cat", kDown, 4, 7},
      {"down, nothing after the last", "cat cat", 4, 7, "cat", kDown, -1, -1},
      {"up finds the nearest before the selection", "cat cat cat", 8, 11, "cat", kUp, 4, 7},
      {"up never returns one running past the selection start", "aaa", 2, 2, "aa", kUp, 0, 2},
      {"up from the start finds nothing", "cat cat", 0, 0, "cat", kUp, -1, -1},
      {"case ignored by default", "Cat cat", 0, 0, "cAT", kDown, 0, 3},
      {"match case", "Cat cat", 0, 0, "cat", kCase, 4, 7},
      {"Cyrillic case ignored", "Кот кот", 0, 0, "кОТ", kDown, 0, 3},
      {"part of a word found without whole word", "concat cat", 0, 0, "cat", kDown, 3, 6},
      {"whole word skips a part of a word", "concat cat", 0, 0, "cat", kWord, 7, 10},
      {"whole word going up", "cat concat", 10, 10, "cat", kWordUp, 0, 3},
      {"whole word, only parts of words", "concat cats", 0, 0, "cat", kWord, -1, -1},
      {"on a later line", "a\ncat", 0, 0, "cat", kDown, 2, 5},
      {"an empty search text is never found", "cat", 0, 0, "", kDown, -1, -1},
  };
  // A down search starts at the larger end of the selection and an up search must end by the
  // smaller one. With "aaa" and the caret at 2, going up for "aa" gives 0 to 2, since the
  // occurrence at 1 would run to 3.
  for (const auto& c : cases) {
    // A plain text, as the analysis listings hold it, is searched by the same rules.
    EXPECT_EQ(findInText(c.text, std::min(c.anchor, c.position), std::max(c.anchor, c.position),
                         make(c.search, c.options)),
              c.start)
        << c.name << ", in a plain text";
    QTextDocument doc(c.text);
    QTextCursor found =
        findFrom(doc, selecting(doc, c.anchor, c.position), make(c.search, c.options));
    if (c.start < 0) {
      EXPECT_TRUE(found.isNull()) << c.name << ": found at " << found.selectionStart();
      continue;
    }
    ASSERT_FALSE(found.isNull()) << c.name;
    // The anchor is at the start and the position at the end even when the search went up.
    EXPECT_EQ(found.anchor(), c.start) << c.name;
    EXPECT_EQ(found.position(), c.end) << c.name;
  }
}

TEST(FindSearch, ATreeIsSearchedNodeByNodeInTheOrderItIsShown) {
  // TR (Имя, 1 & 2), TR (cat, x), concat
  QStandardItemModel model;
  // Each cell becomes a child row in column 0, not a further column, so cells are addressed by row
  // under their parent. The model owns the items once appended.
  auto addRow = [&](const QString& text, QStringList cells) {
    auto* row = new QStandardItem(text);
    for (const QString& cell : cells) row->appendRow(new QStandardItem(cell));
    model.appendRow(row);
  };
  addRow("TR", {"Имя", "1\u00A0& 2"});
  addRow("TR", {"cat", "x"});
  addRow("concat", {});
  // Taken only after all rows are in, as changing a model can invalidate plain indexes. The
  // invalid index none means both "start from no node" and "nothing found".
  const QModelIndex none, firstRow = model.index(0, 0), cat = model.index(0, 0, model.index(1, 0)),
                    concat = model.index(2, 0);
  struct Case {
    const char* name;
    QModelIndex from;
    QString search;
    Options options;
    QModelIndex found;
  } cases[] = {
      {"down from no node: the first that holds it", none, "cat", kDown, cat},
      {"down from a node: after it", cat, "cat", kDown, concat},
      {"down past the last", concat, "cat", kDown, none},
      {"up from no node: the last that holds it", none, "cat", kUp, concat},
      {"up from a node: before it, children after their parent", concat, "tr", kUp,
       model.index(1, 0)},
      {"up to the first", model.index(0, 0, firstRow), "tr", kUp, firstRow},
      {"whole word", none, "cat", kWordUp, cat},
      {"match case", none, "tr", kCase, none},
      {"a no-break space is a space", none, "1 &", kDown, model.index(1, 0, firstRow)},
      {"an empty search text", none, "", kDown, none},
  };
  // The order is parent first, then its children: TR, Имя, 1 & 2, TR, cat, x, concat. Going up
  // from concat for "tr" passes x and cat before reaching the second TR.
  for (const Case& c : cases)
    EXPECT_EQ(findInTree(model, c.from, make(c.search, c.options)), c.found) << c.name;
}

TEST(FindSearch, SelectionMatchesOnlyAWholeOccurrenceUnderTheOptions) {
  struct Case {
    const char* name;
    QString text;
    int start, end;
    QString search;
    Options options;
    bool matches;
  } cases[] = {
      {"the search text selected", "a cat", 2, 5, "cat", kDown, true},
      {"case ignored", "a Cat", 2, 5, "cat", kDown, true},
      {"case differs under match case", "a Cat", 2, 5, "cat", kCase, false},
      {"part of a word", "concat", 3, 6, "cat", kDown, true},
      {"part of a word under whole word", "concat", 3, 6, "cat", kWord, false},
      {"more than the search text", "a cat", 1, 5, "cat", kDown, false},
      {"less than the search text", "a cat", 2, 4, "cat", kDown, false},
      {"nothing selected", "cat", 0, 0, "cat", kDown, false},
      {"direction does not matter", "cat", 0, 3, "cat", kUp, true},
  };
  for (const auto& c : cases) {
    QTextDocument doc(c.text);
    // The selection must be exactly one occurrence; for whole word the letters around it count
    // too, so 3 to 6 of "concat" fails.
    EXPECT_EQ(selectionMatches(selecting(doc, c.start, c.end), make(c.search, c.options)),
              c.matches)
        << c.name;
  }
}

TEST(FindSearch, ReplaceAllNeverSearchesAReplacementAgain) {
  struct Case {
    const char* name;
    QString text;
    int caret;
    QString search, replacement;
    Options options;
    QString result;
    int count;
    int caretAfter;
  } cases[] = {
      {"doubling, caret at the start, down", "a a a", 0, "a", "aa", kDown, "aa aa aa", 3, 8},
      {"doubling, caret at the end, up", "a a a", 5, "a", "aa", kUp, "aa aa aa", 3, 0},
      {"caret at the start, up", "a a a", 0, "a", "aa", kUp, "a a a", 0, 0},
      {"caret at the end, down", "a a a", 5, "a", "aa", kDown, "a a a", 0, 5},
      {"from the middle, down", "a a a", 2, "a", "aa", kDown, "a aa aa", 2, 7},
      {"a new occurrence made by a replacement, down", "abb", 0, "ab", "a", kDown, "ab", 1, 1},
      {"a new occurrence made by a replacement, up", "aab", 3, "ab", "b", kUp, "ab", 1, 1},
      {"match case and whole word",
       "Cat cat concat",
       0,
       "cat",
       "dog",
       {true, true, true},
       "Cat dog concat",
       1,
       7},
      {"an empty replacement removes", "x-x-x", 0, "x", "", kDown, "--", 3, 2},
      {"across lines", "a\na", 0, "a", "b", kDown, "b\nb", 2, 3},
  };
  for (const auto& c : cases) {
    QTextDocument doc(c.text);
    QTextCursor from = selecting(doc, c.caret, c.caret);
    // Each search goes on from the edge of the last replacement. In "abb", replacing "ab" with "a"
    // leaves "ab" with the caret at 1; the new occurrence starts at 0, behind the caret, so the
    // count stays 1.
    EXPECT_EQ(replaceAll(doc, from, make(c.search, c.options), c.replacement), c.count) << c.name;
    EXPECT_EQ(doc.toPlainText(), c.result) << c.name;
    // Going down the caret ends after the last replacement, going up at the start of the last one
    // made; with no match it stays put.
    EXPECT_EQ(from.position(), c.caretAfter) << c.name;
    EXPECT_FALSE(from.hasSelection()) << c.name;
  }
}

TEST(FindSearch, ReplaceAllIsOneChangeAndOneUndoStep) {
  QTextDocument doc("a a a");
  // Starts from an empty undo stack, so a step found later can only come from the replacement.
  doc.clearUndoRedoStacks();
  int changes = 0;
  QObject::connect(&doc, &QTextDocument::contentsChanged, [&] { ++changes; });
  QTextCursor from(&doc);
  ASSERT_EQ(replaceAll(doc, from, make("a", kDown), "aa"), 3);
  EXPECT_EQ(changes, 1);
  doc.undo();
  EXPECT_EQ(doc.toPlainText(), "a a a");
  EXPECT_FALSE(doc.isUndoAvailable()) << "the whole series was one undo step";

  // The undo above also emitted contentsChanged, so the counter must start again from zero.
  changes = 0;
  QTextCursor nothing(&doc);
  EXPECT_EQ(replaceAll(doc, nothing, make("b", kDown), "bb"), 0);
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(doc.isUndoAvailable()) << "nothing found, nothing recorded";
}
