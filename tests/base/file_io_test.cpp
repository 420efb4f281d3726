// Saving over files that belong to someone, are shared, linked or protected. The tests run
// as root; each write runs in a child process that becomes an ordinary user where the case
// needs one, so the system's permission checks apply as they would to the user.
#include "base/file_io.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <tuple>
#include <vector>

#include "base/errors.h"

using namespace tagloom;
namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;
constexpr gid_t kWebGroup = 4242;  // a group the ordinary user shares with the site's owner

// Who runs the write, and the limits it runs under.
struct As {
  uid_t uid = 0;
  gid_t gid = 0;
  std::vector<gid_t> groups;
  std::optional<rlim_t> fileSizeLimit;  // writes past it fail with EFBIG
};

struct Folder {
  fs::path path;
  Folder() {
    char tmpl[] = "/tmp/tagloom-fileio-XXXXXX";
    path = ::mkdtemp(tmpl);
    ::chmod(path.c_str(), 0755);  // the ordinary user may look in
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  // A subfolder with its owner, group and mode.
  fs::path make(const char* name, uid_t uid, gid_t gid, mode_t mode) const {
    fs::path p = path / name;
    fs::create_directory(p);
    EXPECT_EQ(::chown(p.c_str(), uid, gid), 0);
    EXPECT_EQ(::chmod(p.c_str(), mode), 0);
    return p;
  }
};

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void put(const fs::path& p, const std::string& bytes, uid_t uid, gid_t gid, mode_t mode) {
  { std::ofstream(p, std::ios::binary) << bytes; }
  EXPECT_EQ(::chown(p.c_str(), uid, gid), 0);
  EXPECT_EQ(::chmod(p.c_str(), mode), 0);
}

struct stat statOf(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st;
}

std::size_t entries(const fs::path& folder) {
  std::error_code ec;
  return std::distance(fs::directory_iterator(folder, ec), fs::directory_iterator());
}

// Every byte value, so that a restored file is compared byte for byte.
std::string allBytes(std::size_t size) {
  std::string s(size, '\0');
  for (std::size_t i = 0; i < size; ++i) s[i] = char((i * 7) & 0xff);
  return s;
}

// Writes bytes to path in a child process run `as` the given user, with the backups in
// `cache`. Returns the message of the error the write threw, or "" when it succeeded.
std::string writeAs(const As& as, const fs::path& cache, const fs::path& path,
                    const std::string& bytes) {
  int pipe[2];
  EXPECT_EQ(::pipe(pipe), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipe[0]);
    std::string out;
    if (::setgroups(as.groups.size(), as.groups.data()) != 0 || ::setgid(as.gid) != 0 ||
        ::setuid(as.uid) != 0) {
      out = "(could not become the user)";
    } else {
      ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
      if (as.fileSizeLimit) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{*as.fileSizeLimit, *as.fileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
      }
      try {
        writeFileAtomically(path.string(), bytes);
      } catch (const Error& e) {
        out = e.what();
        if (out.empty()) out = "(an empty error)";
      } catch (...) {
        out = "(not a tagloom::Error)";
      }
    }
    (void)!::write(pipe[1], out.data(), out.size());
    ::_exit(0);
  }
  ::close(pipe[1]);
  std::string out;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer died: " << status;
  return out;
}

const As kUser{kNobody, kNogroup, {}, {}};
const As kWebUser{kNobody, kNogroup, {kWebGroup}, {}};

class FileIoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "files of other users are made and used as root";
    cache = root.make("cache", kNobody, kNogroup, 0700);
    backups = cache / "tagloom" / "backup";
  }
  Folder root;
  fs::path cache, backups;
};

}  // namespace

// A file the user may not write is never replaced, though the folder would allow a rename.
TEST_F(FileIoTest, AFileTheUserMayNotWriteIsRefusedAndStaysAsItWas) {
  const fs::path own = root.make("own", kNobody, kNogroup, 0755);
  struct Case {
    const char* name;
    uid_t owner;
    mode_t mode;
  } cases[] = {
      {"made read-only by the user", kNobody, 0444},
      {"another user's, readable by all", 0, 0644},
  };
  for (const Case& c : cases) {
    const fs::path file = own / (std::string(c.name) + ".html");
    put(file, "old", c.owner, kNogroup, c.mode);
    const struct stat before = statOf(file);
    EXPECT_EQ(writeAs(kUser, cache, file, "new"),
              "Cannot create file \"" + file.string() + "\". Permission denied")
        << c.name;
    const struct stat after = statOf(file);
    EXPECT_EQ(slurp(file), "old") << c.name;
    EXPECT_EQ(after.st_ino, before.st_ino) << c.name;
    EXPECT_EQ(after.st_uid, c.owner) << c.name;
    EXPECT_EQ(after.st_mode & 07777, c.mode) << c.name;
  }
  EXPECT_EQ(entries(own), std::size(cases)) << "no temporary file left";
}

// Each save keeps what the file is: its owner, group and mode, and, where the case says
// so, the file itself (the inode every other name and every open reader see).
TEST_F(FileIoTest, SavingKeepsOwnerGroupModeAndLinks) {
  const fs::path shared = root.make("shared", 0, kWebGroup, 02775);
  const fs::path locked = root.make("locked", 0, 0, 0755);
  const fs::path mine = root.make("mine", kNobody, kNogroup, 0755);
  struct Case {
    const char* name;
    As as;
    fs::path folder;
    uid_t owner;
    gid_t group;
    mode_t mode;
    bool sameInode;
  } cases[] = {
      // A rename would make the saver its owner: rewritten in place.
      {"another user's page in a shared folder", kWebUser, shared, 0, kWebGroup, 0664, true},
      // The user's own page: renamed, with the group given back.
      {"the user's page of the site's group", kWebUser, mine, kNobody, kWebGroup, 0660, false},
      // No temporary file can be made beside it: rewritten in place.
      {"a writable page in a locked folder", kUser, locked, kNobody, kNogroup, 0640, true},
      {"another's writable page in a locked folder", kUser, locked, 0, 0, 0666, true},
  };
  for (const Case& c : cases) {
    const fs::path file = c.folder / (std::string(c.name) + ".html");
    put(file, allBytes(3000), c.owner, c.group, c.mode);
    const struct stat before = statOf(file);
    const std::size_t files = entries(c.folder);
    EXPECT_EQ(writeAs(c.as, cache, file, "new\r\n"), "") << c.name;
    const struct stat after = statOf(file);
    EXPECT_EQ(slurp(file), "new\r\n") << c.name;
    EXPECT_EQ(after.st_uid, c.owner) << c.name;
    EXPECT_EQ(after.st_gid, c.group) << c.name;
    EXPECT_EQ(after.st_mode & 07777, c.mode) << c.name;
    if (c.sameInode) {
      EXPECT_EQ(after.st_ino, before.st_ino) << c.name;
    }
    EXPECT_EQ(entries(c.folder), files) << c.name << ": no temporary file left";
    EXPECT_EQ(entries(backups), 0u) << c.name << ": the backup is removed";
  }
}

TEST_F(FileIoTest, AFileWithTwoHardLinksKeepsBothWithTheNewText) {
  const fs::path first = root.path / "page.html", second = root.path / "copy.htm";
  put(first, "old", 0, 0, 0644);
  fs::create_hard_link(first, second);
  EXPECT_EQ(writeAs(As{}, cache, second, "new text"), "");
  EXPECT_EQ(slurp(first), "new text");
  EXPECT_EQ(slurp(second), "new text");
  EXPECT_EQ(statOf(first).st_ino, statOf(second).st_ino);
  EXPECT_EQ(statOf(first).st_nlink, 2u);
  EXPECT_EQ(entries(backups), 0u);
}

// Extended attributes, an ACL among them, stay with the file when a save replaces it.
TEST_F(FileIoTest, AttributesAndTheAclStayWithTheFile) {
  const fs::path file = root.path / "page.html";
  put(file, "old", 0, 0, 0640);
  // An ACL that lets the ordinary user read: user::rw-, user:nobody:r--, group::r--,
  // mask::r--, other::---.
  std::string acl;
  auto add = [&acl](std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i) acl += char((v >> (8 * i)) & 0xff);
  };
  add(2, 4);
  for (auto [tag, perm, id] : {std::tuple{1u, 6u, ~0u},
                               {2u, 4u, kNobody},
                               {4u, 4u, ~0u},
                               {0x10u, 4u, ~0u},
                               {0x20u, 0u, ~0u}}) {
    add(tag, 2);
    add(perm, 2);
    add(id, 4);
  }
  ASSERT_EQ(::setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0), 0);
  ASSERT_EQ(::setxattr(file.c_str(), "user.origin", "site", 4, 0), 0);
  auto attribute = [&](const char* name) {
    char value[256];
    ssize_t n = ::getxattr(file.c_str(), name, value, sizeof value);
    return n < 0 ? std::string("(none)") : std::string(value, n);
  };
  const std::string aclBefore = attribute("system.posix_acl_access");

  EXPECT_EQ(writeAs(As{}, cache, file, "new"), "");
  EXPECT_EQ(slurp(file), "new");
  EXPECT_EQ(attribute("system.posix_acl_access"), aclBefore);
  EXPECT_EQ(attribute("user.origin"), "site");
  EXPECT_EQ(statOf(file).st_mode & 07777, 0640u);
}

// A write that fails halfway (here the file size limit stops it) leaves the old contents
// byte for byte, whether the file was being replaced or rewritten in place.
TEST_F(FileIoTest, AWriteFailingMidwayLeavesTheOldContentsByteForByte) {
  const fs::path shared = root.make("shared", 0, kWebGroup, 02775);
  const std::string old = allBytes(1500);
  const std::string larger = std::string(20000, 'n');
  struct Case {
    const char* name;
    fs::path file;
    As as;
  } cases[] = {
      {"replaced", root.path / "single.html", As{0, 0, {}, 4096}},
      {"rewritten in place", shared / "foreign.html", As{kNobody, kNogroup, {kWebGroup}, 4096}},
  };
  for (const Case& c : cases) {
    put(c.file, old, 0, kWebGroup, 0664);
    const std::size_t files = entries(c.file.parent_path());
    EXPECT_EQ(writeAs(c.as, cache, c.file, larger),
              "Cannot create file \"" + c.file.string() + "\". File too large")
        << c.name;
    EXPECT_EQ(slurp(c.file), old) << c.name;
    EXPECT_EQ(entries(c.file.parent_path()), files) << c.name << ": no temporary file left";
    EXPECT_EQ(entries(backups), 0u) << c.name << ": the backup is removed";
  }
}

// Without a backup no rewrite starts: the file is left alone and the error says why.
TEST_F(FileIoTest, NoRewriteWithoutABackup) {
  const fs::path shared = root.make("shared", 0, kWebGroup, 02775);
  const fs::path file = shared / "page.html";
  put(file, "old", 0, kWebGroup, 0664);
  const fs::path noCache = root.path / "not-a-folder";
  put(noCache, "", 0, 0, 0644);
  const std::string error = writeAs(kWebUser, noCache, file, "new");
  EXPECT_EQ(error.rfind("Cannot create file \"" + file.string() + "\". No backup copy", 0), 0u)
      << error;
  EXPECT_EQ(slurp(file), "old");
}

namespace {

// A save killed half-way leaves its temporary file beside the page; the next save of that
// page removes it, once its process is gone. A write under way and files not of our
// naming stay.
TEST(FileIoStaleTemporaries, TheNextSaveRemovesThoseOfWritersThatAreGone) {
  Folder site;
  const fs::path page = site.path / "page.html";
  std::ofstream(page) << "old";
  // A process that has ended: its id names no process any more.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const fs::path stale = site.path / (".tagloom-" + std::to_string(gone) + "-Ab12Cd");
  const fs::path running = site.path / (".tagloom-" + std::to_string(::getpid()) + "-Ef34Gh");
  const fs::path foreign = site.path / ".tagloom-notes";
  for (const fs::path& p : {stale, running, foreign}) std::ofstream(p) << std::string(1000, 'x');

  writeFileAtomically(page.string(), "new");
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(running)) << "its writer still runs";
  EXPECT_TRUE(fs::exists(foreign)) << "not a name of ours";
  std::ifstream in(page);
  std::string text;
  in >> text;
  EXPECT_EQ(text, "new");
}

}  // namespace
