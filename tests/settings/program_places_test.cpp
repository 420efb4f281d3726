/*
 * Checks which folders hold the settings and the temporary files. The table test hands made-up
 * facts straight to decidePlaces, so it depends on neither the disk nor the environment. The
 * second test has lookAround collect the same kind of facts from a real temporary folder and from
 * the XDG variables, which it sets beforehand.
 */
#include "settings/program_places.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace tagloom::settings;
namespace fs = std::filesystem;

TEST(ProgramPlacesTest, TheFolderBesideTheExecutableOrTheUsersBaseFolders) {
  struct Case {
    const char* name;
    bool writable, settingsThere;
    const char *configHome, *cacheHome;
    Places expected;
  };
  const Case cases[] = {
      {"a writable folder keeps both beside the executable",
       true,
       false,
       "/x/cfg",
       "/x/cache",
       {"/opt/tl", "/opt/tl/Temp"}},
      {"also with its Settings.ini", true, true, "", "", {"/opt/tl", "/opt/tl/Temp"}},
      {"read-only: the XDG folders",
       false,
       false,
       "/x/cfg",
       "/x/cache",
       {"/x/cfg/tagloom", "/x/cache/tagloom/Temp"}},
      {"read-only, variables unset: under HOME",
       false,
       false,
       "",
       "",
       {"/home/u/.config/tagloom", "/home/u/.cache/tagloom/Temp"}},
      {"relative variables are ignored",
       false,
       false,
       "cfg",
       "./cache",
       {"/home/u/.config/tagloom", "/home/u/.cache/tagloom/Temp"}},
      {"a Settings.ini there keeps the settings beside a read-only executable",
       false,
       true,
       "/x/cfg",
       "/x/cache",
       {"/opt/tl", "/x/cache/tagloom/Temp"}},
  };
  for (const Case& c : cases) {
    // The two flags act separately: with writable false and settingsThere true the settings stay
    // in /opt/tl, while the temporary folder still moves to /x/cache/tagloom/Temp.
    PlaceFacts f{"/opt/tl", c.writable, c.settingsThere, "/home/u", c.configHome, c.cacheHome};
    EXPECT_EQ(decidePlaces(f), c.expected) << c.name;
  }
}

TEST(ProgramPlacesTest, LookAroundSeesTheFolderAndItsSettingsFile) {
  std::string tmpl = (fs::temp_directory_path() / "tagloom-places-XXXXXX").string();
  const fs::path dir = ::mkdtemp(tmpl.data());
  ::setenv("XDG_CONFIG_HOME", "/x/cfg", 1);
  ::unsetenv("XDG_CACHE_HOME");

  PlaceFacts f = lookAround(dir.string());
  EXPECT_TRUE(f.executableFolderWritable);
  EXPECT_FALSE(f.settingsBesideExecutable);
  EXPECT_EQ(f.xdgConfigHome, "/x/cfg");
  // An unset variable arrives as an empty string, the form the table uses for its unset rows.
  EXPECT_EQ(f.xdgCacheHome, "");

  std::ofstream(dir / "Settings.ini") << "[Settings]\n";
  EXPECT_TRUE(lookAround(dir.string()).settingsBesideExecutable);
  EXPECT_FALSE(lookAround((dir / "missing").string()).executableFolderWritable);
  ::unsetenv("XDG_CONFIG_HOME");
  fs::remove_all(dir);
}
