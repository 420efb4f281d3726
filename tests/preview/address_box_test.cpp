/*
 * Drives an AddressBox wrapped around an editable combo box in a real window and checks two flows
 * apart from each other. Addresses go in through showAddress, which sets the box's text and feeds
 * the history; navigations come out through the callback, which the fixture appends to `went`.
 * Tests compare `went` with the exact list expected, so a doubled request fails just as a missing
 * one does.
 */
#include "preview/address_box.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

using tagloom::preview::AddressBox;

namespace {

class AddressBoxTest : public ::testing::Test {
 protected:
  QWidget window;
  // Made without a parent, like `elsewhere`; adding them to the layout in SetUp hands both to
  // `window`, which deletes them.
  QComboBox* box = new QComboBox;
  QLineEdit* elsewhere = new QLineEdit;
  QStringList went;  // every navigation the box asked for
  AddressBox* address = nullptr;

  void SetUp() override {
    box->setEditable(true);
    auto* column = new QVBoxLayout(&window);
    column->addWidget(box);
    column->addWidget(elsewhere);
    address = new AddressBox(box, [this](const QString& text) { went << text; });
    // Leaves two.html as the newest entry, at row 0, and one.html at row 1; the picking test
    // relies on these rows.
    for (const char* url : {"http://127.0.0.1/one.html", "http://127.0.0.1/two.html"})
      address->showAddress(QUrl(url));
    window.show();
    QApplication::setActiveWindow(&window);
    box->lineEdit()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(box->lineEdit()->hasFocus()); }));
  }
  // Lets every request already made reach `went`.
  void settle() {
    bool done = false;
    QTimer::singleShot(0, [&] { done = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(done); }));
  }
};

TEST_F(AddressBoxTest, ShowsEveryAddressAndKeepsADistinctHistoryNewestFirst) {
  EXPECT_EQ(box->currentText(), "http://127.0.0.1/two.html");
  EXPECT_EQ(address->history(),
            (QStringList{"http://127.0.0.1/two.html", "http://127.0.0.1/one.html"}));

  address->showAddress(QUrl("http://127.0.0.1/one.html"));
  EXPECT_EQ(address->history(),
            (QStringList{"http://127.0.0.1/one.html", "http://127.0.0.1/two.html"}))
      << "an address shown again moves to the top";

  address->showAddress(QUrl("about:blank"));
  EXPECT_EQ(box->currentText(), "about:blank");
  EXPECT_EQ(address->history().size(), 2) << "the blank page is not remembered";

  address->showAddress(QUrl::fromLocalFile("/tmp/Страница.html"));
  EXPECT_EQ(box->currentText(), "file:///tmp/Страница.html") << "shown readable";

  // Shows five addresses more than the limit, numbered 0 to kHistorySize + 4, so the oldest drop
  // out and the last one shown heads the list.
  for (int i = 0; i < AddressBox::kHistorySize + 5; ++i)
    address->showAddress(QUrl(QString("http://127.0.0.1/%1").arg(i)));
  EXPECT_EQ(address->history().size(), AddressBox::kHistorySize);
  EXPECT_EQ(address->history().first(),
            QString("http://127.0.0.1/%1").arg(AddressBox::kHistorySize + 4));
  EXPECT_TRUE(went.isEmpty()) << "showing an address asks for no navigation";
}

TEST_F(AddressBoxTest, EnterAsksOnceForTheTypedText) {
  // The first text is not in the history and the second is: Enter on a text equal to an entry can
  // also count as a pick for the combo box, and both must still give one request.
  for (const char* typed : {"127.0.0.1/three.html", "http://127.0.0.1/one.html"}) {
    went.clear();
    box->lineEdit()->clear();
    QTest::keyClicks(box->lineEdit(), typed);
    // With the popup out of the way Return accepts the text as typed, not a completion.
    if (QWidget* popup = box->completer()->popup(); popup->isVisible()) popup->hide();
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    settle();
    EXPECT_EQ(went, QStringList{typed}) << typed;
  }
}

TEST_F(AddressBoxTest, PickingFromTheListOrTheCompletionAsksOnce) {
  box->showPopup();
  QAbstractItemView* list = box->view();
  ASSERT_TRUE(QTest::qWaitFor([&] { return bool(list->isVisible()); }));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualRect(list->model()->index(1, 0)).center());
  settle();
  EXPECT_EQ(went, QStringList{"http://127.0.0.1/one.html"});

  went.clear();
  box->lineEdit()->clear();
  // Capitals from the middle of the address: the completion must ignore letter case and not insist
  // on the start of the text.
  QTest::keyClicks(box->lineEdit(), "TWO");
  QAbstractItemView* completions = box->completer()->popup();
  ASSERT_TRUE(QTest::qWaitFor([&] { return bool(completions->isVisible()); }));
  QTest::keyClick(completions, Qt::Key_Down);
  QTest::keyClick(completions, Qt::Key_Return);
  settle();
  EXPECT_EQ(went, QStringList{"http://127.0.0.1/two.html"});
}

TEST_F(AddressBoxTest, LeavingTheBoxAsksForNothing) {
  // When editing ends QComboBox may match the text against its entries, so losing the focus here
  // could pass for a pick.
  box->lineEdit()->setText("http://127.0.0.1/one.html");  // an entry, not the current one
  elsewhere->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return bool(elsewhere->hasFocus()); }));
  settle();
  EXPECT_TRUE(went.isEmpty()) << went.join(' ').toStdString();
}

}  // namespace
