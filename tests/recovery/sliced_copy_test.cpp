// The text taken off the editor a slice at a time is the text as it is when the copy ends,
// whatever was edited, before or after the part already copied, while it ran.
#include "recovery/sliced_copy.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTextBlock>
#include <QTextCursor>

#include "markup/source_editor.h"

using namespace tagloom;

namespace {

TEST(SlicedCopy, HoldsTheTextAsItIsWhenDoneThroughEditsMeanwhile) {
  Page model;
  SourceEditor memo{model};
  QString page;
  for (int i = 0; i < 150000; ++i) page += QString("<tr><td>строка %1</td></tr>\n").arg(i);
  memo.page().loadText(page);
  recovery::SlicedCopy copy(*memo.document());

  // Each edit lands at a place relative to what has been copied so far.
  auto editAt = [&](int step) {
    const int copied = int(copy.text().size());
    QTextCursor c(memo.document());
    switch (step % 4) {
      case 0:  // inside the copied part: a line break taken out
        c.setPosition(copied / 2);
        c.movePosition(QTextCursor::EndOfBlock);
        c.deleteChar();
        break;
      case 1:  // just at its end
        c.setPosition(copied);
        c.insertText("x\u2028y");
        break;
      case 2:  // ahead of it
        c.setPosition(std::min(copied + 5000, memo.document()->characterCount() - 1));
        c.insertText("\nnew line\n");
        break;
      case 3:  // the first character
        c.setPosition(0);
        c.deleteChar();
        break;
    }
  };
  bool done = false;
  int turns = 0;
  copy.start([&] { done = true; });
  // Edits in the first turns, then the copy is left to finish (an edit before the copied
  // part on every turn would keep cutting it back).
  for (int turn = 0; !done; ++turn) {
    QCoreApplication::processEvents();
    if (!done && turn < 12) editAt(turns++);
  }
  EXPECT_EQ(turns, 12) << "the copy took one slice: nothing was edited meanwhile";
  EXPECT_TRUE(copy.text() == memo.page().text());
  EXPECT_EQ(copy.text().size(), memo.page().text().size());
}

}  // namespace
