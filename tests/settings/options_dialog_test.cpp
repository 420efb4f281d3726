#include "settings/options_dialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFontComboBox>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolBar>
#include <QToolButton>

#include "running_app.h"
#include "app/application.h"
#include "app/main_window.h"
#include "markup/html_completion.h"
#include "markup/source_editor.h"
#include "markup/tag_completion.h"
#include "highlight/editor_colouring.h"
#include "highlight/markup_highlighter.h"
#include "settings/colour_button.h"
#include "settings/menu_schemes.h"
#include "settings/menu_style.h"

using namespace tagloom;
using tagloom::testing::ScriptedDialogs;
using tagloom::testing::ScriptedShell;

namespace {

// Each test starts the application itself, so that it can put a settings file in place first.
class OptionsTest : public tagloom::testing::RunningAppTest<> {
 protected:
  // Goes through app, so it can be used only between a start and app.reset().
  TOptions& options() { return app->Options(); }
  // Returns nothing because ASSERT_TRUE needs a void function. A failed assertion leaves only this
  // helper, and the calling test goes on.
  void writeSettings(const QByteArray& bytes) {
    // Opening for writing empties an earlier file, and the file is closed on return, so a start()
    // that follows reads complete contents.
    QFile f(dir.filePath("Settings.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // A missing file gives "(none)", which a failed comparison shows differently from an empty file.
  QByteArray settingsFile() {
    QFile f(dir.filePath("Settings.ini"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
  }
};

// The colour of every character of a document as shown, one letter each: B R G for blue,
// red and green, '.' for no colour of its own, '?' for another; lines joined with '|'.
template <class Editor>
std::string shownColours(Editor* editor) {
  highlight::completeColouring(*editor);  // the formats of every block, painted or not
  QString out;
  for (QTextBlock b = editor->document()->begin(); b.isValid(); b = b.next()) {
    if (b != editor->document()->begin()) out += '|';
    // The length of a block counts its separator, hence one less.
    QString line(b.length() - 1, '.');
    // Where ranges overlap, the later one sets the letter.
    for (const auto& r : b.layout()->formats()) {
      // A range may carry other formatting without a text colour; its characters keep the dot.
      if (!r.format.hasProperty(QTextFormat::ForegroundBrush)) continue;
      QColor c = r.format.foreground().color();
      QChar letter = c == QColor(0, 0, 255)   ? 'B'
                     : c == QColor(255, 0, 0) ? 'R'
                     : c == QColor(0, 128, 0) ? 'G'
                                              : '?';
      // The second limit keeps a range that reaches past the end of the line from writing outside
      // it.
      for (int i = r.start; i < r.start + r.length && i < line.size(); ++i) line[i] = letter;
    }
    out += line;
  }
  return out.toStdString();
}

// Gives a point in viewport coordinates, which is what the mouse events sent to the viewport
// expect. Two pixels right of the caret position put it on the character itself instead of on the
// border with the one before. The character has to be scrolled into view.
template <class Editor>
QPoint pointOfCharacter(Editor* editor, int position) {
  QTextCursor c(editor->document());
  c.setPosition(position);
  QRect r = editor->cursorRect(c);
  return QPoint(r.left() + 2, r.center().y());
}

}  // namespace

TEST_F(OptionsTest, NoSettingsFileGivesTheDefaultsAndExitWritesThemAll) {
  TForm1& form = start();
  EXPECT_EQ(form.pos(), QPoint(262, 234));
  EXPECT_EQ(form.size(), QSize(756, 555));
  TOptions& o = options();
  EXPECT_FALSE(o.CheckBox1->isChecked());
  EXPECT_FALSE(form.action("syntpods1")->isChecked());
  EXPECT_TRUE(o.CheckBox2->isChecked());
  EXPECT_TRUE(o.CheckBox3->isChecked());
  EXPECT_TRUE(form.colouring().highlighter()->linksShown());
  // Red is in the lowest byte of a colour number and blue in the third: 16711680 is 0xFF0000,
  // blue; 255 is red; 32768 is 0x8000, green at 128.
  EXPECT_EQ(o.COL1->colour(), 16711680);
  EXPECT_EQ(o.COL2->colour(), 255);
  EXPECT_EQ(o.COL3->colour(), 32768);
  EXPECT_EQ(o.fontName(), "Courier New") << "kept even where no such font is installed";
  EXPECT_EQ(o.PageControl1->currentWidget(), o.TabSheetMain);
  EXPECT_EQ(o.windowTitle(), "Настройки");
  EXPECT_EQ(o.size(), QSize(392, 382));
  EXPECT_FALSE(o.isVisible());
  // The file is written while the application is destroyed, so it can be compared only after this.
  app.reset();
  EXPECT_EQ(settingsFile(),
            "[Position]\nLeft=262\nWidth=756\nTop=234\nHeight=555\n\n[Settings]\n"
            "Word_Wrap=0\nRead_Only=0\nToolBar=1\nCompBar=1\nStatusBar=1\nSyntax=0\n"
            "URLDetect=1\nURLClick=1\nFont=Courier New\nColor1=16711680\nColor2=255\n"
            "Color3=32768\nLine_Numbers=1\nCurrent_Line=1\nClose_Tags=0\nComplete_Tags=0\n"
            "Validate_While_Typing=0\n"
            "Typing_Hints=1\nSide_Preview=0\n");
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(OptionsTest, AStoredFileIsAppliedToTheWindowTheEditorAndTheDialog) {
  // Mixes number forms, $40 for 64 and 0x1E0 for 480, with a section name in lower case, a comment
  // and an unknown key, as a file edited by hand may.
  writeSettings(
      "; hand-made\n[Position]\nLeft=$40\nTop=50\nWidth=640\nHeight=0x1E0\n"
      "[settings]\nsyntax=1\nURLDetect=0\nURLClick=0\nWord_Wrap=1\nRead_Only=1\nToolBar=0\n"
      "CompBar=0\nStatusBar=0\nFont=DejaVu Sans\nColor1=536870912\nColor2=0xFF00\n"
      "Color3=65535\nOther=kept\n");
  TForm1& form = start();
  TOptions& o = options();
  EXPECT_EQ(form.pos(), QPoint(64, 50));
  EXPECT_EQ(form.size(), QSize(640, 480));
  EXPECT_TRUE(o.CheckBox1->isChecked());
  EXPECT_TRUE(form.action("syntpods1")->isChecked());
  EXPECT_FALSE(o.CheckBox2->isChecked());
  EXPECT_FALSE(form.colouring().highlighter()->linksShown());
  EXPECT_FALSE(o.CheckBox3->isChecked());
  for (const char* mark : {"Wordwrap1", "Readonly1"})
    EXPECT_TRUE(form.action(mark)->isChecked()) << mark;
  for (const char* mark : {"vistoolbar1", "viscomp", "visstatusbar1"})
    EXPECT_FALSE(form.action(mark)->isChecked()) << mark;
  EXPECT_TRUE(form.widgets().Memo1->wordWrap());
  EXPECT_TRUE(form.widgets().Memo1->isReadOnly());
  EXPECT_FALSE(form.widgets().ToolBar1->isVisible());
  EXPECT_FALSE(form.widgets().JvPanel1->isVisible());
  EXPECT_FALSE(form.widgets().StatusBar1->isVisible());
  EXPECT_EQ(o.FontComboBox1->currentText(), "DejaVu Sans");
  EXPECT_EQ(form.widgets().Memo1->font().family(), "DejaVu Sans");
  // 536870912 is the number of the automatic colour, as the colour button test shows; it has to
  // pass through unchanged although it lies outside the three colour bytes.
  EXPECT_EQ(o.COL1->colour(), 536870912);
  EXPECT_EQ(o.COL2->colour(), 0xFF00);
  EXPECT_EQ(o.COL3->colour(), 65535);

  // The menu mark and the check box follow each other both ways.
  form.action("syntpods1")->trigger();
  EXPECT_FALSE(form.action("syntpods1")->isChecked());
  EXPECT_FALSE(o.CheckBox1->isChecked());
  // click() goes the way a user does, while setting the state directly would not test the same
  // signals.
  o.CheckBox1->click();
  EXPECT_TRUE(form.action("syntpods1")->isChecked());

  app.reset();
  QByteArray written = settingsFile();
  // The comment and the order of keys stay, but the numbers are rewritten in decimal: $40 comes
  // back as 64.
  EXPECT_TRUE(written.startsWith("; hand-made\n[Position]\nLeft=64\nTop=50\n")) << written.data();
  EXPECT_TRUE(written.contains("\nOther=kept\n")) << written.data();
  EXPECT_TRUE(written.contains("\nColor1=536870912\n")) << written.data();
}

// Bounds from a monitor since removed, or a hand edit, put the window back on the screen,
// and exit writes where the window really is, not what was read.
TEST_F(OptionsTest, StoredBoundsOffTheScreenAreBroughtBackAndTheRealOnesWritten) {
  writeSettings("[Position]\nLeft=-5000\nWidth=0\nTop=99999\nHeight=0\n");
  TForm1& form = start();
  // The limits come from the screen the window is on, less panels and the like, so the test does
  // not depend on one resolution.
  const QRect screen = form.screen()->availableGeometry();
  const QRect shown(form.pos(), form.size());
  EXPECT_TRUE(screen.contains(shown))
      << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
  // A stored size of 0 is raised to at least 320 by 240, so the window stays usable.
  EXPECT_GE(shown.width(), 320);
  EXPECT_GE(shown.height(), 240);
  app.reset();
  // The keys keep the order they had in the file, so one string can check all four.
  EXPECT_TRUE(
      settingsFile().startsWith(QString("[Position]\nLeft=%1\nWidth=%2\nTop=%3\nHeight=%4\n")
                                    .arg(shown.x())
                                    .arg(shown.width())
                                    .arg(shown.y())
                                    .arg(shown.height())
                                    .toUtf8()))
      << settingsFile().toStdString();

  // A maximized window is stored as it comes back from being maximized.
  writeSettings("[Position]\nLeft=40\nWidth=720\nTop=30\nHeight=400\n");
  start().showMaximized();
  // The window system maximizes in its own time, so the test waits for the size to change;
  // otherwise the exit below could happen with the window still in its old state.
  EXPECT_TRUE(QTest::qWaitFor([&] { return app->Form1().size() != QSize(720, 400); }, 2000))
      << "not maximized here";
  app.reset();
  EXPECT_TRUE(settingsFile().startsWith("[Position]\nLeft=40\nWidth=720\nTop=30\nHeight=400\n"))
      << settingsFile().toStdString();
}

TEST_F(OptionsTest, TypingColoursWithTheColoursOfThatMomentAndRunsTheAnalysesOnce) {
  TForm1& form = start();
  int refreshes = 0;
  // Counts the runs of the steps that follow a change of the page.
  form.refreshSteps.add([&] { ++refreshes; });
  TOptions& o = options();
  form.widgets().Memo1->page().loadText("a<b>\nc");
  EXPECT_EQ(shownColours(form.widgets().Memo1), "....|.") << "off at start: nothing coloured";
  o.CheckBox1->click();
  EXPECT_EQ(shownColours(form.widgets().Memo1), "....|.") << "switching on waits for a change";

  QSignalSpy changes(&form.widgets().Memo1->page(), &Page::changed);
  form.widgets().Memo1->moveCursor(QTextCursor::End);
  // Loading the page may already have run the steps; from here only typing counts.
  refreshes = 0;
  // Two keys make two changes, and each must run the steps once. Recolouring changes formats in
  // the same document, so it must not count as a further change.
  QTest::keyClicks(form.widgets().Memo1, "<d");
  EXPECT_EQ(changes.count(), 2);
  EXPECT_EQ(refreshes, 2);
  // The first key after switching on colours the whole page, the untouched first line included.
  // The unfinished <d is coloured as a tag already.
  EXPECT_EQ(shownColours(form.widgets().Memo1), "BRRR|BRR");
  // Four characters, the line break and the three of c<d make 8.
  EXPECT_EQ(form.widgets().Memo1->textCursor().position(), 8) << "the caret stays where typing left it";

  o.COL2->setColour(highlight::colourValue(0, 128, 0));
  EXPECT_EQ(shownColours(form.widgets().Memo1), "BRRR|BRR") << "a new colour waits for a change";
  // The closing bracket is the change that brings the new colour to both lines, not just to the
  // one being typed in.
  QTest::keyClick(form.widgets().Memo1, Qt::Key_Greater);
  EXPECT_EQ(shownColours(form.widgets().Memo1), "BGGG|BGGG");

  o.CheckBox1->click();
  QTest::keyClicks(form.widgets().Memo1, "e");
  EXPECT_EQ(shownColours(form.widgets().Memo1), "BGGG|BGGGG")
      << "off: colours stay, typing takes the colour before";
  // Two keys before, then the bracket and the e make 4; switching colours or the check box adds
  // none.
  EXPECT_EQ(refreshes, 4) << "the analyses run whether or not colouring does";
}

TEST_F(OptionsTest, ALeftClickOnALinkOpensItWhileFollowingIsOn) {
  TForm1& form = start();
  TOptions& o = options();
  form.widgets().Memo1->page().loadText("see http://example.org/a and ftp:x");
  QWidget* view = form.widgets().Memo1->viewport();
  QPoint onLink = pointOfCharacter(form.widgets().Memo1, 8);
  QPoint offLink = pointOfCharacter(form.widgets().Memo1, 1);
  // Character 30 is inside ftp:x, which looks like an address but does not count as a link.
  QPoint otherWord = pointOfCharacter(form.widgets().Memo1, 30);

  QTest::mouseClick(view, Qt::LeftButton, {}, onLink);
  EXPECT_EQ(shell.opened, QStringList{"http://example.org/a"});
  QTest::mouseClick(view, Qt::RightButton, {}, onLink);
  QTest::mouseClick(view, Qt::MiddleButton, {}, onLink);
  QTest::mouseClick(view, Qt::LeftButton, {}, offLink);
  QTest::mouseClick(view, Qt::LeftButton, {}, otherWord);
  // Pressing on the link and releasing elsewhere is the start of a selection, not a click.
  QTest::mousePress(view, Qt::LeftButton, {}, onLink);
  QTest::mouseRelease(view, Qt::LeftButton, {}, offLink);
  EXPECT_EQ(shell.opened.size(), 1) << "other buttons, no link, or released elsewhere";

  o.CheckBox3->click();
  QTest::mouseClick(view, Qt::LeftButton, {}, onLink);
  EXPECT_EQ(shell.opened.size(), 1) << "following switched off";
  // Following is switched on again before detection goes off, so the next click tests detection
  // alone.
  o.CheckBox3->click();
  o.CheckBox2->click();
  QTest::mouseClick(view, Qt::LeftButton, {}, onLink);
  EXPECT_EQ(shell.opened.size(), 1) << "links not detected";
  o.CheckBox2->click();
  QTest::mouseClick(view, Qt::LeftButton, {}, onLink);
  EXPECT_EQ(shell.opened.size(), 2);

  // Called directly, without the mouse, so the address can be one that is not on the page. The
  // prefix is matched in any letter case and the text keeps its spelling.
  form.colouring().linkClicked("WWW.example.org", Qt::LeftButton);
  ASSERT_EQ(shell.opened.size(), 3);
  EXPECT_EQ(shell.opened.last(), "http://WWW.example.org") << "a www. link is a web address";

  // Only links ever reach the system, whatever the caller passes.
  form.colouring().linkClicked("file:///etc/passwd", Qt::LeftButton);
  form.colouring().linkClicked("javascript:alert(1)", Qt::LeftButton);
  EXPECT_EQ(shell.opened.size(), 3);
}

TEST_F(OptionsTest, FontsGoToTheWindowFromTheListAndToTheEditorFromTheDialog) {
  TForm1& form = start();
  TOptions& o = options();
  QString editorFamily = form.widgets().Memo1->font().family();
  int serif = o.FontComboBox1->findText("DejaVu Serif");
  ASSERT_GE(serif, 0) << "fonts-dejavu-core provides the test's fonts";
  o.FontComboBox1->setCurrentIndex(serif);
  // Setting the index from code does not emit activated, which stands for a choice by the user, so
  // the test emits it itself.
  emit o.FontComboBox1->activated(serif);
  EXPECT_EQ(form.font().family(), "DejaVu Serif");
  EXPECT_EQ(form.widgets().Memo1->font().family(), editorFamily);

  // The answers are used up in order: the first click gets a cancelled dialog, the second a font.
  dialogs.fonts = {std::nullopt, QString("DejaVu Sans")};
  o.PDJXPButton3->click();
  EXPECT_EQ(form.widgets().Memo1->font().family(), editorFamily) << "cancelled";
  o.PDJXPButton3->click();
  EXPECT_EQ(form.widgets().Memo1->font().family(), "DejaVu Sans");
  EXPECT_EQ(form.widgets().Memo1->font().pixelSize(), 13) << "only the name changes";
  EXPECT_EQ(o.FontComboBox1->currentText(), "DejaVu Sans");
  EXPECT_EQ(form.font().family(), "DejaVu Serif") << "the combo's handler did not run";
  app.reset();
  EXPECT_TRUE(settingsFile().contains("\nFont=DejaVu Sans\n"));
}

TEST_F(OptionsTest, ColourButtonsOfferAutomaticAGridAndTheColourDialog) {
  start();
  TOptions& o = options();
  EXPECT_EQ(o.COL1->colourMenu()->windowTitle(), "Обычный текст");
  EXPECT_EQ(o.COL2->colourMenu()->windowTitle(), "Скрипты");
  EXPECT_EQ(o.COL3->colourMenu()->windowTitle(), "Обозначения");
  EXPECT_TRUE(o.COL1->colourMenu()->isTearOffEnabled());

  // Triggers the menu entry itself, so the colour changes the way it does for a user.
  o.COL1->automaticEntry()->trigger();
  EXPECT_EQ(o.COL1->colour(), highlight::kAutomaticColour);
  QWidget dropDown, tornOff;  // each place the palette stands gets its own grid
  QList<QToolButton*> grid = o.COL2->standardColourButtons(&dropDown);
  ASSERT_EQ(grid.size(), 40);
  ASSERT_EQ(o.COL2->standardColourButtons(&tornOff).size(), 40);
  grid[9]->click();  // orange, #ff6600
  EXPECT_EQ(o.COL2->colour(), highlight::colourValue(255, 102, 0));
  // The first dialog answers with a colour, the second is cancelled and must leave that colour as
  // it is.
  dialogs.colors = {QColor(1, 2, 3), std::nullopt};
  o.COL3->moreColoursEntry()->trigger();
  EXPECT_EQ(o.COL3->colour(), highlight::colourValue(1, 2, 3));
  // The dialog opens on the button's colour at that moment, still the default 32768, which is 0,
  // 128, 0.
  EXPECT_EQ(dialogs.colorDialogInitials.value(0), QColor(0, 128, 0));
  o.COL3->moreColoursEntry()->trigger();
  EXPECT_EQ(o.COL3->colour(), highlight::colourValue(1, 2, 3)) << "cancelled";

  o.PDJXPButton1->click();  // Отмена keeps what was changed
  app.reset();
  QByteArray written = settingsFile();
  // 26367 is 255 + 102 * 256, the orange from the grid, and 197121 is 1 + 2 * 256 + 3 * 65536, the
  // colour from the dialog.
  EXPECT_TRUE(written.contains("\nColor1=536870912\nColor2=26367\nColor3=197121\n"))
      << written.data();
}

TEST_F(OptionsTest, PreviewIsRecolouredEachTimeItsTabIsShown) {
  start();
  TOptions& o = options();
  EXPECT_EQ(o.HTMLSyntaxPreview->toPlainText(),
            "<!DOCTYPE html PUBLIC\"-//W3C//DTD \nHTML 4.01 Transitional//EN\">\n<html>\n...\n"
            "<b>HTML Editor</b>\n...\n</html>");
  // Showing the tab is what colours the preview; setting its text does not.
  o.PageControl1->setCurrentWidget(o.TabSheet1);
  EXPECT_EQ(shownColours(o.HTMLSyntaxPreview),
            "RRRRRRRRRRRRRRRRRRRRRRGGGGGGGGGGGG|GGGGGGGGGGGGGGGGGGGGGGGGGGRR|RRRRRR|BBB|"
            "RRRBBBBBBBBBBBRRRR|BBB|RRRRRRR");
  o.COL1->setColour(255);
  // This button puts the first colour back to its default after the line above changed it.
  o.JvXPButton14->click();
  EXPECT_EQ(o.COL1->colour(), 16711680);
  o.COL3->setColour(255);
  // The first 22 characters run up to and including the opening quote, and the 23rd is the first
  // one inside the quotes, which takes the third colour.
  EXPECT_EQ(shownColours(o.HTMLSyntaxPreview).substr(0, 23), "RRRRRRRRRRRRRRRRRRRRRRG")
      << "no recolouring until the tab is shown again";
  // The tab has to be left first, since selecting the current one again is no change and signals
  // nothing.
  o.PageControl1->setCurrentWidget(o.TabSheetMain);
  o.PageControl1->setCurrentWidget(o.TabSheet1);
  // The third colour is now 255, red, so the 23rd character turns from G to R.
  EXPECT_EQ(shownColours(o.HTMLSyntaxPreview).substr(0, 23), "RRRRRRRRRRRRRRRRRRRRRRR");
}

TEST_F(OptionsTest, SchemesGoToTheThreeMenusAndGreenIsBackAfterARestart) {
  TForm1& form = start();
  QString green = menuStyleSheet(settings::greenScheme());
  // The menus are of different classes, so they are cast to their common base to share one list.
  for (QWidget* menu :
       {static_cast<QWidget*>(form.widgets().JvMainMenu1), static_cast<QWidget*>(form.widgets().JvMainMenu2),
        static_cast<QWidget*>(form.widgets().JvPopupMenu1)})
    EXPECT_EQ(menu->styleSheet(), green) << menu->objectName().toStdString();
  TOptions& o = options();
  QStringList captions;
  for (auto* b : o.RadioButton) captions << b->text();
  EXPECT_EQ(captions,
            (QStringList{"Серая", "Зеленая", "Красная", "Синяя", "Оранжевая", "Фиолетовая"}));
  EXPECT_TRUE(o.RadioButton[1]->isChecked());
  o.RadioButton[3]->click();
  // The radio buttons and the schemes share one order, so index 3 is the blue one in both.
  QString blue = menuStyleSheet(settings::menuSchemes()[3]);
  // The scheme keeps its colours with red in the lowest byte: 16744448 is 0xFF8000, so the style
  // sheet has the bytes turned round, #0080ff.
  EXPECT_TRUE(blue.contains("#0080ff")) << "selection fill 16744448";
  EXPECT_TRUE(blue.contains("#00ffff")) << "image column 16776960";
  EXPECT_EQ(form.widgets().JvMainMenu1->styleSheet(), blue);
  EXPECT_EQ(form.widgets().JvMainMenu2->styleSheet(), blue);
  EXPECT_EQ(form.widgets().JvPopupMenu1->styleSheet(), blue);
  app.reset();
  // The choice of scheme is not stored, so the next start comes up green again.
  EXPECT_FALSE(settingsFile().contains("Radio"));
  TForm1& again = start();
  EXPECT_EQ(again.widgets().JvMainMenu1->styleSheet(), green);
}

// A coloured menu draws its own box behind the mark of a checked item; the mark must
// still be drawn on it, a tick for a switch and a dot for a choice.
TEST_F(OptionsTest, CheckedItemsOfAColouredMenuStillShowTheirMark) {
  TForm1& form = start();
  // Near-black pixels in the item's row, as the menu shows it.
  auto darkPixels = [&form](QMenu* menu, const char* control) {
    menu->popup(QPoint(10, 10));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
    const QImage image = menu->grab().toImage();
    menu->hide();
    // The row is cut to the picture, so the loops below read no pixel outside it.
    const QRect row = menu->actionGeometry(form.action(control)) & image.rect();
    int dark = 0;
    for (int y = row.top(); y <= row.bottom(); ++y)
      for (int x = row.left(); x <= row.right(); ++x)
        if (qGray(image.pixel(x, y)) < 60) ++dark;
    return dark;
  };
  const std::pair<const char*, const char*> items[] = {{"view1", "vistoolbar1"}, {"N20", "N26"}};
  for (const auto& scheme : settings::menuSchemes()) {
    // Applied straight to the menus, without the dialog, so that every scheme is tried on the same
    // items.
    applyMenuScheme(form.schemeMenus(), scheme);
    for (const auto& [menu, control] : items) {
      QAction* action = form.action(control);
      // Also proves that the line restoring the mark worked in the round before.
      ASSERT_TRUE(action->isChecked());
      const int checked = darkPixels(form.menu(menu), control);
      action->setChecked(false);
      const int unchecked = darkPixels(form.menu(menu), control);
      action->setChecked(true);
      // The text of the item is just as dark in both pictures, so the difference comes from the
      // mark; the 4 pixels allow for small differences in drawing.
      EXPECT_GT(checked, unchecked + 4) << control;
    }
  }
}

TEST_F(OptionsTest, ShownWithoutBlockingAndOnlyHidden) {
  TForm1& form = start();
  TOptions& o = options();
  form.action("Settings1")->trigger();
  EXPECT_TRUE(o.isVisible());
  // Not modal, so the window behind can be used while the options are open.
  EXPECT_FALSE(o.isModal());
  o.PageControl1->setCurrentWidget(o.TabSheetLook);
  o.PDJXPButton2->click();
  EXPECT_FALSE(o.isVisible());
  form.action("Settings1")->trigger();
  EXPECT_EQ(o.PageControl1->currentWidget(), o.TabSheetLook) << "the tab last shown";
  // Closing hides the dialog like the button does. The object lives on, so the checks below may
  // still use it.
  o.close();
  EXPECT_FALSE(o.isVisible());
  EXPECT_EQ(form.action("Settings1")->shortcut(), QKeySequence("F10"));
}

TEST_F(OptionsTest, AFailedWriteAtExitShowsTheFullPathAndStillCloses) {
  // An ordinary file stands where the settings folder is expected, so nothing can be created below
  // it, whatever rights the test runs with.
  QFile blocker(dir.filePath("not-a-folder"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // Built here instead of by start(), because the settings folder must be the blocking file. It is
  // kept in app so that the reset below destroys it like in the other tests.
  app = std::make_unique<Application>(dialogs, shell,
                                      StartOptions{{}, dir.filePath("not-a-folder"), dir.path()});
  app.reset();
  // The failure is reported once, with the whole path, and the destruction still runs to its end.
  EXPECT_EQ(dialogs.errors,
            QStringList{"Unable to write to " + dir.filePath("not-a-folder/Settings.ini")});
}

TEST_F(OptionsTest, TheAssociationButtonWritesTheEntryAndReportsAFailure) {
  start();
  TOptions& o = options();
  // All three folders lie in the temporary one, so the test leaves the real desktop settings of
  // the user alone.
  o.setAssociationFolders({dir.filePath("apps").toStdString(), dir.filePath("config").toStdString(),
                           dir.filePath("icons").toStdString()});
  o.PDJXPButton4->click();
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
  QFile entry(dir.filePath("apps/Tagloom.desktop"));
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
  // The program's path is in quotes because it may contain spaces, and %f stands for the one file
  // to open.
  EXPECT_TRUE(entry.readAll().contains(
      "\nExec=\"" + QFile::encodeName(QCoreApplication::applicationFilePath()) + "\" %f\n"));
  QFile icon(dir.filePath("icons/tagloom.png"));
  ASSERT_TRUE(icon.open(QIODevice::ReadOnly));
  // The signature at the start shows that a real picture was written and not an empty file.
  EXPECT_TRUE(icon.readAll().startsWith("\x89PNG"));

  o.setAssociationFolders({dir.filePath("Settings.ini/x").toStdString(),
                           dir.filePath("config").toStdString(),
                           dir.filePath("icons").toStdString()});
  // Settings.ini must exist as a plain file before the click: the folder asked for lies below it
  // and so cannot be made. Nothing has written it yet, since that happens at exit.
  QFile(dir.filePath("Settings.ini")).open(QIODevice::WriteOnly);
  o.PDJXPButton4->click();
  EXPECT_EQ(dialogs.errors, QStringList{"Failed to set data for '" +
                                        dir.filePath("Settings.ini/x/Tagloom.desktop") + "'"});
}

TEST_F(OptionsTest, ClosingTagSwitchesStartOffAndAreStored) {
  TForm1& form = start();
  // Belongs to the editor and ends with the application, which is why the checks after the restart
  // fetch it again.
  TagCompletion& completion = form.widgets().Memo1->tagCompletion();
  EXPECT_FALSE(options().CheckBox4->isChecked());
  EXPECT_FALSE(options().CheckBox5->isChecked());
  EXPECT_FALSE(completion.closingTagsAdded());
  EXPECT_FALSE(completion.namesCompleted());

  // A click takes effect in the editor at once, without a restart, and leaves the other switch
  // alone.
  options().CheckBox4->click();
  EXPECT_TRUE(completion.closingTagsAdded());
  EXPECT_FALSE(completion.namesCompleted());
  app.reset();
  EXPECT_TRUE(settingsFile().contains("\nClose_Tags=1\nComplete_Tags=0\n")) << settingsFile().data();

  // The opposite of what was just stored, so a mix-up of the two keys would show.
  writeSettings("[Settings]\nClose_Tags=0\nComplete_Tags=1\n");
  start();
  EXPECT_FALSE(options().CheckBox4->isChecked());
  EXPECT_TRUE(options().CheckBox5->isChecked());
  EXPECT_FALSE(app->Form1().widgets().Memo1->tagCompletion().closingTagsAdded());
  EXPECT_TRUE(app->Form1().widgets().Memo1->tagCompletion().namesCompleted());
}

TEST_F(OptionsTest, TypingHintsStartOnAndAreStored) {
  TForm1& form = start();
  // The object is looked up among the children of the editor; the pointer is used without a check,
  // so the test relies on the editor having made it.
  const HtmlCompletion& completion = *form.widgets().Memo1->findChild<HtmlCompletion*>();
  EXPECT_EQ(options().TypingHints->text(), "Подсказки при наборе");
  EXPECT_TRUE(options().TypingHints->isChecked());
  EXPECT_TRUE(completion.isOn());

  options().TypingHints->click();
  EXPECT_FALSE(completion.isOn());
  app.reset();
  EXPECT_TRUE(settingsFile().contains("\nTyping_Hints=0\n")) << settingsFile().data();

  // The stored 0 must win over the default, which is on.
  start();
  EXPECT_FALSE(options().TypingHints->isChecked());
  EXPECT_FALSE(app->Form1().widgets().Memo1->findChild<HtmlCompletion*>()->isOn());
}
