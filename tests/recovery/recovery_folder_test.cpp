// The recovery folder: a copy is offered only once its owner is gone, whatever is in the
// folder besides, and the copies are listed newest first.
#include "recovery/recovery_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "base/errors.h"

using namespace tagloom;
using namespace tagloom::recovery;
namespace fs = std::filesystem;

namespace {

// Checks the recovery folder straight through its functions, with no window running. Each test
// that needs files gets a throwaway folder, plants copies by hand or lets an OwnCopy write one,
// and then looks at what orphans() returns. An OwnCopy stands for a running owner as long as it is
// in scope, so the block it lives in decides whether its copy may be offered.
struct TempFolder {
  fs::path path;
  TempFolder() {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array, not a
    // pointer to a literal.
    char tmpl[] = "/tmp/tagloom-recovery-XXXXXX";
    path = ::mkdtemp(tmpl);
  }
  ~TempFolder() {
    // With an error code, remove_all reports a failed removal there instead of throwing out of the
    // destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  void put(const std::string& name, const std::string& bytes) const {
    std::ofstream(path / name, std::ios::binary) << bytes;
  }
};

Record recordAt(std::int64_t time, std::u16string text) {
  return {std::move(text), "/site/page.html", {}, 0, time};
}

std::vector<std::string> namesOf(const std::vector<Orphan>& found) {
  std::vector<std::string> names;
  for (const Orphan& o : found) names.push_back(fs::path(o.path).filename().string());
  return names;
}

TEST(RecoveryFolder, OffersTheCopiesOfOwnersThatAreGoneNewestFirst) {
  TempFolder folder;
  folder.put("100-1.recovery", toBytes(recordAt(1000, u"older")));
  folder.put("101-1.recovery", toBytes(recordAt(3000, u"newest")));
  folder.put("102-1.recovery", toBytes(recordAt(2000, u"middle")));
  folder.put("102-1.lock", "");  // left by its owner, nobody holds it
  // Has the right ending but does not parse: it is still listed, after the readable copies, with a
  // problem in place of a record.
  folder.put("103-1.recovery", "a file of somebody else's");
  folder.put(".tagloom-abc123", "an unfinished write");
  // Must outlive the orphans() call below. Its time, 4000, is the newest, so it would head the
  // list if a held copy were offered.
  OwnCopy live(folder.path.string());
  live.write(toBytes(recordAt(4000, u"a running Tagloom's own")));

  const std::vector<Orphan> found = orphans(folder.path.string());
  EXPECT_EQ(namesOf(found), (std::vector<std::string>{"101-1.recovery", "102-1.recovery",
                                                      "100-1.recovery", "103-1.recovery"}));
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0].record->text, u"newest");
  EXPECT_EQ(found[0].size, fs::file_size(folder.path / "101-1.recovery"));
  EXPECT_FALSE(found[3].record.has_value());
  EXPECT_NE(found[3].problem.find("не копия"), std::string::npos) << found[3].problem;
}

TEST(RecoveryFolder, ACopyIsOwnedUntilItsOwnerGoesAndIsPrivate) {
  TempFolder folder;
  // Neither level exists yet, so the first write has to make them, and the 0700 checked below is
  // the mode it gives the inner one.
  const fs::path inner = folder.path / "state" / "recovery";
  std::string copyPath;
  {
    OwnCopy own(inner.string());
    own.write(toBytes(recordAt(1, u"text")));
    copyPath = own.path();
    EXPECT_TRUE(orphans(inner.string()).empty()) << "taken from a live owner";
    struct stat st {};
    ASSERT_EQ(::stat(copyPath.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(inner.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
  }
  // The owner gone, its copy stays and is offered; removing it takes its lock as well.
  const std::vector<Orphan> found = orphans(inner.string());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].path, copyPath);
  removeOrphan(copyPath);
  EXPECT_TRUE(fs::is_empty(inner));
}

TEST(RecoveryFolder, AFolderThatCannotBeMadeFailsTheWriteWithAReason) {
  TempFolder folder;
  folder.put("file", "");
  // The parent is a regular file, so no folder can be made under it, whatever rights the test runs
  // with.
  OwnCopy own((folder.path / "file" / "recovery").string());
  EXPECT_THROW(own.write("x"), Error);
  EXPECT_THROW(own.write("x"), Error) << "and again on the next try";
}

TEST(RecoveryFolder, AMissingFolderHasNoCopies) {
  EXPECT_TRUE(orphans("/nonexistent/tagloom/recovery").empty());
}

}  // namespace
