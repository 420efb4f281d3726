// TAbout: its fixed look, the contact address's colours under the mouse and the new mail
// on a click.
#include "app/about_box.h"

#include <QLabel>
#include <QPushButton>

#include "edit_view_fixture.h"

using namespace tagloom;

namespace {

class AboutBoxTest : public tagloom::testing::EditViewTest {
 protected:
  TAbout& about() { return app->About(); }
  // A label draws its text in the palette's WindowText colour, so the tests can read the colour
  // without looking at pixels.
  static QColor textColour(const QLabel* l) { return l->palette().color(QPalette::WindowText); }
};

}  // namespace

TEST_F(AboutBoxTest, HasTheDesignedLook) {
  TAbout& a = about();
  EXPECT_EQ(a.windowTitle(), "О программе");
  // Equal minimum and maximum sizes are what keep the user from resizing the box.
  EXPECT_EQ(a.minimumSize(), QSize(300, 135));
  EXPECT_EQ(a.maximumSize(), QSize(300, 135));
  EXPECT_EQ(a.parent(), nullptr) << "centred on the screen, not on a window";
  EXPECT_EQ(a.font().family(), "Tahoma");
  EXPECT_EQ(a.font().pointSize(), 8);

  struct Text {
    const QLabel* label;
    const char* text;
    int pixels;
    QColor colour;  // invalid: the box's own text colour
  } texts[] = {
      {a.Label1, "Tagloom", 24, QColor(0, 206, 52)},
      {a.Label3, "Версия 1.3.1", 12, QColor()},
      {a.Label5, "+ Parser Module", 12, QColor(53, 53, 53)},
  };
  for (const auto& t : texts) {
    EXPECT_EQ(t.label->text(), t.text);
    EXPECT_EQ(t.label->font().family(), "Courier New") << t.text;
    EXPECT_TRUE(t.label->font().bold()) << t.text;
    EXPECT_EQ(t.label->font().pixelSize(), t.pixels) << t.text;
    // A default QColor is invalid, so the version label skips this check and no particular colour
    // is asked of it.
    if (t.colour.isValid()) {
      EXPECT_EQ(textColour(t.label), t.colour) << t.text;
    }
  }
  // right() is the last column inside the label, so a greater x means the two labels do not
  // overlap.
  EXPECT_GT(a.Label5->x(), a.Label3->geometry().right()) << "beside the version";
  EXPECT_EQ(a.Label5->y(), a.Label3->y()) << "beside the version";
  for (const QLabel* l : {a.Label2, a.Label6, a.Label7, a.Label8})
    EXPECT_FALSE(l->text().isEmpty()) << l->objectName().toStdString();

  EXPECT_EQ(a.Image1->pixmap().size(), QSize(32, 32));
  EXPECT_GT(a.Image1->y(), a.Label2->y()) << "the icon stands below the edition label";

  EXPECT_TRUE(a.Label4->text().endsWith("@example.org"));
  EXPECT_EQ(a.Label4->font().family(), "Tahoma");
  EXPECT_EQ(a.Label4->font().pixelSize(), 12);
  EXPECT_TRUE(a.Label4->font().underline());
  // Blue is the colour at rest; the mouse test below expects the label to come back to it.
  EXPECT_EQ(textColour(a.Label4), QColor(0, 0, 255));
  EXPECT_EQ(a.Label4->cursor().shape(), Qt::PointingHandCursor);

  EXPECT_EQ(a.Button1->text(), "Закрыть");
  EXPECT_EQ(a.Button1->size(), QSize(75, 25));
  EXPECT_TRUE(a.Button1->isDefault());
  // Only direct children are looked at, because geometry() is relative to the parent: the position
  // of a deeper widget could not be compared with the box's rectangle.
  for (const QWidget* w : a.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    EXPECT_TRUE(QRect(0, 0, 300, 135).contains(w->geometry()))
        << w->objectName().toStdString() << " lies outside the box";
}

TEST_F(AboutBoxTest, TheAddressIsRedUnderTheMouseBlueAfterAndOpensANewMail) {
  TAbout& a = about();
  a.show();
  // The window has to be on the screen before mouse moves are sent to it, or the enter and leave
  // events could be missed. If it never appears, the rest of the test has no meaning and stops
  // here.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&a));

  // Moves go through the window, as the platform delivers them, so Qt works out which
  // label the mouse enters and leaves.
  QTest::mouseMove(a.windowHandle(), a.Label4->geometry().center());
  // The colour changes while events are being processed, so the test keeps the event loop running
  // until the colour is right or a second has passed.
  EXPECT_TRUE(QTest::qWaitFor([&] { return textColour(a.Label4) == QColor(255, 0, 0); }, 1000))
      << "red under the mouse";
  // The pointer goes to another label of the same box, which makes it leave the address without
  // leaving the window.
  QTest::mouseMove(a.windowHandle(), a.Label3->geometry().center());
  EXPECT_TRUE(QTest::qWaitFor([&] { return textColour(a.Label4) == QColor(0, 0, 255); }, 1000))
      << "blue after the mouse left";

  // The right click comes first, while the list of opened addresses is still empty, so anything it
  // opened would show.
  QTest::mouseClick(a.Label4, Qt::RightButton);
  EXPECT_TRUE(shell.opened.isEmpty()) << "only a left click opens the mail";
  QTest::mouseClick(a.Label4, Qt::LeftButton);
  // The whole list is compared: one left click opens exactly one mail, addressed to the text the
  // label shows.
  EXPECT_EQ(shell.opened, QStringList{"mailto:" + a.Label4->text()});
  a.Button1->click();
  EXPECT_FALSE(a.isVisible());
}
