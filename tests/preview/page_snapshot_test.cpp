// The side preview's bytes of the page: the stretches of the text joined, lines ended as a
// save ends them, in the page's encoding, or in UTF-8 when that cannot hold the text.
#include "preview/page_snapshot.h"

#include <gtest/gtest.h>

#include "reference_bytes.h"

using namespace tagloom;
using tagloom::testing::referenceBytes;

namespace {

// The text comes in as UTF-8, and the charset is spelled for the helper: CP1251 here is what a
// snapshot calls windows-1251.
QByteArray reference(const char* utf8, const char* charset) {
  return QByteArray::fromStdString(referenceBytes(utf8, charset));
}

TEST(PageSnapshot, StretchesJoinIntoTheBytesASaveWouldWrite) {
  const QChar paragraph = QChar::ParagraphSeparator, line = QChar::LineSeparator;
  // A character outside the 16-bit range takes two QChars, so smile[0] and smile[1] are the halves
  // of a surrogate pair. Neither half can be encoded alone; the split case passes only if they
  // meet again across the stretch border.
  const QString smile = QString::fromUtf8("😀");
  struct Case {
    const char* name;
    std::vector<QString> stretches;
    // The encoding asked for, while `charset` is the one used. They part in the KOI8-R case with
    // an emoji: the whole text turns to UTF-8, even the "ж" that KOI8-R could hold. An empty text
    // keeps koi8-r.
    encoding::Encoding encoding;
    QByteArray bytes;
    QByteArray charset;
  } cases[] = {
      {"both line breaks, a stretch ending in one",
       {QString("a") + paragraph + "ж", QString("ё") + line, QString("я")},
       {encoding::Charset::Windows1251},
       reference("a\r\nжё\r\nя", "CP1251"),
       "windows-1251"},
      {"a character split between two stretches",
       {QString("x") + smile[0], QString(smile[1]) + "y"},
       {encoding::Charset::Utf8},
       reference("x😀y", "UTF-8"),
       "utf-8"},
      {"with a byte-order mark",
       {QString("ж"), QString("и")},
       {encoding::Charset::Utf16LE, true},
       "\xFF\xFE" + reference("жи", "UTF-16LE"),
       "utf-16le"},
      {"a character the encoding cannot hold",
       {QString("ж") + smile},
       {encoding::Charset::Koi8R},
       reference("ж😀", "UTF-8"),
       "utf-8"},
      {"no text", {}, {encoding::Charset::Koi8R}, {}, "koi8-r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const preview::PageSnapshot page =
        preview::snapshotOf({"/site/page.html", true, c.stretches, c.encoding});
    EXPECT_EQ(page.bytes, c.bytes);
    EXPECT_EQ(page.charset, c.charset);
    EXPECT_EQ(page.path, "/site/page.html");
    EXPECT_TRUE(page.hasFile);
  }
}

}  // namespace
