// The completion list on a shown editor, driven by keys as an author types: what opens it,
// what each key does while it is open, what taking an item leaves in the page.
#include "markup/html_completion.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTextCursor>

#include "markup/completion_list.h"
#include "markup/source_editor.h"

using namespace tagloom;

namespace {

class HtmlCompletionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    memo.resize(480, 320);
    memo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
  }
  // Loads `page`, the caret where its "|" stands.
  void start(QString page) {
    const qsizetype caret = page.indexOf('|');
    page.remove(caret, 1);
    memo.page().loadText(page);
    QTextCursor c = memo.textCursor();
    c.setPosition(int(caret));
    memo.setTextCursor(c);
  }
  // The page with "|" at the caret.
  QString shown() const {
    QString text = memo.toPlainText();
    return text.insert(memo.textCursor().position(), '|');
  }
  // Sends one key event per character, so the list can open, filter and close between two letters
  // as it would for an author.
  void type(const QString& keys) { QTest::keyClicks(&memo, keys); }
  void press(Qt::Key key) { QTest::keyClick(&memo, key); }
  bool open() const { return completion.isOpen(); }
  // An empty string stands for no chosen row, which spares the tests a null check.
  QString chosen() const {
    const markup::CompletionOffer* offer = completion.list().chosen();
    return offer ? QString::fromStdU16String(offer->name) : QString();
  }

  Page model;

  SourceEditor memo{model};
  // Initialised after the editor because it is looked up among its children. The result is
  // dereferenced unchecked, so the editor must already have an HtmlCompletion child once
  // constructed.
  HtmlCompletion& completion = *memo.findChild<HtmlCompletion*>();
};

}  // namespace

TEST_F(HtmlCompletionTest, AnElementAnAttributeAndAValueTypedAndTaken) {
  start("<p>Привет 😀 |\n</p>");  // positions after a surrogate pair stay right
  type("<i");
  EXPECT_FALSE(open()) << "one letter is not enough";
  type("np");
  ASSERT_TRUE(open());
  EXPECT_EQ(chosen(), "input");
  press(Qt::Key_Return);
  EXPECT_FALSE(open());
  EXPECT_EQ(shown(), "<p>Привет 😀 <input|\n</p>");

  type(" ty");
  ASSERT_TRUE(open());
  EXPECT_EQ(chosen(), "type");
  // Taking an attribute adds the equals sign and both quotes and puts the caret between them,
  // where the value goes.
  press(Qt::Key_Return);
  EXPECT_EQ(shown(), "<p>Привет 😀 <input type=\"|\"\n</p>");
  EXPECT_TRUE(open()) << "input's types are offered at once";

  type("chec");
  EXPECT_EQ(chosen(), "checkbox");
  press(Qt::Key_Return);
  // The caret stays in front of the closing quote, which was there already and must not be
  // doubled.
  EXPECT_EQ(shown(), "<p>Привет 😀 <input type=\"checkbox|\"\n</p>");
  EXPECT_FALSE(open());

  // Taking is one step of undo.
  memo.undo();
  EXPECT_EQ(shown(), "<p>Привет 😀 <input type=\"chec|\"\n</p>");
}

TEST_F(HtmlCompletionTest, AReferenceTakenWithTabGetsItsSemicolon) {
  start("<p>a|</p>");
  type("&nbs");
  ASSERT_TRUE(open());
  press(Qt::Key_Tab);
  EXPECT_EQ(shown(), "<p>a&nbsp;|</p>");
  EXPECT_FALSE(open());
}

TEST_F(HtmlCompletionTest, EscapeClosesAndLeavesTheTextAsTyped) {
  start("|");
  type("<TAB");
  ASSERT_TRUE(open());
  EXPECT_EQ(chosen(), "TABLE") << "capitals typed, capitals offered";
  press(Qt::Key_Escape);
  EXPECT_FALSE(open());
  EXPECT_EQ(shown(), "<TAB|");
  // The same key took an item while the list was open; a line break here shows that a closed list
  // no longer holds it back.
  press(Qt::Key_Return);
  EXPECT_EQ(shown(), "<TAB\n|") << "Enter is the editor's again";
}

TEST_F(HtmlCompletionTest, KeysWhileOpen) {
  start("|");
  type("<ta");
  ASSERT_TRUE(open());
  type("b");
  EXPECT_EQ(chosen(), "table");
  // The \b in the string is sent as the Backspace key, so this deletes the "b" and typing is not
  // involved.
  type("\b");  // back to "<ta": filtered again, not closed
  ASSERT_TRUE(open());
  EXPECT_EQ(shown(), "<ta|");
  press(Qt::Key_Down);
  EXPECT_EQ(chosen(), "table") << "the only row stays chosen";
  type("x");
  EXPECT_FALSE(open()) << "nothing fits";

  // A character that cannot go on the name closes the list and is typed.
  start("|");
  type("<di");
  ASSERT_TRUE(open());
  type(">");
  EXPECT_FALSE(open());
  EXPECT_EQ(shown(), "<di>|");

  // Moving the caret away closes it.
  start("<p>|</p>");
  type("<h");
  // One letter after "<" does not open the list, so the digit is what opens it: digits count as
  // part of a name.
  type("1");
  ASSERT_TRUE(open());
  // Home takes the caret in front of the whole line, out of the name being typed.
  press(Qt::Key_Home);
  EXPECT_FALSE(open());

  // Up and Down move through several rows.
  start("<input |>");
  type("on");
  ASSERT_TRUE(open());
  const QString first = chosen();
  press(Qt::Key_Down);
  // Two rows down and one up end on the second row. Had either key been ignored or passed on to
  // the editor, the choice or the open list would not fit the checks below.
  press(Qt::Key_Down);
  press(Qt::Key_Up);
  EXPECT_NE(chosen(), first);
  const QString second = chosen();
  press(Qt::Key_Tab);
  EXPECT_EQ(shown(), "<input " + second + "=\"|\">");
}

TEST_F(HtmlCompletionTest, TheListIsAsWideAsItsRowsNeedAndLiesUnderTheName) {
  start("<p>\n|");
  type("<td on");
  ASSERT_TRUE(open());
  const QRect wide = completion.list().geometry();
  // Closes the list first, so that ">" and Return go into the page and the second name starts on a
  // fresh line with a new list.
  press(Qt::Key_Escape);
  type(">");
  press(Qt::Key_Return);
  type("<ta");
  ASSERT_TRUE(open());
  const QRect narrow = completion.list().geometry();
  EXPECT_LT(narrow.width(), wide.width() / 2) << "\"table\" and its line";
  EXPECT_LT(narrow.height(), wide.height() / 5) << "one row against ten";
  QTextCursor name = memo.textCursor();
  // Two back from the caret is the start of "ta", behind the "<", where the list's left edge must
  // lie.
  name.setPosition(name.position() - 2);
  // cursorRect() is relative to the viewport, while the list's geometry is compared in the
  // editor's coordinates; the offset between them includes the line number margin.
  const QRect nameAt = memo.cursorRect(name).translated(memo.viewport()->pos());
  EXPECT_EQ(narrow.left(), nameAt.left());
  EXPECT_GE(narrow.top(), nameAt.bottom());
}

TEST_F(HtmlCompletionTest, SilentInCommentsScriptStyleAndWhenSwitchedOff) {
  struct Case {
    const char* page;
    const char* keys;
  };
  // The keys hold two letters or more in each case, enough to open the list elsewhere, so the
  // silence comes from the place and not from a short name.
  for (const Case& c : {Case{"<!-- |", "<inp &nbs"}, Case{"<script>var a = 1; |</script>", "<inp"},
                        Case{"<script>|</script>", "&nbs"}, Case{"<style>|</style>", "<inp"},
                        Case{"<div></|", "di"}, Case{"<p>|</p>", "words ab"}}) {
    SCOPED_TRACE(c.page);
    start(c.page);
    type(QString::fromUtf8(c.keys));
    EXPECT_FALSE(open());
  }
  start("|");
  completion.setOn(false);
  type("<inp");
  EXPECT_FALSE(open());
  completion.setOn(true);
  // The name typed while switched off is picked up whole: one more letter makes "<inpu" and opens
  // the list without starting over.
  type("u");
  EXPECT_TRUE(open()) << "the name goes on being typed";
  completion.setOn(false);
  EXPECT_FALSE(open()) << "switching off closes the list";
}
