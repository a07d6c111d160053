#include "platform/paths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::FormatPath;

TEST(FormatPathTest, FillsFormatsWithEitherSeparator) {
  EXPECT_EQ(FormatPath("%s\\Maps\\*.ut2", {"/g"}, '/'), "/g/Maps/*.ut2");
  EXPECT_EQ(FormatPath("%s\\Maps\\*.ut2", {"G"}, '\\'), "G\\Maps\\*.ut2");
  EXPECT_EQ(
      FormatPath("%s\\System\\%s %s?game=engine.gameinfo", {"/g", "UT2004.exe", "DM-Gael"}, '/'),
      "/g/System/UT2004.exe DM-Gael?game=engine.gameinfo");
#ifdef _WIN32
  EXPECT_EQ(FormatPath("%s\\Data\\OlvexFly.txt", {"C:\\Olvex"}), "C:\\Olvex\\Data\\OlvexFly.txt");
#else
  EXPECT_EQ(FormatPath("%s\\Data\\OlvexFly.txt", {"/opt/olvex"}), "/opt/olvex/Data/OlvexFly.txt");
#endif
}

TEST(FormatPathTest, ArgumentsStandAsTheyAre) {
  // Backslashes and percent signs of an argument are its own, not the format's.
  EXPECT_EQ(FormatPath("%s\\x", {"C:\\G"}, '/'), "C:\\G/x");
  EXPECT_EQ(FormatPath("%s\\%s", {"%s", "100%"}, '/'), "%s/100%");
  EXPECT_EQ(FormatPath("%s", {""}, '/'), "");
}

TEST(FormatPathTest, PercentSignsAndMissingArguments) {
  struct Case {
    const char* format;
    std::initializer_list<std::string_view> args;
    const char* expected;
  };
  const Case cases[] = {
      {"%s\\%s\\*.%s", {"G", "Demos"}, "G/Demos/*."},  // a %s with nothing left adds nothing
      {"%s%s", {}, ""},
      {"%s", {"a", "b"}, "a"},  // arguments beyond the format are not used
      {"100%%\\x", {}, "100%/x"},
      {"100%", {}, "100%"},      // a lone trailing % stays
      {"%d\\%", {"a"}, "%d/%"},  // other conversions are not ours to fill
      {"%%s", {"a"}, "%s"},
      {"\\\\server", {}, "//server"},
      {"", {"a"}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatPath(c.format, c.args, '/'), c.expected) << c.format;
  }
}

TEST(AbsolutePathTest, RelativeNamesJoinTheBaseAndOthersStay) {
  struct Case {
    const char* path;
    const char* base;
    char separator;
    const char* expected;
  };
  const Case cases[] = {
      {"results.olvex", "/home/me", '/', "/home/me/results.olvex"},
      {"../x/file.olvex", "/home/me/other", '/', "/home/me/other/../x/file.olvex"},
      {"results.olvex", "/", '/', "/results.olvex"},  // no doubled separator
      {"/abs/r.olvex", "/home/me", '/', "/abs/r.olvex"},
      {"r.olvex", "", '/', "r.olvex"},  // no working directory known
      {"", "/home/me", '/', ""},
      // Windows' forms.
      {"results.olvex", "C:\\Users\\me", '\\', "C:\\Users\\me\\results.olvex"},
      {"..\\x\\r.olvex", "C:\\Users\\me\\", '\\', "C:\\Users\\me\\..\\x\\r.olvex"},
      {"sub/r.olvex", "C:/Users", '\\', "C:/Users\\sub/r.olvex"},
      {"D:\\r.olvex", "C:\\Users", '\\', "D:\\r.olvex"},
      {"d:/r.olvex", "C:\\Users", '\\', "d:/r.olvex"},
      {"\\\\server\\share\\r.olvex", "C:\\Users", '\\', "\\\\server\\share\\r.olvex"},
      {"\\r.olvex", "C:\\Users", '\\', "C:\\r.olvex"},  // the drive of the base
      {"\\r.olvex", "\\\\server\\share\\dir", '\\', "\\\\server\\share\\r.olvex"},
      {"c:r.olvex", "C:\\Users", '\\', "C:\\Users\\r.olvex"},  // same drive, any case
      {"D:r.olvex", "C:\\Users", '\\', "D:r.olvex"},           // D:'s own directory is not known
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::AbsolutePath(c.path, c.base, c.separator), c.expected)
        << c.path << " in " << c.base;
  }
}

}  // namespace
