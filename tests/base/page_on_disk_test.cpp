// Telling that another program changed the page: by size at once, by contents when the
// sizes agree (a rewrite within one tick of the clock keeps the time; a touch is no change).
#include "base/page_on_disk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

using namespace tagloom;
namespace fs = std::filesystem;

namespace {

void put(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// Sets the file's modification time to `ns` nanoseconds.
void setTime(const fs::path& p, std::int64_t ns) {
  timespec times[2] = {{0, UTIME_OMIT}, {time_t(ns / 1'000'000'000), long(ns % 1'000'000'000)}};
  ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
}

TEST(PageOnDisk, TellsChangesFromTheSamePage) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> meanwhile;
    bool changed;
  } cases[] = {
      {"left alone", [](const fs::path&) {}, false},
      {"touched", [](const fs::path& p) { setTime(p, 2'000'000'000); }, false},
      {"rewritten, same size, same time",
       [](const fs::path& p) {
         put(p, "<p>two</p>");
         setTime(p, 1'000'000'000);
       },
       true},
      {"grown", [](const fs::path& p) { put(p, "<p>one</p>\n<p>more</p>"); }, true},
      {"removed", [](const fs::path& p) { fs::remove(p); }, true},
      {"replaced by a folder",
       [](const fs::path& p) {
         fs::remove(p);
         fs::create_directory(p);
       },
       true},
  };
  char tmpl[] = "/tmp/tagloom-disk-XXXXXX";
  const fs::path folder = ::mkdtemp(tmpl);
  for (const Case& c : cases) {
    const fs::path page = folder / c.name;
    put(page, "<p>one</p>");
    setTime(page, 1'000'000'000);
    const DiskState known = diskStateOf(page.string());
    ASSERT_TRUE(known.exists) << c.name;
    c.meanwhile(page);
    const Look look = lookAgain(known, page.string());
    EXPECT_EQ(look.changed, c.changed) << c.name;
    EXPECT_EQ(look.now.exists, fs::is_regular_file(page)) << c.name;
  }
  // A page that appears where there was none is a change too.
  EXPECT_TRUE(lookAgain({}, (folder / "left alone").string()).changed);
  EXPECT_FALSE(lookAgain({}, (folder / "never there").string()).changed);
  fs::remove_all(folder);
}

// A page of several read pieces and a few bytes: one byte changed anywhere, at the edges
// of a piece or in the bytes after the last whole word, is a change; the same bytes
// written again are not.
TEST(PageOnDisk, OneByteChangedAnywhereInALargePage) {
  char tmpl[] = "/tmp/tagloom-disk-XXXXXX";
  const fs::path folder = ::mkdtemp(tmpl);
  const fs::path page = folder / "large.html";
  std::string bytes;
  for (int i = 0; bytes.size() < 3 * 65536 + 5; ++i) bytes += "<td>" + std::to_string(i) + "</td>";
  bytes.resize(3 * 65536 + 5);
  for (std::size_t at : {std::size_t(0), std::size_t(65535), std::size_t(65536),
                         std::size_t(100001), bytes.size() - 3, bytes.size() - 1}) {
    put(page, bytes);
    setTime(page, 1'000'000'000);
    const DiskState known = diskStateOf(page.string());
    std::string changed = bytes;
    changed[at] ^= 0x20;
    put(page, changed);
    setTime(page, 1'000'000'000);
    EXPECT_TRUE(lookAgain(known, page.string()).changed) << "byte " << at;
    put(page, bytes);
    EXPECT_FALSE(lookAgain(known, page.string()).changed) << "byte " << at;
  }
  fs::remove_all(folder);
}

}  // namespace
