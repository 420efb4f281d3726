/*
 * Keeps the menus, tool bars and palette as constant arrays of rows and hands them out as spans,
 * which stay valid for the whole run because the arrays are static. Order carries meaning: a
 * Submenu row takes in what follows up to its End, and separators and placeholders act where they
 * stand. Rows refer to one another and to commands by plain strings: .source and .menu name a
 * control, .handler names what to run, and one handler may serve both a menu row and a button. The
 * compiler does not check these strings, so a renamed control or handler has to be changed
 * wherever it is quoted.
 */
#include "app/menu_table.h"

#include <array>

namespace tagloom::menus {
namespace {

using K = Kind;

// Rows that carry nothing but their kind are written once and copied into the tables. The tables
// are constexpr, so these must be constexpr too and must stand above the first table.
constexpr Item kSep{.kind = K::Separator};
// Closes the innermost Submenu still open, so each Submenu row needs one kEnd, even a submenu
// without rows of its own. In the File menu file1 opens level 1, encoding1 level 2 and reread1
// level 3; kEnd goes back to 2, saveEncoding1 opens 3 again, and two more kEnd lead to level 1,
// where recent1 belongs. With one kEnd left out, the rows after it would sit a level too deep.
constexpr Item kEnd{.kind = K::End};

// Rows outside a Submenu are entries of the bar itself, so the Markup row puts the markup menus
// between view1 and help1. Radio rows that share a .group form one choice, and each group starts
// with one row checked: N26 in "popup", N1001 in "opacity". The opacity names are the percentage
// followed by 1, so N901 is 90%. zoomIn1 lists two key sequences split by "; ", the form
// QKeySequence::listFromString reads. No key occurs twice in this table; keep it so, since Qt
// treats a key shared by two active actions as ambiguous and triggers neither.
constexpr Item kEditorMenuBar[] = {
    {.kind = K::Submenu, .control = "file1", .caption = "Файл"},
    {.kind = K::Command, .control = "new1", .caption = "Новый", .shortcut = "Ctrl+N", .handler = "new1Click"},
    {.kind = K::Command, .control = "open1", .caption = "Открыть", .shortcut = "Ctrl+O", .handler = "open1Click"},
    {.kind = K::Command, .control = "save1", .caption = "Сохранить", .shortcut = "Ctrl+S", .handler = "save1Click", .enabled = false},
    {.kind = K::Command, .control = "saveas1", .caption = "Сохранить как...", .handler = "saveas1Click"},
    {.kind = K::Submenu, .control = "encoding1", .caption = "Кодировка"},
    {.kind = K::Submenu, .control = "reread1", .caption = "Перечитать в кодировке"},
    kEnd,
    {.kind = K::Submenu, .control = "saveEncoding1", .caption = "Сохранять в кодировке"},
    kEnd,
    kEnd,
    // The pages themselves are put in front of these rows as they become known.
    {.kind = K::Submenu, .control = "recent1", .caption = "Последние файлы"},
    kSep,
    {.kind = K::Command, .control = "clearRecent1", .caption = "Очистить список", .handler = "clearRecent1Click"},
    kEnd,
    kSep,
    {.kind = K::Command, .control = "Run1", .caption = "Запустить страницу", .shortcut = "F5", .handler = "Run1Click"},
    {.kind = K::Command, .control = "check1", .caption = "Проверить страницу", .shortcut = "F6", .handler = "check1Click"},
    {.kind = K::Command, .control = "validate1", .caption = "Проверить разметку", .shortcut = "F7", .handler = "validate1Click"},
    kSep,
    {.kind = K::Command, .control = "Print1", .caption = "Печать...", .handler = "Print1Click", .enabled = false},
    kSep,
    {.kind = K::Command, .control = "Settings1", .caption = "Настройки...", .shortcut = "F10", .handler = "Settings1Click"},
    {.kind = K::Command, .control = "properties1", .caption = "Свойства...", .handler = "properties1Click", .enabled = false},
    kSep,
    {.kind = K::Command, .control = "exit1", .caption = "Выход", .shortcut = "Alt+F4", .handler = "exit1Click"},
    kEnd,

    {.kind = K::Submenu, .control = "edit1", .caption = "Правка"},
    {.kind = K::Command, .control = "undo1", .caption = "Отменить", .shortcut = "Ctrl+Z", .handler = "undo1Click"},
    {.kind = K::Command, .control = "redo1", .caption = "Вернуть", .shortcut = "Ctrl+Alt+Z", .handler = "redo1Click"},
    kSep,
    {.kind = K::Command, .control = "cut1", .caption = "Вырезать", .shortcut = "Ctrl+X", .handler = "cut1Click"},
    {.kind = K::Command, .control = "copy1", .caption = "Копировать", .shortcut = "Ctrl+C", .handler = "copy1Click"},
    {.kind = K::Command, .control = "paste1", .caption = "Вставить", .shortcut = "Ctrl+V", .handler = "paste1Click"},
    {.kind = K::Command, .control = "delete1", .caption = "Удалить", .shortcut = "Ctrl+D", .handler = "delete1Click"},
    kSep,
    {.kind = K::Command, .control = "find1", .caption = "Найти...", .shortcut = "Ctrl+F", .handler = "find1Click"},
    {.kind = K::Command, .control = "findnext1", .caption = "Найти далее", .shortcut = "F3", .handler = "findnext1Click"},
    {.kind = K::Command, .control = "replace1", .caption = "Заменить...", .shortcut = "Ctrl+Alt+R", .handler = "replace1Click"},
    {.kind = K::Command, .control = "gotoLine1", .caption = "Перейти к строке...", .shortcut = "Ctrl+G", .handler = "gotoLine1Click"},
    {.kind = K::Command, .control = "pairTag1", .caption = "Перейти к парному тегу", .shortcut = "Ctrl+M", .handler = "pairTag1Click"},
    kSep,
    {.kind = K::Command, .control = "clear1", .caption = "Очистить", .shortcut = "Ctrl+W", .handler = "clear1Click"},
    {.kind = K::Command, .control = "selectAll1", .caption = "Выделить все", .shortcut = "Ctrl+A", .handler = "selectAll1Click"},
    kEnd,

    {.kind = K::Submenu, .control = "view1", .caption = "Вид"},
    {.kind = K::Check, .control = "vistoolbar1", .caption = "Панель инструментов", .handler = "vistoolbar1Click", .checked = true},
    {.kind = K::Check, .control = "viscomp", .caption = "Панель компонентов", .handler = "viscompClick", .checked = true},
    {.kind = K::Check, .control = "visstatusbar1", .caption = "Строка состояния", .handler = "visstatusbar1Click", .checked = true},
    {.kind = K::Submenu, .control = "N20", .caption = "Контекстное меню редактора"},
    {.kind = K::Radio, .control = "N26", .caption = "Стандартное", .handler = "N26Click", .checked = true, .group = "popup"},
    {.kind = K::Radio, .control = "N28", .caption = "Системное", .handler = "N28Click", .group = "popup"},
    kEnd,
    {.kind = K::Submenu, .control = "N29", .caption = "Прозрачность"},
    {.kind = K::Radio, .control = "N1001", .caption = "100%", .handler = "N1001Click", .checked = true, .group = "opacity"},
    {.kind = K::Radio, .control = "N901", .caption = "90%", .handler = "N901Click", .group = "opacity"},
    {.kind = K::Radio, .control = "N801", .caption = "80%", .handler = "N801Click", .group = "opacity"},
    {.kind = K::Radio, .control = "N701", .caption = "70%", .handler = "N701Click", .group = "opacity"},
    {.kind = K::Radio, .control = "N601", .caption = "60%", .handler = "N601Click", .group = "opacity"},
    {.kind = K::Radio, .control = "N501", .caption = "50%", .handler = "N501Click", .group = "opacity"},
    {.kind = K::Radio, .control = "N401", .caption = "40%", .handler = "N401Click", .group = "opacity"},
    {.kind = K::Radio, .control = "N301", .caption = "30%", .handler = "N301Click", .group = "opacity"},
    {.kind = K::Radio, .control = "N201", .caption = "20%", .handler = "N201Click", .group = "opacity"},
    {.kind = K::Radio, .control = "N101", .caption = "10%", .handler = "N101Click", .group = "opacity"},
    kEnd,
    kSep,
    {.kind = K::Check, .control = "syntpods1", .caption = "Подсветка синтаксиса", .handler = "syntpods1Click"},
    {.kind = K::Check, .control = "Wordwrap1", .caption = "Перенос по словам", .handler = "Wordwrap1Click"},
    {.kind = K::Check, .control = "Readonly1", .caption = "Только чтение", .handler = "Readonly1Click"},
    {.kind = K::Check, .control = "LineNumbers1", .caption = "Номера строк", .handler = "LineNumbers1Click", .checked = true},
    {.kind = K::Check, .control = "CurrentLine1", .caption = "Выделять текущую строку", .handler = "CurrentLine1Click", .checked = true},
    {.kind = K::Check, .control = "SidePreview1", .caption = "Просмотр рядом", .shortcut = "F8", .handler = "SidePreview1Click"},
    {.kind = K::Submenu, .control = "zoom1", .caption = "Масштаб"},
    {.kind = K::Command, .control = "zoomIn1", .caption = "Увеличить", .shortcut = "Ctrl++; Ctrl+=", .handler = "zoomIn1Click"},
    {.kind = K::Command, .control = "zoomOut1", .caption = "Уменьшить", .shortcut = "Ctrl+-", .handler = "zoomOut1Click"},
    {.kind = K::Command, .control = "zoomReset1", .caption = "Обычный размер", .shortcut = "Ctrl+0", .handler = "zoomReset1Click"},
    kEnd,
    kSep,
    {.kind = K::Command, .control = "refresh1", .caption = "Обновить", .handler = "refresh1Click"},
    kEnd,

    {.kind = K::Markup},

    {.kind = K::Submenu, .control = "help1", .caption = "Помощь"},
    {.kind = K::Command, .control = "about1", .caption = "О программе", .shortcut = "F1", .handler = "about1Click"},
    kEnd,
};

// The Alias rows have no caption here and name a control of kEditorMenuBar instead: exit1,
// refresh1 and about1. Renaming one of those means changing .source here as well. N71 and N77
// leave the handler out too, while N69 brings its own, N69Click, because reloading in the browser
// is a different command from the editor's refresh1Click. No row here has a shortcut. The control
// names differ from those in the other menu tables, even where the caption is the same, as with
// the two File menus, file1 and N70.
constexpr Item kBrowserMenuBar[] = {
    {.kind = K::Submenu, .control = "N70", .caption = "Файл"},
    {.kind = K::Command, .control = "N84", .caption = "Открыть", .handler = "N84Click"},
    {.kind = K::Command, .control = "N83", .caption = "Сохранить страницу как...", .handler = "N83Click"},
    kSep,
    {.kind = K::Check, .control = "OfflineMode1", .caption = "Автономный режим", .handler = "OfflineMode1Click"},
    kSep,
    {.kind = K::Alias, .control = "N71", .source = "exit1"},
    kEnd,

    {.kind = K::Submenu, .control = "N65", .caption = "Навигация"},
    {.kind = K::Command, .control = "N67", .caption = "Назад", .handler = "N67Click"},
    {.kind = K::Command, .control = "N66", .caption = "Вперед", .handler = "N66Click"},
    {.kind = K::Command, .control = "N75", .caption = "Перейти", .handler = "N75Click"},
    {.kind = K::Command, .control = "N68", .caption = "Остановить", .handler = "N68Click"},
    {.kind = K::Alias, .control = "N69", .handler = "N69Click", .source = "refresh1"},
    kSep,
    {.kind = K::Command, .control = "N78", .caption = "Найти на странице...", .handler = "N78Click"},
    kEnd,

    {.kind = K::Submenu, .control = "N72", .caption = "Вид"},
    {.kind = K::Command, .control = "HTML1", .caption = "Просмотр HTML-кода", .handler = "HTML1Click"},
    {.kind = K::Command, .control = "N79", .caption = "Свойства интернета", .handler = "N79Click"},
    {.kind = K::Command, .control = "N80", .caption = "Свойства страницы", .handler = "N80Click"},
    kSep,
    {.kind = K::Command, .control = "N73", .caption = "Вернуться в редактор", .handler = "N73Click"},
    kEnd,

    {.kind = K::Submenu, .control = "N76", .caption = "Помощь"},
    {.kind = K::Alias, .control = "N77", .source = "about1"},
    kEnd,
};

// A popup has no bar, so its rows stand at the top level without Submenu or End. Most are aliases
// of commands that also have a place elsewhere; cut1, copy1, paste1 and undo1 come from
// kEditorMenuBar. The two Command rows spell out their own caption and start disabled. plink runs
// Link1Click, the handler of ToolButton28 as well, so a change to that command shows in both
// places, but the control name and the enabled state are the row's own.
constexpr Item kEditorPopupMenu[] = {
    {.kind = K::Alias, .control = "N36", .source = "cut1"},
    {.kind = K::Alias, .control = "N37", .source = "copy1"},
    {.kind = K::Alias, .control = "N38", .source = "paste1"},
    kSep,
    {.kind = K::Alias, .control = "N2", .source = "bold1"},
    {.kind = K::Alias, .control = "N3", .source = "italic1"},
    {.kind = K::Alias, .control = "N4", .source = "underline1"},
    {.kind = K::Alias, .control = "N40", .source = "Fix1"},
    kSep,
    {.kind = K::Command, .control = "plink", .caption = "Использовать как ссылку", .handler = "Link1Click", .enabled = false},
    {.kind = K::Command, .control = "Pcolor", .caption = "Цвет текста", .handler = "PcolorClick", .enabled = false},
    kSep,
    {.kind = K::Alias, .control = "N42", .source = "undo1"},
};

using B = ButtonKind;

constexpr Button kEditorToolBar[] = {
    {.kind = B::Button, .control = "ToolButton1", .handler = "new1Click", .icon = "new", .source = "new1"},
    {.kind = B::Button, .control = "ToolButton2", .handler = "open1Click", .icon = "open", .source = "open1"},
    {.kind = B::Button, .control = "ToolButton3", .handler = "save1Click", .icon = "save", .source = "save1"},
    {.kind = B::Separator},
    {.kind = B::Button, .control = "ToolButton5", .tooltip = "Запустить страницу (F5)", .handler = "Run1Click", .icon = "run"},
    {.kind = B::Button, .control = "ToolButton24", .tooltip = "Проверить страницу (F6)", .handler = "check1Click", .icon = "check"},
    {.kind = B::Button, .control = "ToolButton32", .handler = "validate1Click", .icon = "validate", .source = "validate1"},
    {.kind = B::Separator},
    {.kind = B::Button, .control = "ToolButton31", .handler = "undo1Click", .icon = "undo", .source = "undo1"},
    {.kind = B::Button, .control = "ToolButton7", .tooltip = "Поиск/замена", .handler = "replace1Click", .icon = "find"},
    {.kind = B::Separator},
    {.kind = B::Button, .control = "ToolButton9", .tooltip = "Блок - влево", .handler = "vbleft1Click", .icon = "align-left"},
    {.kind = B::Button, .control = "ToolButton10", .tooltip = "Блок - по центру", .handler = "vbcenter1Click", .icon = "align-center"},
    {.kind = B::Button, .control = "ToolButton11", .tooltip = "Блок - вправо", .handler = "vbright1Click", .icon = "align-right"},
    {.kind = B::Separator},
    {.kind = B::Button, .control = "ToolButton13", .handler = "bold1Click", .icon = "bold", .source = "bold1"},
    {.kind = B::Button, .control = "ToolButton14", .handler = "italic1Click", .icon = "italic", .source = "italic1"},
    {.kind = B::Button, .control = "ToolButton15", .handler = "underline1Click", .icon = "underline", .source = "underline1"},
    {.kind = B::NarrowSeparator},
    {.kind = B::Button, .control = "ToolButton16", .tooltip = "Вставить перенос", .handler = "Obriv1Click", .icon = "break"},
    {.kind = B::Button, .control = "ToolButton18", .tooltip = "Вставить абзац", .handler = "Abzac1Click", .icon = "paragraph"},
    {.kind = B::Separator},
    {.kind = B::DropDown, .control = "ToolButton28", .handler = "Link1Click", .icon = "link", .menu = "N9", .source = "N9"},
    {.kind = B::DropDown, .control = "ToolButton29", .handler = "N24Click", .icon = "image", .menu = "N10", .source = "N10"},
    {.kind = B::DropDown, .control = "ToolButton30", .handler = "Table1Click", .icon = "table", .menu = "N44", .source = "N44"},
};

// The AddressBox row only marks a place: the widget given to MenuBuilder::fill goes there, between
// stop and go. Move the row to move the box. ToolButton21 pairs the source refresh1 with the
// handler N69Click, just as the N69 row of the browser menu does; with refresh1Click it would run
// the editor's command instead.
constexpr Button kBrowserToolBar[] = {
    {.kind = B::Button, .control = "ToolButton19", .handler = "N67Click", .icon = "back", .source = "N67"},
    {.kind = B::Button, .control = "ToolButton20", .handler = "N66Click", .icon = "forward", .source = "N66"},
    {.kind = B::Button, .control = "ToolButton21", .handler = "N69Click", .icon = "reload", .source = "refresh1"},
    {.kind = B::Button, .control = "ToolButton22", .tooltip = "Стоп", .handler = "N68Click", .icon = "stop"},
    {.kind = B::AddressBox, .control = "IEAddress1"},
    {.kind = B::Button, .control = "ToolButton23", .handler = "N75Click", .icon = "go", .source = "N75"},
    {.kind = B::Separator},
    {.kind = B::Button, .control = "ToolButton25", .tooltip = "Просмотр HTML-кода в системном редакторе", .handler = "HTML1Click", .icon = "source"},
};

// The "c-" prefix keeps these icon names apart from those of the tool bars: without it the icon of
// JvSpeedButton5 would be "check", which ToolButton24 already uses. As in the tool bars, a button
// has either a .source or its own .tooltip.
constexpr Button kComponentPalette[] = {
    {.kind = B::Button, .control = "JvSpeedButton1", .handler = "cbuttonClick", .icon = "c-button", .source = "cbutton"},
    {.kind = B::Button, .control = "JvSpeedButton2", .tooltip = "Поле ввода текста", .handler = "ceditClick", .icon = "c-edit"},
    {.kind = B::Button, .control = "JvSpeedButton3", .handler = "cmemoClick", .icon = "c-memo", .source = "cmemo"},
    {.kind = B::Button, .control = "JvSpeedButton4", .handler = "ccomboClick", .icon = "c-combo", .source = "ccombo"},
    {.kind = B::Button, .control = "JvSpeedButton5", .handler = "ccheckClick", .icon = "c-check", .source = "ccheck"},
    {.kind = B::Button, .control = "JvSpeedButton6", .tooltip = "Радио-галочка", .handler = "cradioClick", .icon = "c-radio"},
};

}  // namespace

// The span takes its length from the array's type, so a row added to a table needs no count
// changed here or in the other accessors.
std::span<const Item> editorMenuBar() { return kEditorMenuBar; }
std::span<const Item> browserMenuBar() { return kBrowserMenuBar; }
// Separators count as rows: this span has 13 elements, three of them separators.
std::span<const Item> editorPopupMenu() { return kEditorPopupMenu; }
std::span<const Button> editorToolBar() { return kEditorToolBar; }
std::span<const Button> browserToolBar() { return kBrowserToolBar; }
std::span<const Button> componentPalette() { return kComponentPalette; }

}  // namespace tagloom::menus
