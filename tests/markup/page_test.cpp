// The page on its own, with no window: the load of a large page, the ways to its whole
// text, its edits, undo steps and change events, and the caret a view takes over.
#include "markup/page.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <functional>

#include "app/find_replace_search.h"
#include "app/search_targets.h"
#include "markup/source_editor.h"

using namespace tagloom;

namespace {

// Large enough to be loaded in pieces; its last line is found nowhere else.
const std::u16string& largePage() {
  // Built once and shared by the tests; the reference handed out stays valid until the program
  // ends.
  static const std::u16string text = [] {
    std::u16string t;
    // The limit is 3 * 2^19 = 1,572,864 UTF-16 units. The loop stops with the first line that
    // reaches it, so the text ends up slightly longer.
    for (int i = 0; t.size() < (std::size_t(3) << 19); ++i)
      t += u"<p>Строка " + QString::number(i).toStdU16String() + u"</p>\n";
    // No break after the last line, so an added line has to bring its own.
    return t + u"<p>последняя</p>";
  }();
  return text;
}

int linesOf(const std::u16string& text) {
  // The text after the last break is a line too, as in QTextDocument::blockCount: "a\nb" gives 2
  // and an empty text 1.
  return int(std::count(text.begin(), text.end(), u'\n')) + 1;
}

}  // namespace

TEST(PageTest, EveryWayToTheWholePageFinishesTheLoadFirst) {
  const std::u16string& text = largePage();
  struct Case {
    const char* name;
    // Gets a page whose load is still running; whatever it calls must finish that load.
    std::function<void(Page&)> check;
  } cases[] = {
      {"the text", [&](Page& p) { EXPECT_EQ(p.text(), text); }},
      {"the document", [&](Page& p) { EXPECT_EQ(p.whole().blockCount(), linesOf(text)); }},
      {"a search",
       [&](Page& p) {
         SearchOptions options;
         options.text = "последняя";
         ASSERT_TRUE(searchTargetFor(nullptr, p)->find(options));
         // Block numbers start at 0, so the last of n lines is n - 1. The word stands on that line
         // alone, so it can be found only once the whole text is there.
         EXPECT_EQ(p.caret().blockNumber(), linesOf(text) - 1);
       }},
      {"an edit at the caret",
       [&](Page& p) {
         // The caret of a freshly opened page is at its start, so the text goes in front.
         p.setSelText(u"<!-- начало -->");
         EXPECT_EQ(p.text(), u"<!-- начало -->" + text);
       }},
      {"a line added",
       [&](Page& p) {
         p.LinesAdd(u"<p>ещё</p>");
         EXPECT_EQ(p.text(), text + u"\n<p>ещё</p>");
       }},
      {"the modified flag set",
       [&](Page& p) {
         p.setModified(true);
         // shown() is used because text() and whole() would finish the load themselves and hide a
         // failure. One is taken off because characterCount includes the closing paragraph
         // separator.
         EXPECT_EQ(p.shown().characterCount() - 1, int(text.size()));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Page page;
    page.openText(text);
    // Without these two preconditions a page loaded in one go would pass every case and prove
    // nothing.
    ASSERT_TRUE(page.isLoading());
    ASSERT_LT(page.shown().blockCount(), linesOf(text));
    c.check(page);
    EXPECT_FALSE(page.isLoading());
  }
}

TEST(PageTest, ALoadWithNoViewEndsByItselfUnmodifiedWithNoChangeEvent) {
  Page page;
  page.openText(largePage());
  // The spy is made after openText, so it would catch just the events raised by later pieces.
  QSignalSpy changes(&page, &Page::changed);
  // Runs the event loop until the load is over; no call here asks for the whole page, which would
  // finish it at once.
  QTRY_VERIFY(!page.isLoading());
  EXPECT_EQ(page.shown().blockCount(), linesOf(largePage()));
  EXPECT_FALSE(page.isModified());
  EXPECT_EQ(changes.count(), 0) << "the pieces belong to the load's one change";
  EXPECT_FALSE(page.shown().isUndoAvailable());
}

TEST(PageTest, AnEditDuringALoadIsAModificationWithItsUndoStep) {
  Page page;
  page.openText(largePage());
  ASSERT_TRUE(page.isLoading());
  // A new cursor is at position 0, inside the part already loaded.
  QTextCursor start(&page.shown());
  page.placeCaret(start);
  // The edit finishes the load first. The rest of the load must neither clear the modified flag
  // nor join the undo step.
  page.setSelText(u"<!DOCTYPE html>\n");
  EXPECT_TRUE(page.isModified());
  QTextDocument& whole = page.whole();
  ASSERT_TRUE(whole.isUndoAvailable());
  whole.undo();
  EXPECT_EQ(page.text(), largePage()) << "the undo takes back the edit alone";
  EXPECT_FALSE(whole.isUndoAvailable()) << "the load itself is no step";
  EXPECT_TRUE(page.isModified()) << "undone back to the file is still a change";
}

TEST(PageTest, EachEditIsOneChangeAndACommandsEditsAreOneUndoStep) {
  Page page;
  // Starts as true, so that a false later shows the handler really ran and saw an unmodified page.
  bool modifiedWhenReplaced = true;
  QObject::connect(&page, &Page::changed, [&] { modifiedWhenReplaced = page.isModified(); });
  QSignalSpy changes(&page, &Page::changed);
  page.loadText("<p>текст</p>");
  EXPECT_EQ(changes.count(), 1);
  EXPECT_FALSE(modifiedWhenReplaced) << "a loaded text is no modification, even to its handlers";
  EXPECT_FALSE(page.isModified());

  // LinesAdd leaves the caret at the end of its line, so setSelText continues there and no break
  // comes between the two.
  page.asOneUndoStep([&] {
    page.LinesAdd(u"<p>раз</p>");
    page.setSelText(u"<p>два</p>");
  });
  // One event from the load and one from each of the two edits; grouping them for undo does not
  // merge their events.
  EXPECT_EQ(changes.count(), 3);
  EXPECT_TRUE(page.isModified());
  EXPECT_EQ(page.text(), u"<p>текст</p>\n<p>раз</p><p>два</p>");
  page.whole().undo();
  EXPECT_EQ(page.text(), u"<p>текст</p>");
  EXPECT_FALSE(page.whole().isUndoAvailable());

  // An edit that changes nothing still raises its one event.
  page.placeCaret(QTextCursor(&page.whole()));
  // The caret has no selection and the new text is empty, yet replace counts this as an edit,
  // unlike setSelText(u"") on Memo1.
  page.replace(page.caret(), QString());
  EXPECT_EQ(changes.count(), 5) << "the undo and the empty edit";
}

TEST(PageTest, AViewTakesTheCaretOverAndLeavesItBehind) {
  Page page;
  page.loadText("<p>один</p>\n<p>два</p>");
  QTextCursor caret(&page.whole());
  // The first line with its break takes 12 characters, so 14 is two characters into the second
  // line, a place no default would give.
  caret.setPosition(14);
  page.placeCaret(caret);
  {
    // The view lives in this inner block so that it is destroyed while the page goes on.
    SourceEditor view(page);
    EXPECT_EQ(view.textCursor().position(), 14);
    EXPECT_EQ(view.document(), &page.shown());
    view.moveCursor(QTextCursor::End);
    // 12 characters for the first line with its break and 10 for the second make 22, the end of
    // the text.
    EXPECT_EQ(page.caret().position(), 22) << "the view's caret is the page's";
    page.setSelText(u"!");
    EXPECT_EQ(view.textCursor().position(), 23);
  }
  EXPECT_EQ(page.caret().position(), 23) << "where the view left it";
  EXPECT_EQ(page.text(), u"<p>один</p>\n<p>два</p>!");
}

TEST(PageTest, ACaretOnlyFocusedLeavesTheViewWhereTheUserScrolledIt) {
  Page page;
  QString text;
  // Far more lines than fit into the 200 pixels below, so there is something to scroll.
  for (int i = 0; i < 500; ++i) text += QString("<p>%1</p>\n").arg(i);
  page.loadText(text);
  SourceEditor view(page);
  view.resize(300, 200);
  view.show();
  // The scroll range depends on the laid-out view, so the window must be on screen before the bar
  // is used.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  QScrollBar* bar = view.verticalScrollBar();
  bar->setValue(bar->maximum());  // the caret stays at the top, off screen
  // The same caret is placed twice and only the Reveal value differs: Focused keeps the scroll
  // position, Shown scrolls back up to the caret.
  page.placeCaret(page.caret(), Reveal::Focused);
  EXPECT_EQ(bar->value(), bar->maximum());
  page.placeCaret(page.caret(), Reveal::Shown);
  EXPECT_EQ(bar->value(), 0);
}
