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

}  // namespace
