// "Найти...", "Найти далее" and "Заменить..." on the running window: the dialogs, their
// hand-over of the search text, the requests, the beep and the one change event.
#include "app/find_replace.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextDocument>
#include <QTreeView>
#include <algorithm>
#include <string>
#include <vector>

#include "analysis/analysis_views.h"
#include "analysis/line_view.h"
#include "edit_view_fixture.h"

using namespace tagloom;

namespace {

// Works through the real dialogs: a test fills in the fields, clicks a button and then looks at
// the selection, the text, the beeps and the page's change signal.
class FindReplaceTest : public tagloom::testing::EditViewTest {
 protected:
  FindReplace& findReplace() { return *form().findChild<FindReplace*>("FindReplace"); }
  // Runs the find command only while there is no dialog yet. That first run also takes over the
  // current selection as the search text, so tests about the hand-over choose the command
  // themselves; later calls leave the dialog's fields alone.
  FindDialog& findDialog() {
    if (!findReplace().findDialog()) choose("find1");
    return *findReplace().findDialog();
  }
  // Works like findDialog(), but a first call may also take its text from an existing find dialog.
  ReplaceDialog& replaceDialog() {
    if (!findReplace().replaceDialog()) choose("replace1");
    return *findReplace().replaceDialog();
  }
  // Puts the caret at 0 after loading, so that the first search of a test starts from a known
  // place.
  void setText(const QString& text) {
    memo().page().loadText(text);
    caretAt(0);
  }
  // Sets every option on each call, so nothing carries over from an earlier request in the same
  // dialog. Up and Down exclude each other, so checking one is enough.
  static void setUp(SearchDialog& d, const QString& text, bool matchCase = false,
                    bool wholeWord = false, bool down = true) {
    d.SearchText->setText(text);
    d.MatchCase->setChecked(matchCase);
    d.WholeWord->setChecked(wholeWord);
    (down ? d.Down : d.Up)->setChecked(true);
  }
};

}  // namespace

TEST_F(FindReplaceTest, FindTakesTheSelectionAndKeepsItsTextOtherwise) {
  setText("one two one");
  // Positions 4 to 7 hold "two". The second opening further down happens with a bare caret and has
  // to keep this text instead of emptying the field.
  selectRange(4, 7);
  choose("find1");
  FindDialog* dialog = findReplace().findDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->isModal());
  EXPECT_EQ(dialog->searchText(), "two");
  EXPECT_TRUE(dialog->Down->isChecked()) << "direction is down at first";
  EXPECT_EQ(selected(), "two") << "showing the dialog keeps the selection";

  caretAt(0);
  dialog->hide();
  choose("find1");
  EXPECT_EQ(findReplace().findDialog(), dialog) << "made once and kept";
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->searchText(), "two");
}

TEST_F(FindReplaceTest, ADialogMadeLaterTakesTheOthersSearchTextOnlyWhenMade) {
  setText("one two");
  selectRange(0, 3);
  choose("find1");  // find dialog: "one"
  caretAt(0);
  choose("replace1");
  ReplaceDialog& replace = *findReplace().replaceDialog();
  EXPECT_EQ(replace.searchText(), "one") << "taken from the find dialog when made";
  EXPECT_EQ(replace.replacement(), "");

  replace.SearchText->setText("two");
  replace.ReplaceText->setText("2");
  // The caret selects nothing here, so the find dialog could only change by taking "two" from the
  // replace dialog, and it must not.
  choose("find1");
  EXPECT_EQ(findDialog().searchText(), "one") << "no hand-over once both exist";
  selectRange(0, 3);
  choose("replace1");
  EXPECT_EQ(replace.searchText(), "one") << "the selection wins";
  EXPECT_EQ(replace.replacement(), "2") << "the replacement text is never handed over";
}

TEST_F(FindReplaceTest, AFindDialogMadeAfterTheReplaceDialogTakesItsText) {
  setText("one two");
  selectRange(4, 7);
  // The hand-over also works in this direction: the replace dialog gets "two" from the selection,
  // and the find dialog made later has no selection and copies it from there.
  choose("replace1");
  caretAt(0);
  choose("find1");
  EXPECT_EQ(findDialog().searchText(), "two");
}

TEST_F(FindReplaceTest, FindRequestsSelectEachOccurrenceInTheDirection) {
  setText("cat Cat concat cat");
  FindDialog& d = findDialog();
  // Created after the text was loaded, so only changes caused by the searches are counted.
  QSignalSpy changes(&memo().page(), &Page::changed);

  setUp(d, "cat", /*matchCase=*/true, /*wholeWord=*/true);
  d.FindNext->click();
  EXPECT_EQ(selection(), std::make_pair(0, 3));
  d.FindNext->click();
  EXPECT_EQ(selection(), std::make_pair(15, 18)) << "skips Cat and concat";
  d.FindNext->click();
  EXPECT_EQ(selection(), std::make_pair(15, 18)) << "nothing more: the selection stays";
  EXPECT_EQ(dialogs.beeps, 0) << "a request that finds nothing does not beep";
  EXPECT_TRUE(d.isVisible());

  // The selection is still 15 to 18. Going up, a match has to end at or before 15, which gives 11
  // to 14 inside "concat" now that whole word is off, and then "Cat" at 4 now that case is
  // ignored.
  setUp(d, "cat", false, false, /*down=*/false);
  d.FindNext->click();
  EXPECT_EQ(selection(), std::make_pair(11, 14)) << "up: the part of concat";
  d.FindNext->click();
  EXPECT_EQ(selection(), std::make_pair(4, 7));
  EXPECT_EQ(changes.count(), 0) << "finding changes no text";
  EXPECT_FALSE(form().isModified());
}

TEST_F(FindReplaceTest, FindNextRepeatsTheLastSearchAndBeepsWhenThereIsNothing) {
  setText("ab ab ab");
  // A bare caret in the middle, so a wrongly started search would move it visibly.
  selectRange(3, 3);
  choose("findnext1");
  EXPECT_EQ(dialogs.beeps, 1) << "no last search yet";
  EXPECT_EQ(selection(), std::make_pair(3, 3));

  FindDialog& d = findDialog();
  setUp(d, "");
  d.FindNext->click();
  choose("findnext1");
  EXPECT_EQ(dialogs.beeps, 2) << "a request with an empty text is no last search";

  setUp(d, "ab");
  // The occurrences start at 0, 3 and 6. The dialog's request finds the first, two repeats find
  // the others, and the third repeat has nothing left and beeps.
  caretAt(0);
  d.FindNext->click();
  EXPECT_EQ(selection(), std::make_pair(0, 2));
  choose("findnext1");
  EXPECT_EQ(selection(), std::make_pair(3, 5));
  choose("findnext1");
  EXPECT_EQ(selection(), std::make_pair(6, 8));
  EXPECT_EQ(dialogs.beeps, 2);
  choose("findnext1");
  EXPECT_EQ(dialogs.beeps, 3) << "the last occurrence was found";
  EXPECT_EQ(selection(), std::make_pair(6, 8));

  // The replace dialog searching makes it the last search, with its own options.
  ReplaceDialog& r = replaceDialog();
  // Starting from the selection at 6, the upward search gives 3, and the repeat then gives 0: the
  // direction belongs to the last search and is not reset to down.
  setUp(r, "ab", false, false, /*down=*/false);
  r.FindNext->click();
  EXPECT_EQ(selection(), std::make_pair(3, 5));
  choose("findnext1");
  EXPECT_EQ(selection(), std::make_pair(0, 2));
  EXPECT_EQ(dialogs.beeps, 3);

  // No new request is made after clearing, so the repeat must read the text from the dialog's
  // field at that moment instead of from a stored copy.
  d.SearchText->clear();
  r.SearchText->clear();
  choose("findnext1");
  EXPECT_EQ(dialogs.beeps, 4) << "the last search's text is empty now";
}

TEST_F(FindReplaceTest, ReplaceReplacesAMatchingSelectionThenFinds) {
  setText("cat Cat cat");
  ReplaceDialog& d = replaceDialog();
  setUp(d, "cat", /*matchCase=*/true);
  d.ReplaceText->setText("dog");
  // Made after the dialog and the text are in place, so each counted signal comes from a click on
  // a button.
  QSignalSpy changes(&memo().page(), &Page::changed);

  selectRange(4, 7);  // "Cat" does not match under match case
  d.ReplaceOne->click();
  EXPECT_EQ(memo().toPlainText(), "cat Cat cat");
  EXPECT_EQ(selection(), std::make_pair(8, 11)) << "found the next one instead";
  EXPECT_EQ(changes.count(), 0);

  // The selection is now the match at 8 to 11, so this click replaces it. The search that follows
  // finds nothing further, and the caret stays at 11, behind "dog".
  d.ReplaceOne->click();
  EXPECT_EQ(memo().toPlainText(), "cat Cat dog");
  EXPECT_EQ(changes.count(), 1) << "one replacement, one change event";
  EXPECT_EQ(selection(), std::make_pair(11, 11)) << "nothing more: caret after the replacement";

  // With a bare caret the first click can only find; a second click on the found selection does
  // the replacing.
  caretAt(0);
  d.ReplaceOne->click();
  EXPECT_EQ(memo().toPlainText(), "cat Cat dog") << "an empty selection is no match";
  EXPECT_EQ(selection(), std::make_pair(0, 3));
  d.ReplaceOne->click();
  EXPECT_EQ(memo().toPlainText(), "dog Cat dog");
  EXPECT_TRUE(form().isModified());
  memo().undo();
  EXPECT_EQ(memo().toPlainText(), "cat Cat dog") << "each replacement is one undo step";
}

// The replacement "aa" contains the search text "a", so a search that went back over replaced text
// would never come to an end. The occurrences start at 0, 2 and 4, and replacing all three gives 8
// characters, hence the caret at 8.
TEST_F(FindReplaceTest, ReplaceAllRaisesOneChangeEventAndNeverReSearchesAReplacement) {
  // The editor reports a selection change only when a selection appears, goes or moves;
  // a caret that moves with nothing selected is no selection change.
  struct Case {
    const char* name;
    int anchor, caret;
    bool down;
    QString result;
    int changeEvents;
    int selectionChanges;
    std::pair<int, int> selectionAfter;
  } cases[] = {
      {"caret at the start, down", 0, 0, true, "aa aa aa", 1, 0, {8, 8}},
      {"caret at the end, up", 5, 5, false, "aa aa aa", 1, 0, {0, 0}},
      {"caret at the start, up", 0, 0, false, "a a a", 0, 0, {0, 0}},
      {"the first selected, down from its end", 0, 1, true, "a aa aa", 1, 1, {7, 7}},
      {"the last selected, nothing after it", 4, 5, true, "a a a", 0, 0, {4, 5}},
  };
  for (const auto& c : cases) {
    setText("a a a");
    // Cleared in every round, so the modified flag checked at the end depends on this round's
    // replacements alone.
    form().setModified(false);
    selectRange(c.anchor, c.caret);
    ReplaceDialog& d = replaceDialog();
    setUp(d, "a", false, false, c.down);
    d.ReplaceText->setText("aa");
    // Both spies are created after the selection is set, otherwise setting it would be counted as
    // well.
    QSignalSpy changes(&memo().page(), &Page::changed);
    QSignalSpy selectionChanges(&memo(), &SourceView::selectionChanged);
    d.ReplaceAll->click();
    EXPECT_EQ(memo().toPlainText(), c.result) << c.name;
    EXPECT_EQ(changes.count(), c.changeEvents) << c.name;
    EXPECT_EQ(selectionChanges.count(), c.selectionChanges) << c.name;
    EXPECT_EQ(selection(), c.selectionAfter) << c.name;
    EXPECT_EQ(form().isModified(), c.changeEvents > 0) << c.name;
    if (c.changeEvents) {
      memo().undo();
      EXPECT_EQ(memo().toPlainText(), "a a a") << c.name << ": one undo step";
    }
  }
}

// A selection of several lines handed over as the search text, and search texts with line
// breaks in general: every request matches across the break like anywhere else.
TEST_F(FindReplaceTest, ASearchTextWithALineBreakMatchesAcrossLines) {
  // Positions: the breaks are at 2, 8 and 15 and the text has 18 characters. "b\nc" therefore
  // matches at 1 to 4, and at 7 to 10 when case is ignored.
  const QString text = "ab\ncd ab\nCD abc\ncd";
  setText(text);
  selectRange(0, 5);
  choose("find1");
  FindDialog& find = findDialog();
  // QTextCursor::selectedText() marks a break with U+2029, so the search text has to arrive with
  // an ordinary \n to be found again.
  EXPECT_EQ(find.searchText(), "ab\ncd") << "the selection's line break is handed over";
  find.FindNext->click();
  EXPECT_EQ(selection(), std::make_pair(6, 11)) << "the next one, in another case";

  struct Case {
    const char* name;
    int anchor, caret;
    QString search;
    bool matchCase, wholeWord, down;
    std::pair<int, int> found;  // the selection afterwards; unchanged when nothing is found
  } cases[] = {
      {"down from the caret", 0, 0, "b\nc", false, false, true, {1, 4}},
      {"down after the selection", 1, 4, "b\nc", false, false, true, {7, 10}},
      {"down under match case", 0, 0, "b\nC", true, false, true, {7, 10}},
      {"up ends at or before the selection", 9, 9, "b\nc", false, false, false, {1, 4}},
      {"up from the end", 18, 18, "b\nc", false, false, false, {7, 10}},
      {"a break alone", 3, 3, "\n", false, false, true, {8, 9}},
      {"whole word, a word ending its line", 0, 0, "abc", false, true, true, {12, 15}},
      {"whole word, a word starting its line", 9, 9, "cd", false, true, false, {3, 5}},
      {"whole word going up past a part of a word", 18, 18, "ab", false, true, false, {6, 8}},
      {"whole word across the break", 0, 0, "ab\ncd", false, true, true, {0, 5}},
      {"whole word, parts of words across the break", 0, 0, "b\nc", false, true, true, {0, 0}},
      {"match case skips the other case at a line start", 5, 5, "cd", true, true, true, {16, 18}},
  };
  for (const auto& c : cases) {
    setUp(find, c.search, c.matchCase, c.wholeWord, c.down);
    selectRange(c.anchor, c.caret);
    find.FindNext->click();
    EXPECT_EQ(selection(), c.found) << c.name;
  }

  ReplaceDialog& replace = replaceDialog();
  setUp(replace, "b\nc");
  replace.ReplaceText->setText("-");
  // Three characters become one, so the next match moves from 7 to 5 and is selected at 5 to 8.
  selectRange(1, 4);
  replace.ReplaceOne->click();
  EXPECT_EQ(memo().toPlainText(), "a-d ab\nCD abc\ncd") << "a selection across the break";
  EXPECT_EQ(selection(), std::make_pair(5, 8)) << "then the next one";
  replace.ReplaceOne->click();
  EXPECT_EQ(memo().toPlainText(), "a-d a-D abc\ncd");
}

// Occurrences far apart are replaced each on its own, the text between them untouched;
// still one change, one undo step, the caret after the last replacement (going up: at the
// first occurrence).
TEST_F(FindReplaceTest, ReplaceAllOfOccurrencesFarApart) {
  // Four occurrences each grow by one character, so a later position is only right if the earlier
  // replacements are taken into account; the long gaps make an error there show in the text.
  const QString gap(3000, 'x');
  const QString text = "ab " + gap + " ab ab\n" + gap + "\nab";
  for (bool down : {true, false}) {
    setText(text);
    // Each direction starts at the end of the text from which it can reach every occurrence.
    caretAt(down ? 0 : int(text.size()));
    ReplaceDialog& d = replaceDialog();
    setUp(d, "ab", false, false, down);
    d.ReplaceText->setText("ABC");
    QSignalSpy changes(&memo().page(), &Page::changed);
    d.ReplaceAll->click();
    const QString replaced = "ABC " + gap + " ABC ABC\n" + gap + "\nABC";
    EXPECT_EQ(memo().toPlainText(), replaced) << down;
    EXPECT_EQ(changes.count(), 1) << down;
    EXPECT_EQ(selection(), down ? std::make_pair(int(replaced.size()), int(replaced.size()))
                                : std::make_pair(0, 0))
        << down;
    memo().undo();
    EXPECT_EQ(memo().toPlainText(), text) << down << ": one undo step";
  }
}

TEST_F(FindReplaceTest, ReplaceAllReplacesSearchTextsWithLineBreaks) {
  // The text has four lines. The first two rows remove two breaks and leave two lines. In the last
  // row the caret stands before the break at 8, so only the break at 2 is removed and three lines
  // remain.
  struct Case {
    const char* name;
    int caret;
    QString search, replacement;
    bool down;
    QString result;
    int lines;
  } cases[] = {
      {"across the break, down", 0, "b\nc", "-", true, "a-d a-D abc\ncd", 2},
      {"across the break, up", 18, "b\nc", "-", false, "a-d a-D abc\ncd", 2},
      {"joining the lines", 0, "\n", " ", true, "ab cd ab CD abc cd", 1},
      {"up from a line's end: only the breaks before it", 8, "\n", "", false, "abcd ab\nCD abc\ncd",
       3},
  };
  for (const auto& c : cases) {
    setText("ab\ncd ab\nCD abc\ncd");
    caretAt(c.caret);
    ReplaceDialog& d = replaceDialog();
    setUp(d, c.search, false, false, c.down);
    d.ReplaceText->setText(c.replacement);
    QSignalSpy changes(&memo().page(), &Page::changed);
    d.ReplaceAll->click();
    EXPECT_EQ(memo().toPlainText(), c.result) << c.name;
    // The number of text blocks is checked besides the string, since toPlainText() alone does not
    // show how the document is divided into lines.
    EXPECT_EQ(memo().document()->blockCount(), c.lines) << c.name;
    EXPECT_EQ(changes.count(), 1) << c.name;
    memo().undo();
    EXPECT_EQ(memo().toPlainText(), "ab\ncd ab\nCD abc\ncd") << c.name << ": one undo step";
  }
}

// Pages keep no-break spaces; the search sees each as a space, so a search text typed with
// a space finds them, one taken from a selection that holds them is found again, and
// replacing leaves them as they are.
TEST_F(FindReplaceTest, ANoBreakSpaceIsASpaceToTheSearch) {
  // The no-break space is at position 1 and the ordinary one at 5, so the same search has to match
  // at 0 to 3 and at 4 to 7.
  setText(QStringLiteral("a\u00A0b a b"));
  selectRange(0, 3);
  choose("find1");
  FindDialog& d = findDialog();
  // The field keeps the no-break space as it was selected; it is treated as a space during the
  // search, not when the text is handed over.
  ASSERT_EQ(d.searchText(), QStringLiteral("a\u00A0b"));
  d.FindNext->click();
  EXPECT_EQ(selection(), std::make_pair(4, 7));
  setUp(d, "a b", false, false, /*down=*/false);
  d.FindNext->click();
  EXPECT_EQ(selection(), std::make_pair(0, 3));

  ReplaceDialog& r = replaceDialog();
  setUp(r, "a");
  r.ReplaceText->setText("c");
  caretAt(0);
  r.ReplaceAll->click();
  // Reads page().text(), because toPlainText() would show the no-break space as an ordinary one
  // and hide its loss.
  EXPECT_EQ(memo().page().text(), u"c\u00A0b c b") << "the text between keeps its characters";
}

namespace {

// Every occurrence in `text`, found by looking at every position.
std::vector<int> everyOccurrence(const QString& text, const SearchOptions& o) {
  std::vector<int> starts;
  const int n = int(o.text.size());
  const Qt::CaseSensitivity cs = o.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
  for (int s = 0; s + n <= text.size(); ++s) {
    const int e = s + n;
    if (QStringView(text).mid(s, n).compare(o.text, cs) != 0) continue;
    // A whole word needs no letter or digit directly before or after it; the start and the end of
    // the text count as boundaries too.
    if (o.wholeWord && ((s > 0 && text[s - 1].isLetterOrNumber()) ||
                        (e < text.size() && text[e].isLetterOrNumber())))
      continue;
    starts.push_back(s);
  }
  return starts;
}

}  // namespace

// A find reads a long document in stretches of lines that grow as it goes, forwards or
// backwards; wherever a stretch ends, it finds what a search of the whole text finds.
TEST(FindOnALongDocument, FindsWhatASearchOfTheWholeTextFinds) {
  // A page of many short lines, some empty, and one long line.
  QString mixed;
  for (int line = 0; mixed.size() < 12000; ++line) {
    // Has to be tested first, because 700 is also a multiple of 7 and would otherwise become a
    // plain "cat" line.
    if (line == 700)
      mixed += QString(5000, u'y') + "cat";
    else if (line % 7 == 0)
      mixed += "cat";
    else if (line % 11 == 0)
      mixed += "Cat";
    else if (line % 13 == 0)
      mixed += "concat x";
    else
      mixed += QString(line % 4, u'x');
    mixed += u'\n';
  }
  // Long lines with nothing to find around two pairs of lines with " a" and "b" or "-"
  // across the break: starting from each line in turn, a stretch ends right inside the
  // occurrence of "a\nb", or right after "a\n", where whole word must look past it.
  const QString filler = QString(60, u'y') + u'\n';
  // 58 letters, a space, "a" and the break make 61 characters, the same as a filler line, so these
  // lines do not disturb the even spacing around them.
  const QString lineEndingInA = QString(58, u'y') + " a\n";
  const QString sparse = filler.repeated(80) + lineEndingInA + "b" + filler.repeated(81) +
                         lineEndingInA + "-" + filler.repeated(5);
  struct Case {
    const char* name;
    QString text;
    std::vector<const char*> searches;
    int step;         // searches start every `step` characters and at the end,
    bool lineStarts;  // and at every line start
  } cases[] = {
      {"mixed lines", mixed, {"cat", "t\nc", "\n\n", "x\nx"}, 97, false},
      {"sparse lines", sparse, {"a\nb", "a\n", " a\n", "\nb"}, 1000, true},
  };
  for (const auto& c : cases) {
    // A line break takes one position in the document just as in the string, so string indexes can
    // be used as cursor positions.
    QTextDocument document(c.text);
    std::vector<int> from;
    for (int at = 0; at < c.text.size(); ++at) {
      if (at % c.step == 0) from.push_back(at);
      // The position after a break is the start of the next line. A start may be listed twice,
      // which only repeats a check.
      if (c.lineStarts && c.text[at] == u'\n') from.push_back(at + 1);
    }
    from.push_back(int(c.text.size()));
    for (const char* search : c.searches) {
      // The two bits of the counter give the four combinations of the two flags.
      for (int options = 0; options < 4; ++options) {
        SearchOptions o{search, (options & 1) != 0, (options & 2) != 0};
        const std::vector<int> starts = everyOccurrence(c.text, o);
        // With whole word on, finding nothing can be right: in the sparse text the "b" is followed
        // by a "y", so "a\nb" is never a whole word. Without it, an empty list would mean the case
        // tests nothing.
        if (!o.wholeWord) {
          ASSERT_FALSE(starts.empty()) << c.name << ": " << search;
        }
        const int n = int(o.text.size());
        for (int at : from) {
          QTextCursor caret(&document);
          caret.setPosition(at);
          // Down means the first start at or after the caret; up means the last occurrence that
          // ends at or before it, so its start is at most at - n. With starts 0, 4 and 11, n = 3
          // and a caret at 7, down gives 11 and up gives 4.
          auto next = std::lower_bound(starts.begin(), starts.end(), at);
          auto previous = std::upper_bound(starts.begin(), starts.end(), at - n);
          const int expectedDown = next == starts.end() ? -1 : *next;
          const int expectedUp = previous == starts.begin() ? -1 : *std::prev(previous);
          const std::string where = std::string(c.name) + ", " + search + ", options " +
                                    std::to_string(options) + ", from " + std::to_string(at);
          o.down = true;
          QTextCursor found = findFrom(document, caret, o);
          // A null cursor means nothing was found and is compared as -1. The anchor is expected at
          // the start of the occurrence in both directions.
          EXPECT_EQ(found.isNull() ? -1 : found.anchor(), expectedDown) << "down: " << where;
          o.down = false;
          found = findFrom(document, caret, o);
          EXPECT_EQ(found.isNull() ? -1 : found.anchor(), expectedUp) << "up: " << where;
        }
      }
    }
  }
}

TEST_F(FindReplaceTest, AReadOnlyEditorRefusesReplacementsButStillFinds) {
  setText("cat cat");
  form().action("Readonly1")->trigger();
  ASSERT_TRUE(memo().isReadOnly());
  ReplaceDialog& d = replaceDialog();
  setUp(d, "cat");
  d.ReplaceText->setText("dog");
  // The selection matches, so an editable page would be changed by this click; here only the
  // second half of the command, finding the next one, takes effect.
  selectRange(0, 3);
  d.ReplaceOne->click();
  EXPECT_EQ(memo().toPlainText(), "cat cat");
  EXPECT_EQ(selection(), std::make_pair(4, 7));
  caretAt(0);
  d.ReplaceAll->click();
  EXPECT_EQ(memo().toPlainText(), "cat cat");
}

TEST_F(FindReplaceTest, ToolButtonAndF3ReachTheCommands) {
  setText("x");
  selectRange(0, 1);
  choose("ToolButton7");
  ASSERT_NE(findReplace().replaceDialog(), nullptr);
  EXPECT_TRUE(findReplace().replaceDialog()->isVisible());
  EXPECT_EQ(findReplace().replaceDialog()->searchText(), "x");

  findReplace().replaceDialog()->hide();
  // A shortcut needs its window to be active, so the main window is activated and the editor
  // focused before the key is sent.
  QApplication::setActiveWindow(&form());
  memo().setFocus();
  QTest::keyClick(&memo(), Qt::Key_F3);
  // The search text was handed over to the dialog, but no request was made, so there is no last
  // search to repeat.
  EXPECT_EQ(dialogs.beeps, 1) << "F3 with no last search";
}

TEST_F(FindReplaceTest, OnAnAnalysisPageFindAndF3SearchItsListingOrTheTablesTree) {
  // The editor keeps its own selection of "</b>" throughout, so a command that reached the editor
  // by mistake would be noticed.
  setText("</b> in the editor");
  selectRange(0, 4);
  QTabWidget* pages = form().widgets().PageControl2;
  pages->setCurrentWidget(form().widgets().TabSheet11);
  LineView* tags = form().widgets().JvDisplayMemo4;
  // The four lines start at 0, 4, 9 and 13, which gives the positions checked below.
  tags->setPlainText("<b>\n</b>\n<i>\n</B>");

  tags->setSelection(9, 12);
  FindDialog& d = findDialog();
  EXPECT_EQ(d.searchText(), "<i>") << "the listing's selection, not the editor's";
  setUp(d, "</b>");
  tags->setSelection(0, 0);
  d.FindNext->click();
  EXPECT_EQ(tags->selectedText(), "</b>");
  EXPECT_EQ(tags->selectionStart(), 4);
  choose("findnext1");
  EXPECT_EQ(tags->selectionStart(), 13) << "letter case ignored, as in the editor";
  EXPECT_EQ(dialogs.beeps, 0);
  choose("findnext1");
  EXPECT_EQ(dialogs.beeps, 1) << "nothing after the last";
  EXPECT_EQ(tags->selectionStart(), 13);
  EXPECT_EQ(selection(), std::make_pair(0, 4)) << "the editor is not searched";

  // The table's page: its listing, or the tree while that has the focus.
  AnalysisViews& views = *form().findChild<AnalysisViews*>();
  // The table listing and the tree are filled from a file, so the page is written and analysed
  // before it is searched.
  views.setFileName(writeFile("page.htm", "<table><tr><td>один</td><td>два</td></tr></table>"));
  pages->setCurrentWidget(form().widgets().TabSheet12);
  views.runTable();
  setUp(d, "два");
  // The focus decides between listing and tree. click() does not move it, so the request still
  // sees the view that was focused here.
  form().widgets().JvDisplayMemo1->setFocus();
  d.FindNext->click();
  EXPECT_EQ(form().widgets().JvDisplayMemo1->selectedText(), "два");
  QTreeView* tree = form().widgets().JvTreeView1;
  tree->setFocus();
  d.FindNext->click();
  EXPECT_EQ(tree->currentIndex().data().toString(), "два");

  // Back on the source page, the editor again.
  pages->setCurrentWidget(form().widgets().TabSheet8);
  setUp(d, "editor");
  d.FindNext->click();
  EXPECT_EQ(selected(), "editor");
}

TEST_F(FindReplaceTest, TabFollowsTheLayoutAndEveryControlHasItsOwnAccelerator) {
  struct Case {
    SearchDialog* dialog;
    QStringList order;
  } cases[] = {
      {&findDialog(), {"SearchText", "MatchCase", "WholeWord", "Up", "FindNext", "CloseButton"}},
      {&replaceDialog(),
       {"SearchText", "ReplaceText", "MatchCase", "WholeWord", "Up", "FindNext", "ReplaceOne",
        "ReplaceAll", "CloseButton"}},
  };
  for (const Case& c : cases) {
    SearchDialog& d = *c.dialog;
    const std::string name = d.objectName().toStdString();
    d.show();
    // QApplication::focusWidget() reports the focus of the active window, so each dialog is
    // activated before its fields are followed.
    QApplication::setActiveWindow(&d);
    d.SearchText->setFocus();
    QStringList order{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < c.order.size(); ++i) {
      // The key goes to the control that has the focus at that moment, and the recorded names
      // therefore form the real chain. The first name is already in the list, so the loop starts
      // at 1.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, c.order) << name;

    // A field's accelerator is its label's; each letter once in the dialog.
    QStringList keys;
    // Tab stops just once in the pair of direction buttons, so Down is missing from the orders and
    // is added here to have its accelerator checked.
    for (const QString& controlName : c.order + QStringList{"Down"}) {
      QWidget* control = d.findChild<QWidget*>(controlName);
      ASSERT_NE(control, nullptr) << controlName.toStdString();
      // For a button this is its caption, for a line edit its content; for the latter the label
      // that names it as buddy supplies the text with the accelerator.
      QString text = control->property("text").toString();
      for (QLabel* label : d.findChildren<QLabel*>())
        if (label->buddy() == control) text = label->text();
      const QKeySequence key = QKeySequence::mnemonic(text);
      EXPECT_FALSE(key.isEmpty()) << name << ": " << control->objectName().toStdString();
      keys << key.toString();
    }
    // Comparing the sizes with and without duplicates finds a letter used twice, and the message
    // then lists all the keys.
    QStringList unique = keys;
    unique.removeDuplicates();
    EXPECT_EQ(keys.size(), unique.size()) << name << ": " << keys.join(' ').toStdString();
  }

  // Alt with the label's letter takes the focus to the field.
  ReplaceDialog& r = replaceDialog();
  r.SearchText->setFocus();
  // Qt identifies the key of such a letter by the Unicode value of its capital, so the code comes
  // from Н and the text from н. The event goes to the dialog itself, which leaves finding the
  // field to the accelerator.
  QTest::sendKeyEvent(QTest::Click, &r, Qt::Key(QChar(u'Н').unicode()), QString(u'н'),
                      Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), r.ReplaceText);
}
