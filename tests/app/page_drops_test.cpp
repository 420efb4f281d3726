// Pages dropped on the running window: the first local file opens as Open opens it, after
// the save prompt; folders and addresses that are not local files open nothing.
#include "app/page_drops.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "edit_view_fixture.h"

using namespace tagloom;

namespace {

class PageDropsTest : public tagloom::testing::EditViewTest {
 protected:
  void TearDown() override { form().setModified(false); }
  // Drops `urls` on `target` as a file manager would; true when the drop was taken.
  bool drop(QWidget* target, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    const QPointF at(20, 20);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &dropped);
    QCoreApplication::processEvents();  // the page opens once the drop is over
    return enter.isAccepted() && dropped.isAccepted();
  }
  QWidget* editorArea() { return memo().viewport(); }
};

}  // namespace

TEST_F(PageDropsTest, TheFirstDroppedFileOpensAfterTheSavePrompt) {
  const QString first = writeFile("first.html", "<p>первая</p>");
  const QString second = writeFile("second.html", "<p>second</p>");
  QDir(dir.path()).mkdir("folder");
  memo().setPlainText("unsaved");
  form().setModified(true);

  dialogs.saveAnswers = {SaveAnswer::Cancel};
  EXPECT_TRUE(drop(editorArea(), {QUrl::fromLocalFile(first)}));
  EXPECT_EQ(memo().toPlainText(), "unsaved") << "cancelled at the prompt: nothing lost";
  EXPECT_EQ(dialogs.questions.size(), 1);

  dialogs.saveAnswers = {SaveAnswer::No};
  EXPECT_TRUE(drop(editorArea(), {QUrl::fromLocalFile(path("folder")),
                                  QUrl::fromLocalFile(second), QUrl::fromLocalFile(first)}));
  EXPECT_EQ(form().CurrentFile(), second) << "the first file; the folder is passed over";
  EXPECT_EQ(memo().toPlainText(), "<p>second</p>");
  EXPECT_EQ(form().windowTitle(), "Tagloom - second.html");
  EXPECT_FALSE(form().isModified());

  // Anywhere on the window, not only on the text; an unmodified page asks nothing.
  EXPECT_TRUE(drop(&form(), {QUrl::fromLocalFile(first)}));
  EXPECT_EQ(memo().toPlainText(), "<p>первая</p>");
  EXPECT_EQ(dialogs.questions.size(), 2);
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(PageDropsTest, FoldersAndOtherAddressesOpenNothing) {
  QDir(dir.path()).mkdir("folder");
  memo().setPlainText("kept");
  form().setModified(false);
  const QString before = form().CurrentFile();
  EXPECT_FALSE(drop(editorArea(), {QUrl::fromLocalFile(path("folder"))}));
  EXPECT_FALSE(drop(editorArea(), {QUrl("https://example.com/page.html")}))
      << "nor does the editor insert the address as text";
  EXPECT_FALSE(drop(&form(), {QUrl("ftp://example.com/a.html")}));
  EXPECT_FALSE(drop(editorArea(), {QUrl::fromLocalFile(path("no such file.html"))}));
  EXPECT_EQ(memo().toPlainText(), "kept");
  EXPECT_EQ(form().CurrentFile(), before);
  EXPECT_TRUE(dialogs.questions.isEmpty());
  EXPECT_TRUE(dialogs.errors.isEmpty());
}
