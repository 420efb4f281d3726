// Walks the whole markup catalogue on the plain buffer: every command with and without a
// selection, checked against its texts as written out here, character for character.
#include "markup/catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "markup/text_buffer.h"

using namespace tagloom::markup;

namespace {

// The document every command runs on. The selection spans a line break and holds
// characters Windows-1251 has no code for; they must come out unchanged.
const std::u16string kBefore = u"<p>До ";
// Eight UTF-16 units, not seven: the emoji is a surrogate pair. kBefore has six units, so the
// selection covers units 6 to 13, and every caret position below is counted in these units.
const std::u16string kSelection = u"мир\n😀 中";
const std::u16string kAfter = u" после</p>\n";

// A command that goes to the selection: what it leaves there with nothing selected, and
// with kSelection selected ("$S" stands for the selected text).
struct InsertCase {
  // Matched against Snippet::control. With "Click" added it is also the handler name the catalogue
  // has to carry, so "bold1" goes with "bold1Click".
  const char* control;
  // Goes in at the caret, directly before kSelection, which stays in the document as ordinary
  // text.
  std::u16string_view alone;
  // A pattern without "$S" means the selected text is replaced and does not come back, as for
  // "N13" or "N32".
  std::u16string_view aroundSelection;
  // What TextBuffer::edits() must show after one run of the command. One number serves both cases,
  // so a selection may not change how many edits a command makes.
  int edits;
};

// The texts are compared exactly, so spaces, letter case and the order of tags in these strings
// all count. The two columns can differ in more than "$S": "Link1" alone fills in a sample address
// and a sample link text, while over a selection the address is empty and the selection becomes
// the link text.
const InsertCase kInsertCases[] = {
    {"Font1", uR"(<FONT SIZE=+0 COLOR="#000000"></FONT>)",
     uR"(<FONT SIZE=+0 COLOR="#000000">$S</FONT>)", 1},
    {"bold1", u"<B></B>", u"<B>$S</B>", 1},
    {"italic1", u"<I></I>", u"<I>$S</I>", 1},
    {"underline1", u"<U></U>", u"<U>$S</U>", 1},
    {"N49", u"<B><I></I></B>", u"<B><I>$S</I></B>", 1},
    {"Fix1", u"<TT></TT>", u"<TT>$S</TT>", 1},
    {"aright1", u"<P ALIGN=Right></P>", u"<P ALIGN=Right>$S</P>", 1},
    {"acenter1", u"<P ALIGN=Center></P>", u"<P ALIGN=Center>$S</P>", 1},
    {"ajust1", u"<P ALIGN=Justify></P>", u"<P ALIGN=Justify>$S</P>", 1},
    {"N18",
     uR"(<B> <FONT SIZE="+0"> <FONT COLOR=#ff0000> Примечание: </B><FONT SIZE=+0> {Введите текст примечания}</FONT>)",
     uR"(<B> <FONT SIZE="+0"> <FONT COLOR=#ff0000> Примечание: </B><FONT SIZE=+0> {Введите текст примечания}</FONT>)",
     2},
    {"N19",
     uR"(<B><U><FONT SIZE="+1"><FONT COLOR="PURPLE">Примечание:</U></B></FONT><FONT SIZE="+0"><FONT COLOR="PURPLE">{Введите текст примечания})",
     uR"(<B><U><FONT SIZE="+1"><FONT COLOR="PURPLE">Примечание:</U></B></FONT><FONT SIZE="+0"><FONT COLOR="PURPLE">{Введите текст примечания})",
     2},
    {"N17", u"<!-- {Введите комментарий} -->", u"<!-- {Введите комментарий} -->", 1},
    {"N13", u"{Введите ваш текст здесь}", u"{Введите ваш текст здесь}", 1},
    {"N14", u"<FONT COLOR=#ff0000>Текст</FONT>", u"<FONT COLOR=#ff0000>Текст</FONT>", 1},
    {"N15", u"<FONT COLOR=#00ff00>Текст</FONT>", u"<FONT COLOR=#00ff00>Текст</FONT>", 1},
    {"N16", u"<FONT COLOR=#0000ff>Текст</FONT>", u"<FONT COLOR=#0000ff>Текст</FONT>", 1},
    {"Link1", uR"(<A HREF="Адрес">Текст ссылки</A>)", uR"(<A HREF="">$S</A>)", 1},
    {"N21",
     uR"(<A HREF="{Здесь введите, куда ведёт гиперссылка}"><IMG SRC="{Здесь введите путь к рисунку}"></A>)",
     uR"(<A HREF="{Здесь введите, куда ведёт гиперссылка}"><IMG SRC="{Здесь введите путь к рисунку}"></A>)",
     2},
    {"N22", uR"(<A HREF="mailto:{Введите Email}">{Введите текст ссылки}</A>)",
     uR"(<A HREF="mailto:{Введите Email}">{Введите текст ссылки}</A>)", 1},
    {"N23", uR"(<IMG SRC="{Введите здесь путь к рисунку}">)", uR"(<IMG SRC="$S">)", 1},
    {"N24",
     uR"(<IMG SRC="{Введите здесь путь к рисунку} "WIDTH="{Здесь введите ширину}"HEIGHT="{Здесь введите длину}">)",
     uR"(<IMG SRC="{Введите здесь путь к рисунку} "WIDTH="{Здесь введите ширину}"HEIGHT="{Здесь введите длину}">)",
     2},
    {"cbutton", uR"(<INPUT TYPE="button" VALUE="Кнопка" ONCLICK=" ">)",
     uR"(<INPUT TYPE="button" VALUE="$S" ONCLICK=" ">)", 1},
    {"cedit", uR"( <INPUT TYPE="Text" NAME="Text1" VALUE="">)",
     uR"( <INPUT TYPE="Text" NAME="$S" VALUE="">)", 1},
    {"cmemo", uR"(<TEXTAREA NAME="TEXT1" COLS=60% ROWS=5 WRAP=VIRTUAL></TEXTAREA>)",
     uR"(<TEXTAREA NAME="TEXT1" COLS=60% ROWS=5 WRAP=VIRTUAL></TEXTAREA>)", 1},
    {"ccheck", uR"(<INPUT TYPE="checkbox" ONCLICK=" ">)", uR"(<INPUT TYPE="checkbox" ONCLICK=" ">)",
     1},
    {"cradio", uR"(<INPUT TYPE="radio" ONCLICK=" ">)", uR"(<INPUT TYPE="radio" ONCLICK=" ">)", 1},
    {"N45", u"<TR></TR>", u"<TR>$S</TR>", 1},
    {"N47", u"<TD></TD>", u"<TD>$S</TD>", 1},
    {"N48", u"<CAPTION ALIGN=TOP></CAPTION>", u"<CAPTION ALIGN=TOP>$S</CAPTION>", 1},
    {"N51", u"<OL><LI></OL>", u"<OL><LI>$S</OL>", 1},
    {"N52", u"<UL><LI></UL>", u"<UL><LI>$S</UL>", 1},
    {"N54", u"<MENU><LI></MENU>", u"<MENU><LI>$S</MENU>", 1},
    {"N53", u"<DL><LI></DL>", u"<DL><LI>$S</DL>", 1},
    {"vbleft1", u"<DIV ALIGN=LEFT></DIV>", u"<DIV ALIGN=LEFT>$S</DIV>", 1},
    {"vbcenter1", u"<DIV ALIGN=CENTER></DIV>", u"<DIV ALIGN=CENTER>$S</DIV>", 1},
    {"vbright1", u"<DIV ALIGN=RIGHT></DIV>", u"<DIV ALIGN=RIGHT>$S</DIV>", 1},
    {"N32", u"<HR>", u"<HR>", 1},
    {"Obriv1", u"<BR>", u"<BR>", 1},
    {"Abzac1", u"<P>", u"<P>", 1},
    {"block1", u"<DIV></DIV>", u"<DIV>$S</DIV>", 1},
    {"Style1", uR"(<STYLE TYPE="text/css"><!----></STYLE>)",
     uR"(<STYLE TYPE="text/css"><!--$S--></STYLE>)", 1},
    {"N58", uR"(<SCRIPT language="JavaScript"><!--//--></SCRIPT>)",
     uR"(<SCRIPT language="JavaScript"><!--$S//--></SCRIPT>)", 1},
    {"N59", u"var myarray = new array (1,2);", u"var $S = new array (1,2);", 1},
    {"N60", u"function myfunc { ;}", u"function $S { ;}", 1},
    {"For1", u" for (var i=0; i<2; i++) { ;}", u" for (var i=0; i<2; i++) { ;}", 1},
    {"While1", u" while (i<5) { ;}", u" while (i<5) { ;}", 1},
};

// A command that appends lines: what it adds to the document, which ends with a break.
struct AppendCase {
  // Looked up in the same way as the control of an InsertCase; a command belongs in one table or
  // the other according to where its text lands.
  const char* control;
  // Follows kAfter directly. As kAfter ends with a line break, the first appended line starts a
  // line of its own.
  std::u16string_view appended;
  // In each row below this equals the number of appended lines, blank ones included: "N31" adds an
  // opening tag, an empty line and a closing tag, which makes 3.
  int edits;
};

// The raw strings keep their line breaks and leading blanks, so the continuation lines must stay
// at the left margin; indenting them would change the expected text. The blank that starts each
// line of "N55" is part of that text.
const AppendCase kAppendCases[] = {
    {"ccombo",
     uR"(<SELECT NAME="combobox1">
<OPTION SELECTED>Значение1
<OPTION>Значение2
</SELECT>
)",
     4},
    {"N31",
     uR"(<FORM name="FormOne">

</FORM>
)",
     3},
    {"Table1",
     uR"(<TABLE ALIGN=JUSTIFY BORDER=2 COLS=2 WIDTH="100%">
<TR>
<TD> </TD>
<TD> </TD>
</TR>
<TR>
<TD> </TD>
<TD> </TD>
</TR>
</TABLE>
)",
     10},
    {"N55",
     uR"( <META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=windows-1251">
 <META NAME="GENERATOR" CONTENT="Pagewright 1.7">
 <META NAME="Author" CONTENT="Пользователь">
 <META NAME="Classification" CONTENT=" ">
 <META NAME="Description" CONTENT=" ">
 <META NAME="KeyWords" CONTENT=" ">
)",
     6},
    {"N57",
     uR"(<FRAMESET FRAMEBORDER=0 FRAMESPASING=0 BORDER=0 COLS="150,*">
<FRAME NAME=frame1 NORESIZE SRC=" ">
<FRAME NAME=frame2 SRC=" ">
</FRAMESET>
<NOFRAMES>
)",
     5},
};

// Turns an expected pattern into the expected text by putting kSelection in place of each "$S".
// "<B>$S</B>" is 9 units long; 2 go and 8 come in, which gives 15.
std::u16string withSelection(std::u16string_view pattern) {
  std::u16string text(pattern);
  // The search goes on behind the text just put in, so the replacement itself is never searched
  // and the loop ends even if kSelection should one day contain "$S".
  for (auto at = text.find(u"$S"); at != std::u16string::npos; at = text.find(u"$S", at))
    text.replace(at, 2, kSelection), at += kSelection.size();
  return text;
}

// Finds the catalogue row of a command, or null if there is none. Rows of another kind are passed
// over even when their control matches. The pointer is used after the loop has ended, so the rows
// that catalogue() hands out must outlive the call.
const Snippet* row(std::string_view control) {
  for (const Snippet& s : catalogue())
    if (s.kind == tagloom::menus::Kind::Command && s.control == control) return &s;
  return nullptr;
}

// Builds a fresh document for one run. Both variants hold the same text and start at unit 6; only
// the selection length differs, 8 or 0. The edit counts are compared without taking off a starting
// value, so building the buffer and selecting in it must not count as edits.
TextBuffer fixture(bool selected) {
  TextBuffer buffer(kBefore + kSelection + kAfter);
  buffer.select(kBefore.size(), selected ? kSelection.size() : 0);
  return buffer;
}

}  // namespace

// Runs each row twice on separate buffers, once with a bare caret and once over the selection, and
// compares text, caret, selection length and edit count each time.
TEST(Catalogue, EveryCommandOnTheSelectionGivesItsTextsAndCaret) {
  for (const auto& c : kInsertCases) {
    const Snippet* s = row(c.control);
    // Has to be an ASSERT because the pointer is dereferenced next. It ends the whole test, so the
    // rows after an unknown control are not tried.
    ASSERT_NE(s, nullptr) << c.control;

    TextBuffer alone = fixture(false);
    insertSnippet(*s, alone);
    EXPECT_EQ(alone.text(), kBefore + std::u16string(c.alone) + kSelection + kAfter)
        << c.control << " with nothing selected";
    // The caret belongs right behind the inserted text, not between the tags: for "bold1" that is
    // 6 + 7 = 13.
    EXPECT_EQ(alone.selStart(), kBefore.size() + c.alone.size()) << c.control;
    EXPECT_EQ(alone.selLength(), 0u) << c.control;
    EXPECT_EQ(alone.edits(), c.edits) << c.control;

    // A new buffer is needed here, as the first one already holds the inserted text and has its
    // edits counted.
    TextBuffer selected = fixture(true);
    insertSnippet(*s, selected);
    std::u16string replaced = withSelection(c.aroundSelection);
    EXPECT_EQ(selected.text(), kBefore + replaced + kAfter) << c.control << " over a selection";
    // Measured on the expanded text, so for "bold1" the caret lands at 6 + 15 = 21, behind the
    // closing tag.
    EXPECT_EQ(selected.selStart(), kBefore.size() + replaced.size()) << c.control;
    EXPECT_EQ(selected.selLength(), 0u) << c.control;
    EXPECT_EQ(selected.edits(), c.edits) << c.control;
  }
}

TEST(Catalogue, AppendingCommandsAddTheirLinesAtTheEndWhateverIsSelected) {
  for (const auto& c : kAppendCases) {
    const Snippet* s = row(c.control);
    ASSERT_NE(s, nullptr) << c.control;
    // The expected result is the same for both values: the selection is neither replaced nor taken
    // into the appended lines.
    for (bool selected : {false, true}) {
      TextBuffer buffer = fixture(selected);
      insertSnippet(*s, buffer);
      std::u16string expected = kBefore + kSelection + kAfter + std::u16string(c.appended);
      EXPECT_EQ(buffer.text(), expected) << c.control << (selected ? " over a selection" : "");
      // The caret leaves its old place and goes to the very end of the document, with nothing
      // selected any more.
      EXPECT_EQ(buffer.selStart(), expected.size()) << c.control;
      EXPECT_EQ(buffer.selLength(), 0u) << c.control;
      EXPECT_EQ(buffer.edits(), c.edits) << c.control;
    }
  }
}

// Keeps the two tables and the catalogue in step, so that a command added to the catalogue with
// texts of its own fails here until a row is written for it.
TEST(Catalogue, EveryCommandWithTextsIsWalkedAndTheOthersAreTheClockAndDialogItems) {
  std::set<std::string> walked;
  for (const auto& c : kInsertCases) walked.insert(c.control);
  for (const auto& c : kAppendCases) walked.insert(c.control);
  std::set<std::string> withTexts, others;
  for (const Snippet& s : catalogue()) {
    if (s.kind != tagloom::menus::Kind::Command) continue;
    (hasTexts(s.pattern) ? withTexts : others).insert(std::string(s.control));
    EXPECT_EQ(s.handler, std::string(s.control) + "Click") << s.control;
  }
  // Comparing whole sets works in both directions: it reports a catalogue command that no table
  // covers as well as a table row whose command has gone or lost its texts.
  EXPECT_EQ(withTexts, walked);
  // These three have no fixed text to write out in a table; the checks below tie each one to its
  // own pattern instead.
  EXPECT_EQ(others, (std::set<std::string>{"N61", "N63", "fileinset1"}));
  EXPECT_EQ(row("N61")->pattern, Pattern::DateText);
  EXPECT_EQ(row("N63")->pattern, Pattern::ColorValue);
  EXPECT_EQ(row("fileinset1")->pattern, Pattern::FilePath);
}

TEST(Catalogue, ShortcutsBelongToTheirCommands) {
  std::map<std::string, std::string> shortcuts;
  // Rows of every kind are looked at, not just commands, so a shortcut given to any other row
  // would show up as an extra entry and fail the comparison.
  for (const Snippet& s : catalogue())
    if (!s.shortcut.empty()) shortcuts[std::string(s.control)] = s.shortcut;
  EXPECT_EQ(shortcuts, (std::map<std::string, std::string>{{"bold1", "Ctrl+B"},
                                                           {"italic1", "Ctrl+I"},
                                                           {"underline1", "Ctrl+U"},
                                                           {"Link1", "Ctrl+L"},
                                                           {"N32", "Ctrl+H"},
                                                           {"Obriv1", "Ctrl+R"},
                                                           {"Abzac1", "Ctrl+P"},
                                                           {"N58", "Ctrl+J"}}));
}
