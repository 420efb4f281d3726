// Where the first key a user types goes: into the editor after start, after the commands
// that give it a new text, and after one of its dialogs has been closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "app/find_replace.h"
#include "app/main_window.h"
#include "markup/source_editor.h"
#include "running_app.h"

using namespace tagloom;

namespace {

class EditorFocusTest : public tagloom::testing::RunningAppTest<> {
 protected:
  TForm1& startActive(QStringList arguments = {}) {
    TForm1& form = start(arguments);
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    return form;
  }
  // A key as the window system delivers it: to whatever has the focus in the window.
  void typeIntoWindow(TForm1& form, char key) {
    QTest::keyClick(form.windowHandle(), key);
    QApplication::processEvents();
  }
  // The focus elsewhere, as after a click on the tabs of the analysis views.
  static void focusElsewhere(TForm1& form) {
    QTabBar* tabs = form.widgets().PageControl2->findChild<QTabBar*>();
    tabs->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(tabs->hasFocus());
  }
  FindReplace& findReplace(TForm1& form) { return *form.findChild<FindReplace*>("FindReplace"); }
};

}  // namespace

TEST_F(EditorFocusTest, TheFirstKeyAfterStartGoesIntoTheEditor) {
  struct Case {
    const char* name;
    QStringList arguments;
    QString text;
  } cases[] = {
      {"no page", {}, "x"},
      {"a page on the command line", {writeFile("page.htm", "<p>")}, "x<p>"},
  };
  for (const Case& c : cases) {
    TForm1& form = startActive(c.arguments);
    typeIntoWindow(form, 'x');
    EXPECT_EQ(form.widgets().Memo1->toPlainText(), c.text) << c.name;
    form.setModified(false);
  }
}

TEST_F(EditorFocusTest, CommandsThatGiveTheEditorItsTextGiveItTheKeyboard) {
  const QString page = writeFile("page.htm", "<p>");
  struct Case {
    const char* handler;
    QString text;  // after typing "x"
  } cases[] = {
      {"open1Click", "x<p>"},
      {"clear1Click", "x"},
      {"N73Click", "x"},  // "Вернуться в редактор" from the browser page
  };
  TForm1& form = startActive();
  for (const Case& c : cases) {
    form.widgets().Memo1->page().clearText();
    focusElsewhere(form);
    if (QString(c.handler) == "open1Click") dialogs.files = {{page}};
    if (QString(c.handler) == "N73Click") form.widgets().PageControl1->setCurrentWidget(form.widgets().TabSheet2);
    form.runHandler(c.handler);
    typeIntoWindow(form, 'x');
    EXPECT_EQ(form.widgets().Memo1->toPlainText(), c.text) << c.handler;
  }
  // New: the template, the caret on its last line.
  form.widgets().Memo1->page().clearText();
  focusElsewhere(form);
  form.runHandler("new1Click");
  typeIntoWindow(form, 'x');
  EXPECT_TRUE(form.widgets().Memo1->toPlainText().endsWith("</html>\nx")) << "new1Click";
  form.setModified(false);
}

// However the find or the replace dialog is closed, the keyboard is back in the editor,
// wherever the focus was in the window before.
TEST_F(EditorFocusTest, ClosingAFindOrReplaceDialogGivesTheEditorTheKeyboard) {
  const std::function<void(QDialog&)> closers[] = {
      [](QDialog& d) {
        QTest::mouseClick(d.findChild<QPushButton*>("CloseButton"), Qt::LeftButton);
      },
      [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
      [](QDialog& d) { d.close(); },  // the title bar's close box
  };
  TForm1& form = startActive();
  for (const char* command : {"find1Click", "replace1Click"}) {
    for (std::size_t i = 0; i < std::size(closers); ++i) {
      form.widgets().Memo1->page().clearText();
      focusElsewhere(form);
      form.runHandler(command);
      QDialog* dialog = QString(command) == "find1Click"
                            ? static_cast<QDialog*>(findReplace(form).findDialog())
                            : findReplace(form).replaceDialog();
      ASSERT_TRUE(QTest::qWaitForWindowActive(dialog)) << command;
      closers[i](*dialog);
      EXPECT_FALSE(dialog->isVisible()) << command << " closer " << i;
      EXPECT_TRUE(QTest::qWaitForWindowActive(&form)) << command << " closer " << i;
      typeIntoWindow(form, 'x');
      EXPECT_EQ(form.widgets().Memo1->toPlainText(), "x") << command << " closer " << i;
    }
  }
  form.setModified(false);
}
