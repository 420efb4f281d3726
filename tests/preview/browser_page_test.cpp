#include <QSignalSpy>

#include "preview/address_box.h"
#include "preview_fixture.h"

using namespace tagloom;
using tagloom::testing::PreviewTest;

namespace {

class BrowserPageTest : public PreviewTest {};

TEST_F(BrowserPageTest, TheEngineIsMadeWhenThePageIsFirstShown) {
  start();
  EXPECT_EQ(browser().existingView(), nullptr) << "start-up must not make the engine";
  form->PageControl1->setCurrentWidget(form->TabSheet2);
  ASSERT_NE(browser().existingView(), nullptr);
  QTRY_COMPARE_WITH_TIMEOUT(browser().page()->url(), QUrl("about:blank"), kLoadTimeout);
  EXPECT_EQ(form->IEAddress1->currentText(), "about:blank");
  EXPECT_TRUE(form->IEAddress1->isEditable());
  EXPECT_EQ(form->IEAddress1->width(), 394);
}

}  // namespace
