/*
 * Checks how the program registers itself as the handler for web pages: a desktop entry, an icon
 * and a line in mimeapps.list. Pure functions are tested on strings, namely execValue for the
 * quoted command and withDefaultForWebPages for the list. The fixture points registerWebPages at
 * folders under a temporary directory, so the user's own desktop stays unchanged. To check a
 * command, execLine cuts it out of the written entry and unquoteExec turns it back into the path
 * it came from.
 */
#include "settings/web_page_association.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/errors.h"

using namespace tagloom::settings;
namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Undoes the desktop-entry escapes of an Exec value with one quoted argument followed by
// " %f": the string escapes first, then the quoting.
std::string unquoteExec(std::string_view value) {
  std::string unescaped;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // The first pass undoes the string level: a backslash and s become a blank, and a backslash
    // before another character yields that character.
    if (value[i] == '\\' && i + 1 < value.size()) {
      char n = value[++i];
      unescaped += n == 's' ? ' ' : n;
    } else {
      unescaped += value[i];
    }
  }
  EXPECT_TRUE(unescaped.starts_with("\"") && unescaped.ends_with("\" %f")) << unescaped;
  // Five characters go: the opening quote, and the closing quote with the blank, % and f after it.
  std::string inner = unescaped.substr(1, unescaped.size() - 5);
  std::string argument;
  for (std::size_t i = 0; i < inner.size(); ++i) {
    // The second pass undoes the quoting. A quote in the path was written as two backslashes and a
    // quote; the first pass left one backslash and the quote, and this step leaves the quote
    // alone.
    if (inner[i] == '\\') {
      argument += inner[++i];
    } else {
      EXPECT_NE(inner[i], '%') << "a field code inside quotes";
      EXPECT_NE(inner[i], '"') << "an unescaped quote ends the argument";
      EXPECT_NE(inner[i], '`');
      EXPECT_NE(inner[i], '$');
      argument += inner[i];
    }
  }
  return argument;
}

std::string execLine(const std::string& entry) {
  // The line break in the search text ties the match to the start of a line, so a key that merely
  // ends in Exec is not taken. The 6 below is the length of this search text.
  auto at = entry.find("\nExec=");
  auto end = entry.find('\n', at + 1);
  return entry.substr(at + 6, end - at - 6);
}

class AssociationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "tagloom-assoc-XXXXXX").string();
    dir = ::mkdtemp(tmpl.data());
    // These folders are only named, not created, so a test can tell from their absence that
    // nothing was written.
    folders = {(dir / "data/applications").string(), (dir / "config").string(),
               (dir / "data/icons").string()};
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  AssociationFolders folders;
};

// Holds blanks, quotes, a dollar sign, backquotes and a backslash, which need care inside a quoted
// argument. It has no percent sign, since registration refuses a path with one.
const char* kNastyPath =
    "/opt/my tools/\"quoted\" $HOME `id` back\\slash 100 f 'x';|&*?#()<>~=/tagloom";

}  // namespace

TEST(Association, ExecKeepsEveryCharacterOfThePathInsideOneArgument) {
  // The last path contains a backslash followed by the letter n, which must not come back as a
  // line break.
  for (const char* path : {"/usr/bin/tagloom", "/opt/with blank/tagloom", kNastyPath,
                           "/tmp/Программы/tagloom", "/tmp/\\n/tagloom"}) {
    std::string value = execValue(path);
    EXPECT_EQ(unquoteExec(value), path) << value;
    EXPECT_EQ(value.find('\n'), std::string::npos) << value;
  }
  // The quote first gets one backslash from the quoting, and the string level then doubles that
  // backslash.
  EXPECT_EQ(execValue("/a b/c\"d"), R"("/a b/c\\"d" %f)");
  // Both levels double a backslash, so one in the path becomes four in the file.
  EXPECT_EQ(execValue("/a\\b"), R"("/a\\\\b" %f)");
}

TEST_F(AssociationTest, APathAnEntryCannotCarryIsRefusedWithItsReasonBeforeAnythingIsWritten) {
  struct Case {
    std::string path, shown, reason;
  } cases[] = {
      {"/opt/100%/tagloom", "«/opt/100%/tagloom»", "знак «%»"},
      {"/opt/a%f/tagloom", "«/opt/a%f/tagloom»", "знак «%»"},
      {"/tmp/new\nline/tagloom", "«/tmp/new?line/tagloom»", "управляющий символ с кодом 0A"},
      {"/tmp/a\tb/tagloom", "«/tmp/a?b/tagloom»", "управляющий символ с кодом 09"},
      {"/tmp/\x01-\x7F/tagloom", "«/tmp/?-?/tagloom»", "управляющий символ с кодом 01"},
      {std::string("/tmp/a\0b/tagloom", 16), "«/tmp/a?b/tagloom»", "управляющий символ с кодом 00"},
      {"/tmp/next\u0085line/tagloom", "«/tmp/next?line/tagloom»", "управляющий символ с кодом 85"},
  };
  // The message shows the path with a question mark for each control character and gives the code
  // of the first one, so \x01 and \x7F yield two marks but only 01. U+0085 takes two bytes in
  // UTF-8 and still shows as a single mark.
  for (const auto& c : cases) {
    try {
      registerWebPages(c.path, "PNG", folders);
      ADD_FAILURE() << c.path << ": no error";
    } catch (const tagloom::Error& e) {
      std::string message = e.what();
      EXPECT_NE(message.find(c.shown), std::string::npos) << message;
      EXPECT_NE(message.find("в нём " + c.reason + "."), std::string::npos) << message;
    }
    // The icon and the entry both belong under data, so its absence shows that the refusal came
    // before either was written.
    EXPECT_FALSE(fs::exists(dir / "data")) << c.path;
    EXPECT_FALSE(fs::exists(dir / "config")) << c.path;
  }
}

TEST(Association, TheDefaultGoesIntoTheKeySpelledAsTheDesktopReadsIt) {
  struct Case {
    const char* name;
    std::string before, after;
  } cases[] = {
      {"another spelling first",
       "[Default Applications]\nTEXT/HTML=other.desktop;\ntext/html=firefox.desktop;\n",
       "[Default Applications]\nTEXT/HTML=other.desktop;\n"
       "text/html=Tagloom.desktop;firefox.desktop;\n"},
      {"only another spelling",
       "[Default Applications]\nText/Html=other.desktop;\nimage/png=v.desktop;\n",
       "[Default Applications]\nText/Html=other.desktop;\nimage/png=v.desktop;\n"
       "text/html=Tagloom.desktop;\n"},
      {"the group of another spelling", "[default applications]\ntext/html=other.desktop;\n",
       "[default applications]\ntext/html=other.desktop;\n\n"
       "[Default Applications]\ntext/html=Tagloom.desktop;\n"},
      {"a comment is no key", "[Default Applications]\n# text/html=old.desktop;\n",
       "[Default Applications]\n# text/html=old.desktop;\ntext/html=Tagloom.desktop;\n"},
      {"quotes belong to the value", "[Default Applications]\ntext/html=\"a.desktop\";\n",
       "[Default Applications]\ntext/html=Tagloom.desktop;\"a.desktop\";\n"},
  };
  // Unlike the keys of Settings.ini, the group and the key here match only in their exact case. An
  // existing text/html value gets Tagloom.desktop put in front and keeps the rest; otherwise the
  // key is added at the end of the group, or in a new group after a blank line.
  for (const auto& c : cases) EXPECT_EQ(withDefaultForWebPages(c.before), c.after) << c.name;
}

TEST_F(AssociationTest, WritesTheEntryAndTheDefaultAndTwiceIsLikeOnce) {
  fs::create_directories(dir / "config");
  // The list already names Tagloom.desktop in second place, so registering has to move it to the
  // front without leaving a duplicate.
  std::ofstream(dir / "config/mimeapps.list", std::ios::binary)
      << "# mine\n[Added Associations]\ntext/plain=gedit.desktop;\n\n"
         "[Default Applications]\ntext/html=firefox.desktop;Tagloom.desktop;\n"
         "image/png=viewer.desktop;\n";
  registerWebPages(kNastyPath, "PNG", folders);
  std::string entry = readAll(dir / "data/applications/Tagloom.desktop");
  std::string list = readAll(dir / "config/mimeapps.list");
  EXPECT_EQ(unquoteExec(execLine(entry)), kNastyPath);
  EXPECT_NE(entry.find("\nName=Tagloom\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=tagloom\n"), std::string::npos) << entry;
  EXPECT_EQ(readAll(dir / "data/icons/tagloom.png"), "PNG");
  EXPECT_NE(entry.find("\nMimeType=text/html;\n"), std::string::npos) << entry;
  EXPECT_EQ(list,
            "# mine\n[Added Associations]\ntext/plain=gedit.desktop;\n\n"
            "[Default Applications]\ntext/html=Tagloom.desktop;firefox.desktop;\n"
            "image/png=viewer.desktop;\n");

  registerWebPages(kNastyPath, "PNG", folders);
  EXPECT_EQ(readAll(dir / "data/applications/Tagloom.desktop"), entry);
  EXPECT_EQ(readAll(dir / "config/mimeapps.list"), list);
}

TEST_F(AssociationTest, MakesMissingFoldersAndAFreshList) {
  registerWebPages("/usr/bin/tagloom", "PNG", folders);
  EXPECT_EQ(readAll(dir / "config/mimeapps.list"),
            "[Default Applications]\ntext/html=Tagloom.desktop;\n");
  EXPECT_TRUE(fs::exists(dir / "data/applications/Tagloom.desktop"));
}

TEST_F(AssociationTest, AFolderThatCannotBeWrittenFailsAndKeepsWhatWasWritten) {
  // A file where the config folder should be: the list cannot be written.
  std::ofstream(dir / "config") << "not a folder";
  try {
    registerWebPages("/usr/bin/tagloom", "PNG", folders);
    ADD_FAILURE() << "no error";
  } catch (const tagloom::Error& e) {
    EXPECT_EQ(std::string(e.what()),
              "Failed to set data for '" + (dir / "config/mimeapps.list").string() + "'");
  }
  // The entry is written before the list, and a later failure does not take it back.
  EXPECT_TRUE(fs::exists(dir / "data/applications/Tagloom.desktop")) << "the entry stays";
}

TEST_F(AssociationTest, APathThatIsNotUtf8IsRefusedBeforeAnythingIsWritten) {
  EXPECT_THROW(registerWebPages("/tmp/\xff\xfe/tagloom", "PNG", folders), tagloom::Error);
  EXPECT_FALSE(fs::exists(dir / "data"));
  EXPECT_FALSE(fs::exists(dir / "config"));
}

TEST_F(AssociationTest, TheValidatorAcceptsTheEntry) {
  if (std::system("command -v desktop-file-validate >/dev/null") != 0)
    GTEST_SKIP() << "desktop-file-validate is not installed (scripts/setup installs it)";
  // Both rounds write the same Tagloom.desktop, so each one has to be validated before the next
  // path replaces it.
  for (const char* path : {kNastyPath, "/tmp/Программы/tagloom"}) {
    registerWebPages(path, "PNG", folders);
    std::string command =
        "desktop-file-validate '" + (dir / "data/applications/Tagloom.desktop").string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    int status = ::pclose(pipe);
    EXPECT_EQ(status, 0) << output;
    // The command merges the error stream into the pipe, so a mere warning with exit status 0
    // fails the test as well.
    EXPECT_EQ(output, "") << output;
  }
}

TEST(Association, UserFoldersFollowTheBaseDirectoryRules) {
  std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // The values are copied because setenv may invalidate what getenv returned. Afterwards the
  // pointers only tell whether a variable was set at all.
  std::string savedData = data ? data : "", savedConfig = config ? config : "";

  ::setenv("XDG_DATA_HOME", "/x/data", 1);
  ::setenv("XDG_CONFIG_HOME", "/x/config", 1);
  AssociationFolders f = userFolders();
  EXPECT_EQ(f.applications, "/x/data/applications");
  EXPECT_EQ(f.config, "/x/config");
  EXPECT_EQ(f.icons, "/x/data/icons/hicolor/48x48/apps");

  ::setenv("XDG_DATA_HOME", "relative", 1);
  ::unsetenv("XDG_CONFIG_HOME");
  // A relative path counts like an unset variable: both fall back to the folders under HOME.
  f = userFolders();
  EXPECT_EQ(f.applications, home + "/.local/share/applications");
  EXPECT_EQ(f.config, home + "/.config");

  // The environment belongs to the whole process, so tests that run later would otherwise see
  // these values.
  if (data)
    ::setenv("XDG_DATA_HOME", savedData.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  if (config)
    ::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");
}
