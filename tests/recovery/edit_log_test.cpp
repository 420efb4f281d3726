// The edit log against a plain string edited alike: after every change its pieces, filled
// from the base and the new text, are the text exactly; a change that does not fit loses it.
#include "recovery/edit_log.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using tagloom::recovery::EditLog;

namespace {

// The text the log describes: base stretches from `base`, new ones from `now` at their
// place in it.
std::u16string rebuilt(const EditLog& log, const std::u16string& base, const std::u16string& now) {
  std::u16string text;
  std::size_t at = 0;
  for (const EditLog::Piece& p : log.pieces()) {
    text += p.fromBase ? base.substr(p.start, p.length) : now.substr(at, p.length);
    at += p.length;
  }
  return text;
}

TEST(EditLog, ItsPiecesAreTheTextAfterEveryChange) {
  std::mt19937 random(7);
  const std::u16string base = u"<html>\n<p>Привет</p>\n<table><tr><td>1</td></tr></table>\n</html>";
  for (int run = 0; run < 50; ++run) {
    std::u16string text = base;
    EditLog log;
    log.reset(text.size());
    char16_t next = u'a';
    for (int step = 0; step < 200; ++step) {
      const std::size_t position = random() % (text.size() + 1);
      const std::size_t removed =
          random() % (std::min<std::size_t>(text.size() - position, 12) + 1);
      const std::u16string added(random() % 6, next);
      next = next == u'z' ? u'a' : char16_t(next + 1);
      text.replace(position, removed, added);
      ASSERT_TRUE(log.replace(position, removed, added.size()));
      ASSERT_EQ(log.length(), text.size());
      ASSERT_EQ(rebuilt(log, base, text), text) << "run " << run << " step " << step;
    }
    std::size_t fresh = 0;
    for (const EditLog::Piece& p : log.pieces()) {
      if (!p.fromBase) fresh += p.length;
      EXPECT_GT(p.length, 0u);
    }
    EXPECT_EQ(log.newUnits(), fresh);
  }
}

TEST(EditLog, KeysTypedOnAtOnePlaceAreOnePiece) {
  EditLog log;
  log.reset(1000);
  for (std::size_t i = 0; i < 100; ++i) ASSERT_TRUE(log.replace(500 + i, 0, 1));
  ASSERT_TRUE(log.replace(599, 1, 0));  // a Backspace
  EXPECT_EQ(log.pieces(),
            (std::vector<EditLog::Piece>{{true, 0, 500}, {false, 0, 99}, {true, 500, 500}}));
  EXPECT_EQ(log.newUnits(), 99u);
}

TEST(EditLog, AReportThatDoesNotFitLosesTheLog) {
  struct Case {
    const char* name;
    std::size_t position, removed, added;
    bool fits;
    std::size_t length;
  } cases[] = {
      {"the editor's own last line end counted on both sides", 8, 3, 5, true, 12},
      {"past the end", 11, 0, 1, false, 0},
      {"more taken out past the end than put in", 5, 9, 2, false, 0},
  };
  for (const Case& c : cases) {
    EditLog log;
    log.reset(10);
    EXPECT_EQ(log.replace(c.position, c.removed, c.added), c.fits) << c.name;
    EXPECT_EQ(log.valid(), c.fits) << c.name;
    EXPECT_EQ(log.length(), c.length) << c.name;
  }
  EditLog grown;
  grown.reset(10);
  EXPECT_TRUE(grown.baseGrew(5));
  EXPECT_EQ(grown.pieces(), (std::vector<EditLog::Piece>{{true, 0, 15}}));
  // Typed while the rest comes: the rest follows whatever the text ends with.
  ASSERT_TRUE(grown.replace(0, 0, 1));
  EXPECT_TRUE(grown.baseGrew(5));
  EXPECT_EQ(grown.pieces(), (std::vector<EditLog::Piece>{{false, 0, 1}, {true, 0, 20}}));
  ASSERT_TRUE(grown.replace(20, 1, 2));  // the last unit of the base so far replaced
  EXPECT_TRUE(grown.baseGrew(3));
  EXPECT_EQ(grown.pieces(), (std::vector<EditLog::Piece>{
                                {false, 0, 1}, {true, 0, 19}, {false, 0, 2}, {true, 20, 3}}));
  EXPECT_EQ(grown.length(), 25u);
  EXPECT_EQ(grown.baseLength(), 23u);
}

}  // namespace
