#include "app/menu_table.h"

#include <array>

namespace tagloom::menus {
namespace {

using K = Kind;

constexpr Item kSep{K::Separator};
constexpr Item kEnd{K::End};

constexpr Item kEditorMenuBar[] = {
    {K::Submenu, "file1", "Файл"},
    {K::Command, "new1", "Новый", "Ctrl+N", "new1Click"},
    {K::Command, "open1", "Открыть", "Ctrl+O", "open1Click"},
    {K::Command, "save1", "Сохранить", "Ctrl+S", "save1Click", false},
    {K::Command, "saveas1", "Сохранить как...", "", "saveas1Click"},
    {K::Submenu, "encoding1", "Кодировка"},
    {K::Submenu, "reread1", "Перечитать в кодировке"},
    kEnd,
    {K::Submenu, "saveEncoding1", "Сохранять в кодировке"},
    kEnd,
    kEnd,
    kSep,
    {K::Command, "Run1", "Запустить страницу", "F5", "Run1Click"},
    {K::Command, "check1", "Проверить страницу", "F6", "check1Click"},
    kSep,
    {K::Command, "Print1", "Печать...", "", "Print1Click", false},
    kSep,
    {K::Command, "Settings1", "Настройки...", "F10", "Settings1Click"},
    {K::Command, "properties1", "Свойства...", "", "properties1Click", false},
    kSep,
    {K::Command, "exit1", "Выход", "Alt+F4", "exit1Click"},
    kEnd,

    {K::Submenu, "edit1", "Правка"},
    {K::Command, "undo1", "Отменить", "Ctrl+Z", "undo1Click"},
    {K::Command, "redo1", "Вернуть", "Ctrl+Alt+Z", "redo1Click"},
    kSep,
    {K::Command, "cut1", "Вырезать", "Ctrl+X", "cut1Click"},
    {K::Command, "copy1", "Копировать", "Ctrl+C", "copy1Click"},
    {K::Command, "paste1", "Вставить", "Ctrl+V", "paste1Click"},
    {K::Command, "delete1", "Удалить", "Ctrl+D", "delete1Click"},
    kSep,
    {K::Command, "find1", "Найти...", "Ctrl+F", "find1Click"},
    {K::Command, "findnext1", "Найти далее", "F3", "findnext1Click"},
    {K::Command, "replace1", "Заменить...", "Ctrl+Alt+R", "replace1Click"},
    kSep,
    {K::Command, "clear1", "Очистить", "Ctrl+W", "clear1Click"},
    {K::Command, "selectAll1", "Выделить все", "Ctrl+A", "selectAll1Click"},
    kEnd,

    {K::Submenu, "view1", "Вид"},
    {K::Check, "vistoolbar1", "Панель инструментов", "", "vistoolbar1Click", true, true},
    {K::Check, "viscomp", "Панель компонентов", "", "viscompClick", true, true},
    {K::Check, "visstatusbar1", "Строка состояния", "", "visstatusbar1Click", true, true},
    {K::Submenu, "N20", "Контекстное меню редактора"},
    {K::Radio, "N26", "Стандартное", "", "N26Click", true, true, "popup"},
    {K::Radio, "N28", "Системное", "", "N28Click", true, false, "popup"},
    kEnd,
    {K::Submenu, "N29", "Прозрачность"},
    {K::Radio, "N1001", "100%", "", "N1001Click", true, true, "opacity"},
    {K::Radio, "N901", "90%", "", "N901Click", true, false, "opacity"},
    {K::Radio, "N801", "80%", "", "N801Click", true, false, "opacity"},
    {K::Radio, "N701", "70%", "", "N701Click", true, false, "opacity"},
    {K::Radio, "N601", "60%", "", "N601Click", true, false, "opacity"},
    {K::Radio, "N501", "50%", "", "N501Click", true, false, "opacity"},
    {K::Radio, "N401", "40%", "", "N401Click", true, false, "opacity"},
    {K::Radio, "N301", "30%", "", "N301Click", true, false, "opacity"},
    {K::Radio, "N201", "20%", "", "N201Click", true, false, "opacity"},
    {K::Radio, "N101", "10%", "", "N101Click", true, false, "opacity"},
    kEnd,
    kSep,
    {K::Check, "syntpods1", "Подсветка синтаксиса", "", "syntpods1Click"},
    {K::Check, "Wordwrap1", "Перенос по словам", "", "Wordwrap1Click"},
    {K::Check, "Readonly1", "Только чтение", "", "Readonly1Click"},
    kSep,
    {K::Command, "refresh1", "Обновить", "", "refresh1Click"},
    kEnd,

    {K::Markup},

    {K::Submenu, "help1", "Помощь"},
    {K::Command, "about1", "О программе", "F1", "about1Click"},
    kEnd,
};

constexpr Item kBrowserMenuBar[] = {
    {K::Submenu, "N70", "Файл"},
    {K::Command, "N84", "Открыть", "", "N84Click"},
    {K::Command, "N83", "Сохранить страницу как...", "", "N83Click"},
    kSep,
    {K::Check, "OfflineMode1", "Автономный режим", "", "OfflineMode1Click"},
    kSep,
    {K::Alias, "N71", "", "", "", true, false, "", "exit1"},
    kEnd,

    {K::Submenu, "N65", "Навигация"},
    {K::Command, "N67", "Назад", "", "N67Click"},
    {K::Command, "N66", "Вперед", "", "N66Click"},
    {K::Command, "N75", "Перейти", "", "N75Click"},
    {K::Command, "N68", "Остановить", "", "N68Click"},
    {K::Alias, "N69", "", "", "N69Click", true, false, "", "refresh1"},
    kSep,
    {K::Command, "N78", "Найти на странице...", "", "N78Click"},
    kEnd,

    {K::Submenu, "N72", "Вид"},
    {K::Command, "HTML1", "Просмотр HTML-кода", "", "HTML1Click"},
    {K::Command, "N79", "Свойства интернета", "", "N79Click"},
    {K::Command, "N80", "Свойства страницы", "", "N80Click"},
    kSep,
    {K::Command, "N73", "Вернуться в редактор", "", "N73Click"},
    kEnd,

    {K::Submenu, "N76", "Помощь"},
    {K::Alias, "N77", "", "", "", true, false, "", "about1"},
    kEnd,
};

constexpr Item kEditorPopupMenu[] = {
    {K::Alias, "N36", "", "", "", true, false, "", "cut1"},
    {K::Alias, "N37", "", "", "", true, false, "", "copy1"},
    {K::Alias, "N38", "", "", "", true, false, "", "paste1"},
    kSep,
    {K::Alias, "N2", "", "", "", true, false, "", "bold1"},
    {K::Alias, "N3", "", "", "", true, false, "", "italic1"},
    {K::Alias, "N4", "", "", "", true, false, "", "underline1"},
    {K::Alias, "N40", "", "", "", true, false, "", "Fix1"},
    kSep,
    {K::Command, "plink", "Использовать как ссылку", "", "Link1Click", false},
    {K::Command, "Pcolor", "Цвет текста", "", "PcolorClick", false},
    kSep,
    {K::Alias, "N42", "", "", "", true, false, "", "undo1"},
};

using B = ButtonKind;

constexpr Button kEditorToolBar[] = {
    {B::Button, "ToolButton1", "", "new1Click", "new", "", "new1"},
    {B::Button, "ToolButton2", "", "open1Click", "open", "", "open1"},
    {B::Button, "ToolButton3", "", "save1Click", "save", "", "save1"},
    {B::Separator},
    {B::Button, "ToolButton5", "Запустить страницу (F5)", "Run1Click", "run"},
    {B::Button, "ToolButton24", "Проверить страницу (F6)", "check1Click", "check"},
    {B::Separator},
    {B::Button, "ToolButton31", "", "undo1Click", "undo", "", "undo1"},
    {B::Button, "ToolButton7", "Поиск/замена", "replace1Click", "find"},
    {B::Separator},
    {B::Button, "ToolButton9", "Блок - влево", "vbleft1Click", "align-left"},
    {B::Button, "ToolButton10", "Блок - по центру", "vbcenter1Click", "align-center"},
    {B::Button, "ToolButton11", "Блок - вправо", "vbright1Click", "align-right"},
    {B::Separator},
    {B::Button, "ToolButton13", "", "bold1Click", "bold", "", "bold1"},
    {B::Button, "ToolButton14", "", "italic1Click", "italic", "", "italic1"},
    {B::Button, "ToolButton15", "", "underline1Click", "underline", "", "underline1"},
    {B::NarrowSeparator},
    {B::Button, "ToolButton16", "Вставить перенос", "Obriv1Click", "break"},
    {B::Button, "ToolButton18", "Вставить абзац", "Abzac1Click", "paragraph"},
    {B::Separator},
    {B::DropDown, "ToolButton28", "", "Link1Click", "link", "N9", "N9"},
    {B::DropDown, "ToolButton29", "", "N24Click", "image", "N10", "N10"},
    {B::DropDown, "ToolButton30", "", "Table1Click", "table", "N44", "N44"},
};

constexpr Button kBrowserToolBar[] = {
    {B::Button, "ToolButton19", "", "N67Click", "back", "", "N67"},
    {B::Button, "ToolButton20", "", "N66Click", "forward", "", "N66"},
    {B::Button, "ToolButton21", "", "N69Click", "reload", "", "refresh1"},
    {B::Button, "ToolButton22", "Стоп", "N68Click", "stop"},
    {B::AddressBox, "IEAddress1"},
    {B::Button, "ToolButton23", "", "N75Click", "go", "", "N75"},
    {B::Separator},
    {B::Button, "ToolButton25", "Просмотр HTML-кода в системном редакторе", "HTML1Click", "source"},
};

constexpr Button kComponentPalette[] = {
    {B::Button, "JvSpeedButton1", "", "cbuttonClick", "c-button", "", "cbutton"},
    {B::Button, "JvSpeedButton2", "Поле ввода текста", "ceditClick", "c-edit"},
    {B::Button, "JvSpeedButton3", "", "cmemoClick", "c-memo", "", "cmemo"},
    {B::Button, "JvSpeedButton4", "", "ccomboClick", "c-combo", "", "ccombo"},
    {B::Button, "JvSpeedButton5", "", "ccheckClick", "c-check", "", "ccheck"},
    {B::Button, "JvSpeedButton6", "Радио-галочка", "cradioClick", "c-radio"},
};

}  // namespace

std::span<const Item> editorMenuBar() { return kEditorMenuBar; }
std::span<const Item> browserMenuBar() { return kBrowserMenuBar; }
std::span<const Item> editorPopupMenu() { return kEditorPopupMenu; }
std::span<const Button> editorToolBar() { return kEditorToolBar; }
std::span<const Button> browserToolBar() { return kBrowserToolBar; }
std::span<const Button> componentPalette() { return kComponentPalette; }

}  // namespace tagloom::menus
