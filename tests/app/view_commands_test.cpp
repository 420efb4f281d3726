// The "Вид" commands on the running window: the five switches and what they do to the
// bars, the layout and the editor, the context-menu choice, the opacity and the repaint.
#include "app/view_commands.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

#include "app/about_box.h"
#include "markup/caret_marks.h"
#include "markup/editor_zoom.h"
#include "markup/line_number_margin.h"
#include "edit_view_fixture.h"
#include "settings/options_dialog.h"

using namespace tagloom;

namespace {

class ViewCommandsTest : public tagloom::testing::EditViewTest {
 protected:
  // Layout and scroll bars settle through the event loop, so sizes are polled for up to two
  // seconds, not read at once.
  bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 2000); }
  bool checked(const char* control) { return form().action(control)->isChecked(); }
};

}  // namespace

// For each bar a case names the command, the bar itself, the measure of the neighbour that should
// grow, and the pixels it should gain, with 0 meaning the bar's own height.
TEST_F(ViewCommandsTest, HidingABarGivesItsSpaceToTheNeighbours) {
  struct Case {
    const char* control;
    std::function<QWidget*(TForm1&)> bar;
    std::function<int(TForm1&)> neighbour;  // the size of the control that takes the space
    int freed;
  } cases[] = {
      {"vistoolbar1", [](TForm1& f) -> QWidget* { return f.widgets().ToolBar1; },
       [](TForm1& f) { return f.widgets().PageControl2->height(); }, 29},
      {"viscomp", [](TForm1& f) { return f.widgets().JvPanel1; },
       [](TForm1& f) { return f.widgets().PageControl2->width(); }, 33},
      {"visstatusbar1", [](TForm1& f) -> QWidget* { return f.widgets().StatusBar1; },
       [](TForm1& f) { return f.widgets().PageControl1->height(); }, 0},  // its own height
  };
  for (const auto& c : cases) {
    TForm1& f = form();
    ASSERT_TRUE(checked(c.control)) << c.control << " is ticked at first";
    ASSERT_TRUE(c.bar(f)->isVisible()) << c.control;
    const int before = c.neighbour(f);
    // Measured before the bar is hidden, while its height is still that of the shown bar.
    const int freed = c.freed > 0 ? c.freed : c.bar(f)->height();

    choose(c.control);
    EXPECT_FALSE(checked(c.control)) << c.control;
    EXPECT_FALSE(c.bar(f)->isVisible()) << c.control;
    EXPECT_TRUE(waitFor([&] { return c.neighbour(f) == before + freed; }))
        << c.control << ": " << before << " grew to " << c.neighbour(f);

    // Choosing the command again must bring the neighbour back to exactly its old size, so no
    // space is lost over a round trip.
    choose(c.control);
    EXPECT_TRUE(checked(c.control)) << c.control;
    EXPECT_TRUE(c.bar(f)->isVisible()) << c.control;
    EXPECT_TRUE(waitFor([&] { return c.neighbour(f) == before; })) << c.control;
  }
}

TEST_F(ViewCommandsTest, AHandlerAppliesTheMarkItFinds) {
  // The settings set the marks at start without choosing the items; running a handler then
  // applies the mark as it stands.
  form().action("vistoolbar1")->setChecked(false);
  // setChecked() moves the mark without triggering the action, so nothing is applied until the
  // handlers run.
  form().action("Readonly1")->setChecked(true);
  // A handler that flipped the mark it found would show the bar and leave the editor writable; the
  // checks below tell the two apart.
  form().runHandler("vistoolbar1Click");
  form().runHandler("Readonly1Click");
  EXPECT_FALSE(form().widgets().ToolBar1->isVisible());
  EXPECT_TRUE(memo().isReadOnly());
}

TEST_F(ViewCommandsTest, WordWrapTicksAndSetsTheEditorsWrapping) {
  // One unbroken run of letters, far wider than the window, so wrapping has to break inside the
  // word for the scroll range to reach 0.
  memo().setPlainText(QString(2000, u'x'));
  EXPECT_FALSE(checked("Wordwrap1"));
  EXPECT_FALSE(memo().wordWrap()) << "start-up applies the unticked mark";

  choose("Wordwrap1");
  EXPECT_TRUE(checked("Wordwrap1"));
  EXPECT_TRUE(memo().wordWrap());
  EXPECT_TRUE(waitFor([&] { return memo().horizontalScrollBar()->maximum() == 0; }))
      << "a wrapped line needs no horizontal scrolling";

  choose("Wordwrap1");
  EXPECT_FALSE(checked("Wordwrap1"));
  EXPECT_FALSE(memo().wordWrap());
  EXPECT_TRUE(waitFor([&] { return memo().horizontalScrollBar()->maximum() > 0; }))
      << "the long line runs on past the right edge";
}

TEST_F(ViewCommandsTest, ReadOnlyRefusesTypingAndKeepsTheCaretMoving) {
  memo().setPlainText("abc");
  caretAt(0);
  memo().setFocus();
  choose("Readonly1");
  EXPECT_TRUE(checked("Readonly1"));
  QTest::keyClicks(&memo(), "x");
  EXPECT_EQ(memo().toPlainText(), "abc");
  // Read-only must refuse changes without deafening the editor: Shift+Right from offset 0 still
  // selects the first letter.
  QTest::keyClick(&memo(), Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(selected(), "a") << "the keyboard still selects";

  choose("Readonly1");
  EXPECT_FALSE(memo().isReadOnly());
  // The "a" is still selected from above; without moving the caret, typing would replace it and
  // give "xbc".
  caretAt(0);
  QTest::keyClicks(&memo(), "x");
  EXPECT_EQ(memo().toPlainText(), "xabc");
}

TEST_F(ViewCommandsTest, TheContextMenuChoice) {
  // A right click in the editor; returns the menu that came up (closed again), if any.
  auto rightClick = [&]() -> QMenu* {
    QMenu* shown = nullptr;
    // A menu run with its own event loop would hold up sendEvent() below until it closes. The
    // timer is queued first so that it fires inside that loop, notes the menu and closes it.
    QTimer::singleShot(0, &form(), [&] {
      shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (shown) shown->close();
    });
    QPoint at(10, 10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, memo().viewport()->mapToGlobal(at));
    QApplication::sendEvent(memo().viewport(), &event);
    // If nothing held up the event, the timer fires here at the latest, while the `shown` it
    // refers to still exists.
    QApplication::processEvents();
    return shown;
  };
  EXPECT_TRUE(checked("N26"));
  EXPECT_EQ(rightClick(), form().widgets().JvPopupMenu1) << "the program's menu at first";

  choose("N28");
  EXPECT_TRUE(checked("N28"));
  EXPECT_FALSE(checked("N26"));
  QMenu* system = rightClick();
  ASSERT_NE(system, nullptr);
  EXPECT_NE(system, form().widgets().JvPopupMenu1);
  // The system's menu offers plain editing only, so the program's own commands must not be in it.
  EXPECT_FALSE(system->actions().contains(form().action("plink")));
  // The system's edit menu speaks the program's language.
  for (QAction* item : system->actions()) {
    if (item->isSeparator()) continue;
    EXPECT_TRUE(item->text().contains(QRegularExpression("[А-Яа-я]")))
        << item->text().toStdString();
  }

  // N26 and N28 exclude each other; going back must restore both the marks and the program's menu.
  choose("N26");
  EXPECT_TRUE(checked("N26"));
  EXPECT_FALSE(checked("N28"));
  QMenu* ours = rightClick();
  ASSERT_EQ(ours, form().widgets().JvPopupMenu1);
  EXPECT_TRUE(ours->actions().contains(form().action("plink")));
  EXPECT_TRUE(ours->actions().contains(form().action("Pcolor")));
}

TEST_F(ViewCommandsTest, OpacityItemsSetTheTablesValuesOnTheMainWindowOnly) {
  // The values are spelled out because they follow no even step: 255 to 210 is 45, 210 to 180 is
  // 30, 180 to 160 is 20.
  const std::pair<const char*, int> expected[] = {
      {"N1001", 255}, {"N901", 210}, {"N801", 180}, {"N701", 160}, {"N601", 139},
      {"N501", 122},  {"N401", 99},  {"N301", 65},  {"N201", 32},  {"N101", 9},
  };
  EXPECT_EQ(opacityValue(form()), 255);
  EXPECT_TRUE(checked("N1001"));
  for (const auto& [control, value] : expected) {
    choose(control);
    EXPECT_EQ(opacityValue(form()), value) << control;
    // Exactly the chosen item is ticked. The comparison goes through string_view because `==` on
    // two `const char*` would compare addresses, not names.
    for (const auto& [other, unused] : expected)
      EXPECT_EQ(checked(other), std::string_view(other) == control) << control << " " << other;
    // The other windows stay opaque whatever is chosen for the main one.
    EXPECT_EQ(opacityValue(app->About()), 255) << control;
    EXPECT_EQ(opacityValue(app->Options()), 255) << control;
  }
  // The loop chose this item when the window was already opaque; from 9, the last value set, it
  // has a real change to make.
  choose("N1001");
  EXPECT_EQ(opacityValue(form()), 255);
}

TEST_F(ViewCommandsTest, RefreshRepaintsTheEditorAtOnce) {
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++paints;
      // Returning false lets the paint event go on to the viewport; the filter only counts.
      return false;
    }
  } counter;
  // Paints still pending from start-up are used up first, so they are not counted as the
  // command's.
  QApplication::processEvents();
  memo().viewport()->installEventFilter(&counter);
  choose("refresh1");
  // Checked with no further turn of the event loop here: a repaint() has painted by now, while
  // update() only queues a paint for later.
  EXPECT_GE(counter.paints, 1) << "painted before the command returned";
}

TEST_F(ViewCommandsTest, LineNumbersAndCurrentLineAreSwitchedFromTheViewMenu) {
  ASSERT_TRUE(checked("LineNumbers1"));
  ASSERT_TRUE(checked("CurrentLine1"));
  EXPECT_TRUE(memo().lineNumbers().isVisible());
  // The width with the margin shown; without it the viewport must gain exactly what the margin
  // says it needs.
  const int withNumbers = memo().viewport()->width();
  choose("LineNumbers1");
  EXPECT_FALSE(memo().lineNumbers().isVisible());
  EXPECT_EQ(memo().viewport()->width(), withNumbers + memo().lineNumbers().neededWidth())
      << "the text takes the margin's room";
  // The band's pixels in the caret's row.
  const auto bandShown = [&] {
    const QImage shown = memo().viewport()->grab().toImage();
    // One row of pixels through the middle of the caret's line is enough to tell whether the band
    // is there.
    const int y = memo().cursorRect().center().y();
    int n = 0;
    for (int x = 0; x < shown.width(); ++x)
      n += shown.pixel(x, y) == CaretMarks::currentLineColour().rgb();
    return n;
  };
  // Half the width is asked for, not all of it, because the caret and any letters crossed by the
  // row have other colours.
  EXPECT_GT(bandShown(), memo().viewport()->width() / 2);
  choose("CurrentLine1");
  EXPECT_FALSE(memo().caretMarks().currentLineShown());
  EXPECT_EQ(bandShown(), 0);
  choose("CurrentLine1");
  EXPECT_GT(bandShown(), memo().viewport()->width() / 2);
}

TEST_F(ViewCommandsTest, ZoomCommandsAndTheirKeysChangeTheTextSizeUntilReset) {
  QApplication::setActiveWindow(&form());  // for the shortcuts
  // A copy, kept as the base that the sizes below are measured from and that a reset must restore.
  const QFont chosen = memo().font();
  choose("zoomIn1");
  QTest::keyClick(&memo(), Qt::Key_Plus, Qt::ControlModifier);
  // One step from the menu and one from the key add up, each a single pixel.
  EXPECT_EQ(memo().font().pixelSize(), chosen.pixelSize() + 2);
  QTest::keyClick(&memo(), Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(memo().font().pixelSize(), chosen.pixelSize() + 1);
  choose("zoomOut1");
  choose("zoomOut1");
  // From one above the chosen size, two steps out end one below it, so the chosen size is not a
  // lower limit.
  EXPECT_EQ(memo().font().pixelSize(), chosen.pixelSize() - 1);
  QTest::keyClick(&memo(), Qt::Key_0, Qt::ControlModifier);
  // The whole font is compared, not just its size, so a reset may leave no other difference
  // behind.
  EXPECT_EQ(memo().font(), chosen);
  // The key beside "-" without Shift zooms in too.
  QTest::keyClick(&memo(), Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_EQ(memo().font().pixelSize(), chosen.pixelSize() + 1);
  QTest::keyClick(&memo(), Qt::Key_0, Qt::ControlModifier);

  // Not stored: a zoomed window starts again at the chosen size.
  choose("zoomIn1");
  start();
  // memo() now gives the new window's editor; both its font and its step count must show no zoom.
  EXPECT_EQ(memo().font().pixelSize(), chosen.pixelSize());
  EXPECT_EQ(memo().zoom().steps(), 0);
}
