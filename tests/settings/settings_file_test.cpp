/*
 * Drives the loading and saving of Settings.ini in a real temporary folder: the settings, the
 * recent files and the preview split. Tests plant chosen bytes or let a save create the file, then
 * compare loaded values and the raw bytes on disk. The three parts share one file with separate
 * sections, so several tests save one part and check that another survived. The operations on the
 * recent list itself are checked in memory alone.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/errors.h"
#include "settings/ini_file.h"
#include "settings/preview_split.h"
#include "settings/recent_files.h"

using namespace tagloom::settings;
namespace fs = std::filesystem;

namespace {

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "tagloom-settings-XXXXXX").string();
    // GoogleTest builds a new fixture for each test, so no Settings.ini is left over from another
    // one. mkdtemp replaces the X's in the buffer it is given, hence the writable string.
    dir = ::mkdtemp(tmpl.data());
  }
  void TearDown() override {
    // One test takes the write permission from the folder, and without it remove_all could not
    // delete the entries inside.
    fs::permissions(dir, fs::perms::owner_all);
    fs::remove_all(dir);
  }
  // Returns the raw bytes, so that line ends and spelling can be compared; a missing file reads as
  // an empty string.
  std::string ini() const {
    std::ifstream in(dir / "Settings.ini", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void writeIni(const std::string& bytes) {
    std::ofstream(dir / "Settings.ini", std::ios::binary) << bytes;
  }
  fs::path dir;
};

// The exact bytes of a first save, which fix the order of sections and keys as well as the
// defaults. It also serves as input, for a file that has neither a [Recent] nor a [Preview]
// section. A changed default or an added setting has to be entered here too.
const char* kFreshFile =
    "[Position]\n"
    "Left=262\n"
    "Width=756\n"
    "Top=234\n"
    "Height=555\n"
    "\n"
    "[Settings]\n"
    "Word_Wrap=0\n"
    "Read_Only=0\n"
    "ToolBar=1\n"
    "CompBar=1\n"
    "StatusBar=1\n"
    "Syntax=0\n"
    "URLDetect=1\n"
    "URLClick=1\n"
    "Font=Courier New\n"
    "Color1=16711680\n"
    "Color2=255\n"
    "Color3=32768\n"
    "Line_Numbers=1\n"
    "Current_Line=1\n"
    "Close_Tags=0\n"
    "Complete_Tags=0\n"
    "Validate_While_Typing=0\n"
    "Typing_Hints=1\n"
    "Side_Preview=0\n";

}  // namespace

TEST_F(SettingsFileTest, NoFileGivesDefaultsWrittenInOrder) {
  Settings s = loadSettings(dir.string());
  EXPECT_EQ(s, defaultSettings());
  EXPECT_EQ(s.left, 262);
  EXPECT_EQ(s.font, "Courier New");
  EXPECT_FALSE(s.syntax);
  EXPECT_TRUE(s.urlDetect);
  EXPECT_EQ(s.color3, 32768);
  saveSettings(dir.string(), s);
  EXPECT_EQ(ini(), kFreshFile);
}

TEST_F(SettingsFileTest, TheFirstSaveMakesTheUsersSettingsFolder) {
  // Neither level of this path exists yet, so the save has to create both.
  const fs::path folder = dir / "config" / "tagloom";
  saveSettings(folder.string(), defaultSettings());
  std::ifstream in(folder / "Settings.ini", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), kFreshFile);
}

TEST_F(SettingsFileTest, AHandEditedFileIsReadAndKeptOnWriting) {
  writeIni(
      "# written by hand\n"
      "[settings]\n"
      " syntax = 2 \n"
      "URLDETECT=0\n"
      "Word_Wrap=yes\n"
      "Font=\"DejaVu Sans\"\n"
      "Color1=0xFF\n"
      "Color2=$8000\n"
      "Color3=536870912\n"
      "Color3=1\n"
      "Extra=keep\n"
      "[position]\n"
      "LEFT=-20\n");
  Settings s = loadSettings(dir.string());
  // Any blanks around key and value are dropped, names match in any case, and the 2 counts as
  // true. The save below writes it back as 1.
  EXPECT_TRUE(s.syntax);
  EXPECT_FALSE(s.urlDetect);
  EXPECT_FALSE(s.wordWrap) << "not an integer: the default";
  EXPECT_EQ(s.font, "DejaVu Sans");
  EXPECT_EQ(s.color1, 255);
  EXPECT_EQ(s.color2, 32768);
  EXPECT_EQ(s.color3, 536870912) << "the first of duplicates";
  EXPECT_EQ(highlightColours(s), (tagloom::highlight::Colours{255, 32768, 536870912}))
      << "by role: plain text, markup, quoted values";
  EXPECT_EQ(s.left, -20);
  EXPECT_EQ(s.width, 756);

  s.left = 10;
  s.font = "Arial";
  saveSettings(dir.string(), s);
  // Saving edits the file in place: known keys keep their position and spelling, while the
  // comment, Extra and the second Color3 stay untouched. Keys the file lacked go to the end of
  // their own section, so Read_Only and the rest land before [position].
  EXPECT_EQ(ini(),
            "# written by hand\n"
            "[settings]\n"
            "syntax=1\n"
            "URLDETECT=0\n"
            "Word_Wrap=0\n"
            "Font=Arial\n"
            "Color1=255\n"
            "Color2=32768\n"
            "Color3=536870912\n"
            "Color3=1\n"
            "Extra=keep\n"
            "Read_Only=0\n"
            "ToolBar=1\n"
            "CompBar=1\n"
            "StatusBar=1\n"
            "URLClick=1\n"
            "Line_Numbers=1\n"
            "Current_Line=1\n"
            "Close_Tags=0\n"
            "Complete_Tags=0\n"
            "Validate_While_Typing=0\n"
            "Typing_Hints=1\n"
            "Side_Preview=0\n"
            "[position]\n"
            "LEFT=10\n"
            "Width=756\n"
            "Top=234\n"
            "Height=555\n");
  EXPECT_EQ(loadSettings(dir.string()), s);
}

TEST_F(SettingsFileTest, AFolderThatCannotBeWrittenNamesTheFullPathAndKeepsTheOldFile) {
  if (::geteuid() == 0) {
    // root writes anywhere; a path through a file makes the folder unwritable instead.
    std::ofstream(dir / "plain-file") << "x";
    try {
      saveSettings((dir / "plain-file").string(), defaultSettings());
      ADD_FAILURE() << "no error";
    } catch (const tagloom::Error& e) {
      EXPECT_EQ(std::string(e.what()),
                "Unable to write to " + (dir / "plain-file" / "Settings.ini").string());
    }
    return;
  }
  writeIni("[Settings]\nFont=Old\n");
  // Reading stays allowed so that ini() can still look at the file afterwards. Settings.ini itself
  // remains writable, yet the save is expected to fail because the folder is not.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  try {
    saveSettings(dir.string(), defaultSettings());
    ADD_FAILURE() << "no error";
  } catch (const tagloom::Error& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + (dir / "Settings.ini").string());
  }
  EXPECT_EQ(ini(), "[Settings]\nFont=Old\n");
}

TEST_F(SettingsFileTest, LineEndsOfAnyKindAreReadAndSurviveEveryExit) {
  // Saved by a program that ends lines with a lone CR, then touched by an editor that
  // left CR CR LF on one line: every key is read, and exits write back the same ends.
  writeIni("[Position]\rLeft=5\r\r\nWidth=600\r[Settings]\rFont=Arial\r");
  Settings s = loadSettings(dir.string());
  EXPECT_EQ(s.left, 5);
  EXPECT_EQ(s.width, 600);
  EXPECT_EQ(s.font, "Arial");
  // Two rounds show that repeated saving does not pile up further line ends.
  for (int exit = 0; exit < 2; ++exit) saveSettings(dir.string(), loadSettings(dir.string()));
  std::string written = ini();
  EXPECT_TRUE(written.starts_with("[Position]\rLeft=5\r\r\nWidth=600\rTop=234\r")) << written;
  // The search starts just past the LF of the CR CR LF line. Finding no other LF proves that the
  // keys added by the save end in a lone CR, like the rest of the file.
  EXPECT_EQ(written.find('\n', written.find("\r\n") + 2), std::string::npos) << written;
  EXPECT_EQ(loadSettings(dir.string()), s);
}

TEST(RecentFiles, NewestFirstWithoutRepeatsAndNoMoreThanTen) {
  RecentFiles list;
  for (int i = 1; i <= 12; ++i) list = withRecentFile(list, "/p/" + std::to_string(i) + ".html");
  ASSERT_EQ(list.size(), kMaxRecentFiles);
  EXPECT_EQ(list.front(), "/p/12.html");
  // Twelve additions to a list limited to ten drop the two oldest, so 12 down to 3 remain.
  EXPECT_EQ(list.back(), "/p/3.html");
  list = withRecentFile(list, "/p/5.html");
  EXPECT_EQ(list.size(), kMaxRecentFiles) << "a page opened again moves to the front";
  EXPECT_EQ(list[0], "/p/5.html");
  // The list now reads 5, 12, 11, 10 and so on: the old place of 5 closed up and nothing fell off
  // the end.
  EXPECT_EQ(list[1], "/p/12.html");
  EXPECT_EQ(std::count(list.begin(), list.end(), "/p/5.html"), 1);
  list = withoutRecentFile(list, "/p/12.html");
  EXPECT_EQ(list.size(), kMaxRecentFiles - 1);
  EXPECT_EQ(list[1], "/p/11.html");
}

TEST_F(SettingsFileTest, RecentFilesHaveASectionOfTheirOwn) {
  // A file of a version without the list: no entries, and its keys stay as they were.
  writeIni(kFreshFile);
  EXPECT_TRUE(loadRecentFiles(dir.string()).empty());
  saveRecentFiles(dir.string(), {"/a b/ß.html", "/x.htm"});
  EXPECT_EQ(loadRecentFiles(dir.string()), (RecentFiles{"/a b/ß.html", "/x.htm"}));
  EXPECT_TRUE(ini().starts_with(kFreshFile)) << ini();
  EXPECT_EQ(loadSettings(dir.string()), defaultSettings());

  // The settings written at the end keep the list, and a shorter list empties the rest.
  saveSettings(dir.string(), defaultSettings());
  saveRecentFiles(dir.string(), {"/y.html"});
  EXPECT_EQ(loadRecentFiles(dir.string()), RecentFiles{"/y.html"});
  // The slot no longer needed keeps its key with an empty value, and loading skips it.
  EXPECT_NE(ini().find("[Recent]\nFile1=/y.html\nFile2=\n"), std::string::npos) << ini();
}

TEST_F(SettingsFileTest, ABrokenRecentSectionGivesWhatIsUsable) {
  writeIni(
      "[Recent]\n"
      "File1=/one.html\n"
      "File2\n"
      "File3=\n"
      "File4=/one.html\n"
      "FILE5=\" /quoted.html\"\n"
      "File11=/eleventh.html\n"
      "junk ] [ = =\n"
      "[Recent]\n"
      "File6=/second section.html\n");
  // File2 has no equals sign, File3 is empty, File4 repeats File1, File11 lies past the limit of
  // ten, and the second [Recent] section is not read. The quotes around FILE5 preserve its leading
  // blank.
  EXPECT_EQ(loadRecentFiles(dir.string()), (RecentFiles{"/one.html", " /quoted.html"}));
  // The length is given because the text contains a zero byte, at which a plain C string would end
  // after 10 of the 17 bytes.
  writeIni(std::string("\xff\xfe[Recent]\x00\nFile1", 17));
  EXPECT_TRUE(loadRecentFiles(dir.string()).empty());
}

TEST_F(SettingsFileTest, ThePreviewSplitHasASectionOfItsOwnAndStaysWithinBounds) {
  EXPECT_EQ(loadPreviewSplit(dir.string()), kDefaultPreviewSplit) << "no file";
  writeIni(kFreshFile);
  EXPECT_EQ(loadPreviewSplit(dir.string()), kDefaultPreviewSplit) << "a file without the key";
  savePreviewSplit(dir.string(), 620);
  EXPECT_EQ(loadPreviewSplit(dir.string()), 620);
  // The new section is added behind the existing text, whose bytes do not change.
  EXPECT_TRUE(ini().starts_with(kFreshFile)) << ini();
  EXPECT_NE(ini().find("[Preview]\nSplit=620\n"), std::string::npos) << ini();
  saveSettings(dir.string(), defaultSettings());
  EXPECT_EQ(loadPreviewSplit(dir.string()), 620) << "the settings written at the end keep it";

  struct Case {
    const char* stored;
    std::int32_t read;
  } cases[] = {
      {"700", 700},
      {"0x64", 100},
      {"0", kMinPreviewSplit},
      {"-5", kMinPreviewSplit},
      {"99999", kMaxPreviewSplit},
      {"half", kDefaultPreviewSplit},
      {"", kDefaultPreviewSplit},
  };
  // A number out of range moves to the nearer bound, as -5 does to the minimum, whereas text that
  // is no number gives the default. Hexadecimal is accepted: 0x64 is 100.
  for (const auto& c : cases) {
    writeIni(std::string("[Preview]\nSplit=") + c.stored + "\n");
    EXPECT_EQ(loadPreviewSplit(dir.string()), c.read) << '"' << c.stored << '"';
  }
  savePreviewSplit(dir.string(), 2000);
  EXPECT_EQ(loadPreviewSplit(dir.string()), kMaxPreviewSplit) << "never stored out of bounds";
}
