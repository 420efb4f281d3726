// The side preview's read of the page on the running window: a large text comes in
// stretches over turns of the event loop and joins up exactly, and a change of the text
// during the read drops it.
#include "preview/page_reader.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTextCursor>
#include <functional>
#include <memory>
#include <vector>

#include "app/main_window.h"
#include "markup/source_editor.h"
#include "running_app.h"

using namespace tagloom;

namespace {

constexpr int kStretch = preview::PageReader::kStretch;

// Over three stretches long: a character outside the basic plane across the first
// boundary, line breaks either side of the second.
QString largeText() {
  QString text = QString(kStretch - 1, u'ж') + QString::fromUtf8("😀") +
                 QString(kStretch - 2, u'ы') + "\n\n";
  while (text.size() < 3 * kStretch + 100) text += "<p>строка</p>\n";
  return text;
}

// The editor's text as its document holds it.
QString asHeld(QString text) { return text.replace('\n', QChar::ParagraphSeparator); }

QString joined(const preview::PageText& page) {
  QString text;
  for (const QString& stretch : page.stretches) text += stretch;
  return text;
}

class PageReaderTest : public tagloom::testing::RunningAppTest<> {
 protected:
  TForm1* form = nullptr;
  SourceEditor* memo = nullptr;

  void SetUp() override {
    form = &start();
    memo = form->widgets().Memo1;
  }
  void TearDown() override { form->setModified(false); }  // no question at the end

  // A reader whose pages are kept in `got`.
  std::unique_ptr<preview::PageReader> reader(std::vector<preview::PageText>& got) {
    auto r = std::make_unique<preview::PageReader>(memo->page(), *form, nullptr);
    QObject::connect(r.get(), &preview::PageReader::read,
                     [&got](preview::PageText page) { got.push_back(std::move(page)); });
    return r;
  }
};

TEST_F(PageReaderTest, ALargeTextComesInStretchesOverTurnsAndJoinsUpExactly) {
  const QString text = largeText();
  memo->page().loadText(text);
  form->setDocumentEncoding({encoding::Charset::Koi8R});
  std::vector<preview::PageText> got;
  auto read = reader(got);
  read->start();
  EXPECT_TRUE(got.empty()) << "the window is not held for the whole text";
  EXPECT_TRUE(read->isReading());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !got.empty(); }));
  EXPECT_FALSE(read->isReading());
  ASSERT_EQ(got.size(), 1u);
  const preview::PageText& page = got.front();
  EXPECT_GT(page.stretches.size(), 3u);
  for (const QString& stretch : page.stretches) EXPECT_LE(stretch.size(), kStretch);
  EXPECT_TRUE(joined(page) == asHeld(text)) << "the text, character for character";
  EXPECT_EQ(page.path, form->currentFile());
  EXPECT_EQ(page.hasFile, form->hasFile());
  EXPECT_EQ(page.encoding, encoding::Encoding{encoding::Charset::Koi8R});

  // A short text: at once, in one stretch; an empty one: no stretch.
  for (const QString& small : {QString("<p>Коротко</p>\n<p>и ясно</p>"), QString()}) {
    got.clear();
    memo->page().loadText(small);
    read->start();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(joined(got.front()), asHeld(small));
    EXPECT_EQ(got.front().stretches.size(), small.isEmpty() ? 0u : 1u);
  }
}

TEST_F(PageReaderTest, AChangeOfTheTextDuringTheReadDropsIt) {
  struct Case {
    const char* name;
    std::function<void(SourceEditor&)> change;
    QString after;
  } cases[] = {
      {"a letter typed at the top",
       [](SourceEditor& m) { QTextCursor(m.document()).insertText("ё"); }, "ё" + largeText()},
      {"the whole text replaced", [](SourceEditor& m) { m.page().loadText(largeText() + "конец"); },
       largeText() + "конец"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    memo->page().loadText(largeText());
    std::vector<preview::PageText> dropped, probed;
    auto read = reader(dropped);
    read->start();
    c.change(*memo);
    EXPECT_FALSE(read->isReading());
    // A read of the same length started now ends after the dropped one would have.
    auto probe = reader(probed);
    probe->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !probed.empty(); }));
    EXPECT_TRUE(dropped.empty());
    EXPECT_TRUE(joined(probed.front()) == asHeld(c.after));
  }
}

}  // namespace
