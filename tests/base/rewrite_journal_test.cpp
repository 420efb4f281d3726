// A rewrite in place killed at each of its steps, and the start after it: the page is found
// whole, old or new, never a mix, and nothing is left in the backup folder.
#include "base/rewrite_journal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/errors.h"
#include "base/file_io.h"
#include "base/file_rewrite.h"

using namespace tagloom;
using journal::Mend;
namespace fs = std::filesystem;

namespace {

// Each case works in a folder of its own, which goes with everything in it at the end of the
// scope. The destructor uses the error_code form of remove_all, so a failed removal cannot throw
// out of it.
struct Scratch {
  fs::path path;
  Scratch() {
    // mkdtemp writes the unique name over the X's, so the template must be a writable array.
    char tmpl[] = "/tmp/tagloom-journal-XXXXXX";
    path = ::mkdtemp(tmpl);
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void put(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// Counts 0 for a folder that does not exist as well: opening it sets ec and the loop never runs.
std::size_t entries(const fs::path& folder) {
  std::error_code ec;
  std::size_t n = 0;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) ++n;
  return n;
}

RewriteStep killAt;
// SIGKILL cannot be caught, so no destructor or catch block of the save gets to tidy up, just as
// in a real crash.
void killHere(RewriteStep step) {
  if (step == killAt) ::raise(SIGKILL);
}

// Saves `bytes` over `page` in a child process killed with SIGKILL at `step`.
void saveKilledAt(RewriteStep step, const fs::path& cache, const fs::path& page,
                  const std::string& bytes) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    // Set after the fork, so the step and the hook exist only in the child; the test process can
    // mend and save without being killed.
    killAt = step;
    setRewriteStepHook(killHere);
    try {
      writeFileAtomically(page.string(), bytes);
    } catch (...) {
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A save that finishes or throws before reaching the step exits with 0 and fails here, so a case
  // cannot pass without its kill.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
}

TEST(RewriteJournalTest, ARewriteKilledAtEachStepIsMendedWholeAtTheNextStart) {
  // The outcome is compared only where recordLeft is true; without a record there is no Mend to
  // hold one.
  struct Case {
    const char* name;
    RewriteStep step;
    bool recordLeft;
    Mend::Outcome outcome;
    bool newContents;
  } cases[] = {
      {"after the backup", RewriteStep::BackupMade, false, Mend::Outcome::Untouched, false},
      {"after the record", RewriteStep::RecordWritten, true, Mend::Outcome::Untouched, false},
      {"mid-write", RewriteStep::HalfWritten, true, Mend::Outcome::PutBack, false},
      {"after the write", RewriteStep::Written, true, Mend::Outcome::LeftNew, true},
  };
  // The old contents are the longer (300000 bytes against 200003), so a new page still carrying
  // the old tail would not compare equal to fresh. The "end" marks the last bytes to be written.
  const std::string old(300000, 'o'), fresh = std::string(200000, 'n') + "end";
  for (const Case& c : cases) {
    Scratch s;
    const fs::path page = s.path / "page.html", cache = s.path / "cache";
    const fs::path backups = cache / "tagloom" / "backup";
    put(page, old);
    // A second name: the save must keep the file itself, so it rewrites it in place.
    fs::create_hard_link(page, s.path / "also.html");
    saveKilledAt(c.step, cache, page, fresh);
    // Makes sure the page really is a mix before mending; otherwise PutBack would have nothing to
    // prove.
    if (c.step == RewriteStep::HalfWritten) {
      const std::string mix = slurp(page);
      ASSERT_NE(mix, old) << c.name << ": the kill came too late";
      ASSERT_NE(mix, fresh) << c.name;
    }

    const std::vector<Mend> mends = journal::mendInterruptedRewrites(backups.string());
    if (c.recordLeft) {
      ASSERT_EQ(mends.size(), 1u) << c.name;
      EXPECT_EQ(mends[0].page, page.string()) << c.name;
      EXPECT_EQ(mends[0].outcome, c.outcome) << c.name;
      EXPECT_EQ(mends[0].backup, "") << c.name << ": nothing kept";
    } else {
      EXPECT_TRUE(mends.empty()) << c.name << ": a backup without a record is no rewrite";
    }
    EXPECT_EQ(slurp(page), c.newContents ? fresh : old) << c.name;
    // Had the save renamed a new file over the page, the second name would still show the old
    // contents in the case that ends with the new ones.
    EXPECT_EQ(slurp(s.path / "also.html"), slurp(page)) << c.name << ": still one file";
    EXPECT_EQ(entries(backups), 0u) << c.name << ": the backup and the record are gone";
  }
}

// A backup that a running save holds is not taken for one cut off.
TEST(RewriteJournalTest, ARewriteUnderWayIsLeftAlone) {
  Scratch s;
  const fs::path page = s.path / "page.html", cache = s.path / "cache";
  const fs::path backups = cache / "tagloom" / "backup";
  put(page, std::string(100000, 'o'));
  fs::create_hard_link(page, s.path / "also.html");
  // The child reports on ready that it is halfway; the parent lets it go on through go.
  int ready[2], go[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(go), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    // Static, because the hook is a lambda without captures and can reach the pipe ends only this
    // way.
    static int readyEnd, goEnd;
    readyEnd = ready[1], goEnd = go[0];
    // Blocks the save in the middle of its write until the parent sends a byte; the other steps
    // pass straight through.
    setRewriteStepHook([](RewriteStep step) {
      if (step != RewriteStep::HalfWritten) return;
      char byte = 1;
      (void)!::write(readyEnd, &byte, 1);
      (void)!::read(goEnd, &byte, 1);
    });
    try {
      writeFileAtomically(page.string(), std::string(100000, 'n'));
    } catch (...) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  // Runs while the child is still alive and blocked in the hook, with half of the page written.
  EXPECT_TRUE(journal::mendInterruptedRewrites(backups.string()).empty());
  EXPECT_EQ(entries(backups), 2u) << "the backup and its record stay while the save runs";
  ASSERT_EQ(::write(go[1], &byte, 1), 1);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The look at the backup folder did not disturb the save: it finished with the new contents and
  // cleared up after itself.
  EXPECT_EQ(slurp(page), std::string(100000, 'n'));
  EXPECT_EQ(entries(backups), 0u);
}

// When the page cannot be mended, its old contents stay and the user is told where.
TEST(RewriteJournalTest, APageThatCannotBeMendedKeepsItsBackupNamed) {
  Scratch s;
  const fs::path page = s.path / "page.html", cache = s.path / "cache";
  const fs::path backups = cache / "tagloom" / "backup";
  put(page, std::string(5000, 'o'));
  fs::create_hard_link(page, s.path / "also.html");
  saveKilledAt(RewriteStep::HalfWritten, cache, page, std::string(4000, 'n'));
  // The page turned into a folder meanwhile: nothing to write the old contents into.
  fs::remove(page);
  fs::create_directory(page);
  const std::vector<Mend> mends = journal::mendInterruptedRewrites(backups.string());
  ASSERT_EQ(mends.size(), 1u);
  EXPECT_EQ(mends[0].outcome, Mend::Outcome::Failed);
  ASSERT_TRUE(fs::exists(mends[0].backup));
  EXPECT_EQ(slurp(mends[0].backup), std::string(5000, 'o'));
  const std::string told = journal::describe(mends[0]);
  EXPECT_NE(told.find(mends[0].backup), std::string::npos) << told;
  EXPECT_NE(told.find(page.string()), std::string::npos) << told;
  // Kept for the next start, which tries again once the page can take it.
  fs::remove(page);
  // A new, empty file: the half-written one lives on under also.html. The old contents still come
  // back, so the page is found again by its path, not by being the same file.
  put(page, "");
  const std::vector<Mend> again = journal::mendInterruptedRewrites(backups.string());
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].outcome, Mend::Outcome::PutBack);
  EXPECT_EQ(slurp(page), std::string(5000, 'o'));
  EXPECT_EQ(entries(backups), 0u);
}

TEST(RewriteJournalTest, TheRecordReadsBackAndADamagedOneIsRefused) {
  // The line break in the path and the largest 64-bit value must both survive the round trip.
  const journal::Entry e{"/site/a\nb.html", 12, 0xABCDEF, 34, ~0ull};
  EXPECT_EQ(journal::parse(journal::toBytes(e)), e);
  const std::string bytes = journal::toBytes(e);
  // Nothing at all, a piece of the start, and everything but the last byte.
  for (std::size_t cut : {std::size_t(0), std::size_t(10), bytes.size() - 1}) {
    EXPECT_THROW(journal::parse(bytes.substr(0, cut)), Error) << cut;
  }
  std::string changed = bytes;
  // Overwrites the first character after "old " and keeps the length, so a check of the size alone
  // would not notice the damage.
  changed[bytes.find("old ") + 4] = '9';
  EXPECT_THROW(journal::parse(changed), Error);
}

}  // namespace
