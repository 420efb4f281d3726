/*
 * Holds the menus' markup commands as one constant table and carries out the rows whose work is
 * only putting texts into an editor. The rows are to be read from the top, one level deeper at a
 * Submenu row and one back at an End row, so their order is the menu itself. For a command,
 * hasTexts tells whether insertSnippet can do it; for DateText, ColorValue and FilePath the text
 * has to come from elsewhere. insertSnippet hands the row's texts to the function of its pattern
 * and keeps nothing between calls.
 */
#include "markup/catalogue.h"

#include <stdexcept>
#include <string>

#include "markup/patterns.h"

namespace tagloom::markup {

namespace {

using K = menus::Kind;
using P = Pattern;

// The kind alone is enough: the other fields keep their defaults, so control is empty, pattern is
// None and there are no texts. The table copies this row wherever it is named.
const Snippet kSeparator{K::Separator};
// Closes the nearest Submenu row still open, so each Submenu needs one of its own: the kEnd after
// N17 closes N12, the one after N16 closes N8, and insert1 stays open.
const Snippet kEnd{K::End};

// Builds the table at the first call and returns the same one afterwards. Fields are given by
// position, so a command without a shortcut has to write an empty string, or its handler would
// land in shortcut. The texts are views of literals, which last as long as the program; a view of
// a temporary string would dangle. Their number has to suit the pattern: one for ReplaceSelection,
// two for WrapSelection and InsertPieces, three for InsertOrWrap, as many as there are lines for
// AppendLines. Nothing checks this until the command is carried out.
const std::vector<Snippet>& rows() {
  // clang-format off
  static const std::vector<Snippet> table = {
      {K::Submenu, "Format1", "Стиль"},
      {K::Command, "Font1", "Шрифт", "", "Font1Click", P::WrapSelection,
       {uR"(<FONT SIZE=+0 COLOR="#000000">)", u"</FONT>"}},
      kSeparator,
      {K::Command, "bold1", "Жирный", "Ctrl+B", "bold1Click", P::WrapSelection,
       {u"<B>", u"</B>"}},
      {K::Command, "italic1", "Курсив", "Ctrl+I", "italic1Click", P::WrapSelection,
       {u"<I>", u"</I>"}},
      {K::Command, "underline1", "Подчеркнутый", "Ctrl+U", "underline1Click", P::WrapSelection,
       {u"<U>", u"</U>"}},
      {K::Command, "N49", "Жирный курсив", "", "N49Click", P::WrapSelection,
       {u"<B><I>", u"</I></B>"}},
      {K::Command, "Fix1", "Фиксированный", "", "Fix1Click", P::WrapSelection,
       {u"<TT>", u"</TT>"}},
      kSeparator,
      {K::Command, "aright1", "Абзац в право", "", "aright1Click", P::WrapSelection,
       {u"<P ALIGN=Right>", u"</P>"}},
      {K::Command, "acenter1", "Абзац по центру", "", "acenter1Click", P::WrapSelection,
       {u"<P ALIGN=Center>", u"</P>"}},
      {K::Command, "ajust1", "Абзац равномерно", "", "ajust1Click", P::WrapSelection,
       {u"<P ALIGN=Justify>", u"</P>"}},
      kEnd,

      {K::Submenu, "insert1", "Вставка"},
      {K::Submenu, "N8", "Текст"},
      {K::Submenu, "N12", "Примечание"},
      {K::Command, "N18", "Обычное", "", "N18Click", P::InsertPieces,
       {uR"(<B> <FONT SIZE="+0"> <FONT COLOR=#ff0000> Примечание: </B>)",
        u"<FONT SIZE=+0> {Введите текст примечания}</FONT>"}},
      {K::Command, "N19", "Особое", "", "N19Click", P::InsertPieces,
       {uR"(<B><U><FONT SIZE="+1"><FONT COLOR="PURPLE">Примечание:</U></B></FONT>)",
        uR"(<FONT SIZE="+0"><FONT COLOR="PURPLE">{Введите текст примечания})"}},
      {K::Command, "N17", "Комментарий", "", "N17Click", P::ReplaceSelection,
       {u"<!-- {Введите комментарий} -->"}},
      kEnd,
      {K::Command, "N13", "Обычный текст", "", "N13Click", P::ReplaceSelection,
       {u"{Введите ваш текст здесь}"}},
      {K::Command, "N14", "Красный текст", "", "N14Click", P::ReplaceSelection,
       {u"<FONT COLOR=#ff0000>Текст</FONT>"}},
      {K::Command, "N15", "Зеленый текст", "", "N15Click", P::ReplaceSelection,
       {u"<FONT COLOR=#00ff00>Текст</FONT>"}},
      {K::Command, "N16", "Синий текст", "", "N16Click", P::ReplaceSelection,
       {u"<FONT COLOR=#0000ff>Текст</FONT>"}},
      kEnd,
      {K::Submenu, "N9", "Ссылка"},
      {K::Command, "Link1", "Обычная", "Ctrl+L", "Link1Click", P::InsertOrWrap,
       {uR"(<A HREF="Адрес">Текст ссылки</A>)", uR"(<A HREF="">)", u"</A>"}},
      {K::Command, "N21", "Рисованная", "", "N21Click", P::InsertPieces,
       {uR"(<A HREF="{Здесь введите, куда ведёт гиперссылка}">)",
        uR"(<IMG SRC="{Здесь введите путь к рисунку}"></A>)"}},
      {K::Command, "N22", "На отправление почты", "", "N22Click", P::ReplaceSelection,
       {uR"(<A HREF="mailto:{Введите Email}">{Введите текст ссылки}</A>)"}},
      kEnd,
      {K::Submenu, "N10", "Рисунок"},
      {K::Command, "N23", "Обычный", "", "N23Click", P::InsertOrWrap,
       {uR"(<IMG SRC="{Введите здесь путь к рисунку}">)", uR"(<IMG SRC=")", uR"(">)"}},
      {K::Command, "N24", "С заданными размерами", "", "N24Click", P::InsertPieces,
       {uR"(<IMG SRC="{Введите здесь путь к рисунку} "WIDTH="{Здесь введите ширину})",
        uR"("HEIGHT="{Здесь введите длину}">)"}},
      kEnd,
      kSeparator,
      {K::Submenu, "N27", "Компоненты"},
      {K::Command, "cbutton", "Кнопка", "", "cbuttonClick", P::InsertOrWrap,
       {uR"(<INPUT TYPE="button" VALUE="Кнопка" ONCLICK=" ">)", uR"(<INPUT TYPE="button" VALUE=")",
        uR"(" ONCLICK=" ">)"}},
      {K::Command, "cedit", "Строка ввода", "", "ceditClick", P::InsertOrWrap,
       {uR"( <INPUT TYPE="Text" NAME="Text1" VALUE="">)", uR"( <INPUT TYPE="Text" NAME=")",
        uR"(" VALUE="">)"}},
      {K::Command, "ccombo", "Список", "", "ccomboClick", P::AppendLines,
       {uR"(<SELECT NAME="combobox1">)", u"<OPTION SELECTED>Значение1", u"<OPTION>Значение2",
        u"</SELECT>"}},
      {K::Command, "cmemo", "Текстовая область", "", "cmemoClick", P::ReplaceSelection,
       {uR"(<TEXTAREA NAME="TEXT1" COLS=60% ROWS=5 WRAP=VIRTUAL></TEXTAREA>)"}},
      {K::Command, "ccheck", "Галочка", "", "ccheckClick", P::ReplaceSelection,
       {uR"(<INPUT TYPE="checkbox" ONCLICK=" ">)"}},
      {K::Command, "cradio", "Галочка (радио)", "", "cradioClick", P::ReplaceSelection,
       {uR"(<INPUT TYPE="radio" ONCLICK=" ">)"}},
      {K::Command, "N31", "Контейнер формы", "", "N31Click", P::AppendLines,
       {uR"(<FORM name="FormOne">)", u"", u"</FORM>"}},
      kEnd,
      {K::Submenu, "N44", "Таблица"},
      {K::Command, "Table1", "Таблица 2x2", "", "Table1Click", P::AppendLines,
       {uR"(<TABLE ALIGN=JUSTIFY BORDER=2 COLS=2 WIDTH="100%">)", u"<TR>", u"<TD> </TD>",
        u"<TD> </TD>", u"</TR>", u"<TR>", u"<TD> </TD>", u"<TD> </TD>", u"</TR>", u"</TABLE>"}},
      {K::Command, "N45", "Строка", "", "N45Click", P::WrapSelection,
       {u"<TR>", u"</TR>"}},
      {K::Command, "N47", "Ячейка", "", "N47Click", P::WrapSelection,
       {u"<TD>", u"</TD>"}},
      {K::Command, "N48", "Заголовок", "", "N48Click", P::WrapSelection,
       {u"<CAPTION ALIGN=TOP>", u"</CAPTION>"}},
      kEnd,
      {K::Submenu, "N50", "Список"},
      {K::Command, "N51", "Нумерованный", "", "N51Click", P::WrapSelection,
       {u"<OL><LI>", u"</OL>"}},
      {K::Command, "N52", "Обычный", "", "N52Click", P::WrapSelection,
       {u"<UL><LI>", u"</UL>"}},
      {K::Command, "N54", "Маркированный", "", "N54Click", P::WrapSelection,
       {u"<MENU><LI>", u"</MENU>"}},
      {K::Command, "N53", "Компактный", "", "N53Click", P::WrapSelection,
       {u"<DL><LI>", u"</DL>"}},
      kEnd,
      {K::Submenu, "N39", "Выровненный блок"},
      {K::Command, "vbleft1", "Влево", "", "vbleft1Click", P::WrapSelection,
       {u"<DIV ALIGN=LEFT>", u"</DIV>"}},
      {K::Command, "vbcenter1", "По центру", "", "vbcenter1Click", P::WrapSelection,
       {u"<DIV ALIGN=CENTER>", u"</DIV>"}},
      {K::Command, "vbright1", "Вправо", "", "vbright1Click", P::WrapSelection,
       {u"<DIV ALIGN=RIGHT>", u"</DIV>"}},
      kEnd,
      {K::Command, "N32", "Горизонтальный разделитель", "Ctrl+H", "N32Click", P::ReplaceSelection,
       {u"<HR>"}},
      {K::Command, "Obriv1", "Обрыв строки", "Ctrl+R", "Obriv1Click", P::ReplaceSelection,
       {u"<BR>"}},
      {K::Command, "Abzac1", "Абзац", "Ctrl+P", "Abzac1Click", P::ReplaceSelection,
       {u"<P>"}},
      {K::Command, "block1", "Блок", "", "block1Click", P::WrapSelection,
       {u"<DIV>", u"</DIV>"}},
      kSeparator,
      {K::Command, "N61", "Дата", "", "N61Click", P::DateText},
      {K::Command, "N63", "Цвет...", "", "N63Click", P::ColorValue},
      {K::Command, "fileinset1", "Файл...", "", "fileinset1Click", P::FilePath},
      kEnd,

      {K::Submenu, "other1", "Дополнительно"},
      {K::Command, "N55", "Мета-определение", "", "N55Click", P::AppendLines,
       {uR"( <META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=windows-1251">)",
        uR"( <META NAME="GENERATOR" CONTENT="Pagewright 1.7">)",
        uR"( <META NAME="Author" CONTENT="Пользователь">)",
        uR"( <META NAME="Classification" CONTENT=" ">)",
        uR"( <META NAME="Description" CONTENT=" ">)",
        uR"( <META NAME="KeyWords" CONTENT=" ">)"}},
      {K::Command, "N57", "Контейнер фреймов", "", "N57Click", P::AppendLines,
       {uR"(<FRAMESET FRAMEBORDER=0 FRAMESPASING=0 BORDER=0 COLS="150,*">)",
        uR"(<FRAME NAME=frame1 NORESIZE SRC=" ">)", uR"(<FRAME NAME=frame2 SRC=" ">)",
        u"</FRAMESET>", u"<NOFRAMES>"}},
      {K::Command, "Style1", "Контейнер Style", "", "Style1Click", P::WrapSelection,
       {uR"(<STYLE TYPE="text/css"><!--)", u"--></STYLE>"}},
      {K::Submenu, "JavaScript1", "JavaScript"},
      {K::Command, "N58", "Контейнер", "Ctrl+J", "N58Click", P::WrapSelection,
       {uR"(<SCRIPT language="JavaScript"><!--)", u"//--></SCRIPT>"}},
      {K::Command, "N59", "Массив", "", "N59Click", P::InsertOrWrap,
       {u"var myarray = new array (1,2);", u"var ", u" = new array (1,2);"}},
      {K::Command, "N60", "Функция", "", "N60Click", P::InsertOrWrap,
       {u"function myfunc { ;}", u"function ", u" { ;}"}},
      {K::Command, "For1", "Цикл For", "", "For1Click", P::ReplaceSelection,
       {u" for (var i=0; i<2; i++) { ;}"}},
      {K::Command, "While1", "Цикл While", "", "While1Click", P::ReplaceSelection,
       {u" while (i<5) { ;}"}},
      kEnd,
      kEnd,
  };
  // clang-format on
  return table;
}

}  // namespace

// The span points into the static table, so callers may keep it, or pointers to its rows, while
// the program runs.
std::span<const Snippet> catalogue() { return rows(); }

// Has to list the same patterns as the switch in insertSnippet: one listed only here would pass
// this test and then throw there.
bool hasTexts(Pattern pattern) {
  switch (pattern) {
    case P::ReplaceSelection:
    case P::WrapSelection:
    case P::InsertOrWrap:
    case P::InsertPieces:
    case P::AppendLines:
      return true;
    // Besides None and the patterns without texts, a pattern newly added to the enum ends here
    // until it is listed above, with no compiler warning about the missing case.
    default:
      return false;
  }
}

// The order of the texts in the row decides what each one does, as they are passed by index. at()
// throws std::out_of_range for a row with too few, and does so before the pattern's function is
// called, so the editor is not touched then.
void insertSnippet(const Snippet& snippet, Editor& editor) {
  const auto& t = snippet.texts;
  switch (snippet.pattern) {
    case P::ReplaceSelection:
      // The enumerators and the functions share their names; the enum is scoped, so the
      // unqualified name is the function.
      return ReplaceSelection(editor, t.at(0));
    case P::WrapSelection:
      return WrapSelection(editor, t.at(0), t.at(1));
    case P::InsertOrWrap:
      // In N23, text 0 is a whole image tag with a prompt for the path, used when nothing is
      // selected. Texts 1 and 2 are the parts before and after the path, so a selected pic.gif
      // ends up between the quotes of SRC.
      return InsertOrWrap(editor, t.at(0), t.at(1), t.at(2));
    case P::InsertPieces:
      return InsertPieces(editor, t.at(0), t.at(1));
    case P::AppendLines:
      // Takes the whole vector because the number of lines varies: ten for Table1, three for N31,
      // whose middle line is empty.
      return AppendLines(editor, t);
    default:
      // Reached by the rows for which hasTexts is false, before anything is done to the editor.
      // The control name tells which row it was; for a separator or an End row it is empty and the
      // message stops after the colon.
      throw std::logic_error("not a text pattern: " + std::string(snippet.control));
  }
}

}  // namespace tagloom::markup
