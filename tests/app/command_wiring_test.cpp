// How the commands meet the window: every handler a table names is bound by some
// subsystem, and the stored View switches start the window exactly as the View commands
// would make it.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QStatusBar>
#include <QToolBar>
#include <array>
#include <vector>

#include "app/main_window.h"
#include "app/menu_table.h"
#include "markup/markup_menus.h"
#include "markup/caret_marks.h"
#include "markup/line_number_margin.h"
#include "markup/source_editor.h"
#include "running_app.h"

using namespace tagloom;

namespace {

class CommandWiringTest : public tagloom::testing::RunningAppTest<> {};

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Every handler name of the menus, tool bars and palette, with the row that names it.
std::vector<std::pair<QString, QString>> tableHandlers() {
  std::vector<std::pair<QString, QString>> named;
  for (auto rows : {menus::editorMenuBar(), menus::browserMenuBar(), menus::editorPopupMenu(),
                    markup::menuRows()})
    for (const menus::Item& row : rows)
      if (!row.handler.empty()) named.emplace_back(qs(row.handler), qs(row.control));
  for (auto buttons :
       {menus::editorToolBar(), menus::browserToolBar(), menus::componentPalette()})
    for (const menus::Button& button : buttons)
      if (!button.handler.empty()) named.emplace_back(qs(button.handler), qs(button.control));
  return named;
}

// What the five View switches act on, as one comparable value.
struct ViewState {
  bool wrapped, readOnly, toolBar, palette, statusBar, lineNumbers, currentLine,
      sidePreview;
  friend bool operator==(const ViewState&, const ViewState&) = default;
};

std::ostream& operator<<(std::ostream& out, const ViewState& s) {
  return out << "wrap " << s.wrapped << " read-only " << s.readOnly << " bars " << s.toolBar << s.palette << s.statusBar
             << " line numbers " << s.lineNumbers << " current line " << s.currentLine
             << " side preview " << s.sidePreview;
}

ViewState viewState(const TForm1& form) {
  const auto& w = form.widgets();
  return {w.Memo1->wordWrap(),
          w.Memo1->isReadOnly(),
          w.ToolBar1->isVisibleTo(&const_cast<TForm1&>(form)),
          w.JvPanel1->isVisibleTo(&const_cast<TForm1&>(form)),
          w.StatusBar1->isVisibleTo(&const_cast<TForm1&>(form)),
          w.Memo1->lineNumbers().isVisibleTo(w.Memo1) &&
              w.Memo1->viewport()->x() > w.Memo1->contentsRect().x(),
          w.Memo1->caretMarks().currentLineShown(),
          w.SidePreviewHost->isVisibleTo(&const_cast<TForm1&>(form))};
}

}  // namespace

TEST_F(CommandWiringTest, EveryHandlerATableNamesIsBound) {
  TForm1& form = start();
  const auto named = tableHandlers();
  ASSERT_GT(named.size(), 100u) << "the tables were walked";
  for (const auto& [handler, control] : named)
    EXPECT_TRUE(form.isBound(handler)) << control.toStdString() << " names "
                                       << handler.toStdString() << ", which nothing binds";
  EXPECT_FALSE(form.isBound("noSuchHandlerClick")) << "the check can fail";
}

TEST_F(CommandWiringTest, StoredViewSwitchesStartTheWindowAsTheViewCommandsMakeIt) {
  // Word wrap, read-only, tool bar, palette, status bar, line numbers, current line, the
  // page beside the source, as stored and as View items.
  const char* const controls[] = {"Wordwrap1",     "Readonly1",    "vistoolbar1",  "viscomp",
                                  "visstatusbar1", "LineNumbers1", "CurrentLine1", "SidePreview1"};
  const std::vector<std::array<bool, 8>> stored = {
      {true, true, false, false, false, false, false, true},
      {false, false, true, true, true, true, true, false},
      {true, false, true, false, true, false, true, false},
      {false, true, false, true, false, true, false, true},
  };
  for (const auto& marks : stored) {
    QFile f(dir.filePath("Settings.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QString("[Settings]\nWord_Wrap=%1\nRead_Only=%2\nToolBar=%3\nCompBar=%4\n"
                    "StatusBar=%5\nLine_Numbers=%6\nCurrent_Line=%7\nSide_Preview=%8\n")
                .arg(marks[0])
                .arg(marks[1])
                .arg(marks[2])
                .arg(marks[3])
                .arg(marks[4])
                .arg(marks[5])
                .arg(marks[6])
                .arg(marks[7])
                .toUtf8());
    f.close();
    const ViewState started = viewState(start());

    // The same marks reached by the user from the designed defaults (the closed window
    // has written its marks back: drop them).
    app.reset();
    ASSERT_TRUE(QFile::remove(dir.filePath("Settings.ini")));
    TForm1& form = start();
    for (std::size_t i = 0; i < std::size(controls); ++i)
      if (form.action(controls[i])->isChecked() != marks[i]) form.action(controls[i])->trigger();
    EXPECT_EQ(started, viewState(form)) << "stored " << marks[0] << marks[1] << marks[2] << marks[3]
                                        << marks[4] << marks[5] << marks[6] << marks[7];
    app.reset();  // writes these marks back; the next case writes its own
  }
}
