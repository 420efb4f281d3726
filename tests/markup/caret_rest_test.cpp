/*
 * Checks that a CaretRest stops the blinking across the whole application after a quiet spell, and
 * that a key press or a move of the focus brings back the flash time in force before.
 */
#include "markup/caret_rest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace tagloom;

TEST(CaretRest, TheCaretRestsAfterAWhileAndBlinksAgainOnInput) {
  QWidget window;
  auto* editor = new QPlainTextEdit(&window);
  auto* other = new QLineEdit(&window);
  auto* column = new QVBoxLayout(&window);
  column->addWidget(editor);
  column->addWidget(other);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  editor->setFocus();
  // Taken before the CaretRest exists, as the value every later check compares with; were it zero,
  // a resting caret would look the same as a blinking one.
  const int blink = QApplication::cursorFlashTime();
  ASSERT_GT(blink, 0);
  auto* rest = new CaretRest(editor, 30);

  QTRY_VERIFY(rest->resting());
  EXPECT_EQ(QApplication::cursorFlashTime(), 0);
  QTest::keyClick(editor, Qt::Key_A);
  EXPECT_FALSE(rest->resting());
  EXPECT_EQ(QApplication::cursorFlashTime(), blink);
  EXPECT_EQ(editor->toPlainText(), "a") << "the key still reaches the editor";

  QTRY_VERIFY(rest->resting());
  other->setFocus();
  EXPECT_EQ(QApplication::cursorFlashTime(), blink) << "other controls blink as before";
  QTRY_VERIFY(!rest->waiting());
  EXPECT_FALSE(rest->resting()) << "an editor without the focus has no caret to rest";
}
