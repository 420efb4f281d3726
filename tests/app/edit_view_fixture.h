// The running program for the editing, view and about-box tests: the application with
// scripted dialogs and shell, its main window shown, and small helpers on the editor.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/application.h"
#include "app/main_window.h"
#include "markup/source_editor.h"
#include "running_app.h"

namespace tagloom::testing {

class EditViewTest : public RunningAppTest<> {
 protected:
  void SetUp() override { start(); }

  TForm1& form() { return app->Form1(); }
  SourceEditor& memo() { return *app->Form1().widgets().Memo1; }

  // Chooses a menu item, tool button or popup item as the user would.
  void choose(const char* control) {
    QAction* a = form().action(control);
    ASSERT_NE(a, nullptr) << control;
    ASSERT_TRUE(a->isEnabled()) << control;
    a->trigger();
  }

  // Selects [start, end) with the caret at `end` (end < start puts the caret at `end`
  // before the anchor).
  void selectRange(int start, int end) {
    QTextCursor c = memo().textCursor();
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    memo().setTextCursor(c);
  }
  void caretAt(int position) { selectRange(position, position); }
  QString selected() { return memo().textCursor().selectedText(); }
  std::pair<int, int> selection() {
    QTextCursor c = memo().textCursor();
    return {c.selectionStart(), c.selectionEnd()};
  }
};

}  // namespace tagloom::testing
