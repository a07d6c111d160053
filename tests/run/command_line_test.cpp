// The game's command line and the timedemo exec script, against the exact texts.
#include "run/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace run {
namespace {

using Args = std::vector<std::string>;

// kG becomes the game folder and kP the install folder in Settings, so every expected executable
// path starts with kG followed by \System, and every exec script path lies under kP followed by
// \Data.
constexpr const char* kG = R"(C:\Games\UT)";
constexpr const char* kP = R"(C:\Olvex)";

// Rebuilds one line from the split by putting a single blank before each argument, with no
// quoting: program "a.exe" with arguments {"-x", "-y"} gives "a.exe -x -y".
std::string Join(const GameCommand& command) {
  std::string text = command.program;
  for (const std::string& argument : command.arguments) text += " " + argument;
  return text;
}

// What every command must hold whatever it is: the text and the split are the same line.
void ExpectConsistent(const GameCommand& command) {
  // Equality with Join means the text holds exactly one blank between pieces, so a piece that is
  // left out, such as the detail files at level 2, never leaves a doubled blank behind.
  EXPECT_EQ(Join(command), command.text);
  EXPECT_FALSE(command.program.empty());
  // An empty argument would still join as an extra blank, so this requires that every optional
  // piece is dropped from the vector, not kept as an empty string.
  for (const std::string& argument : command.arguments) EXPECT_FALSE(argument.empty());
}

// Only build, bots and timedemo vary. Level 2 adds no ini pieces and fullscreen adds no -windowed,
// so the line ends with "-1024x768". The map is a demo file with an extension in timedemo mode and
// a level file otherwise.
GameSettings Settings(std::string build, std::string bots, bool timedemo) {
  GameSettings s;
  s.gameFolder = kG;
  s.installFolder = kP;
  s.build = std::move(build);
  s.map = timedemo ? "Match.demo4" : "DM-Rankin.ut2";
  s.bots = std::move(bots);
  s.timedemo = timedemo;
  s.detailLevel = 2;
  s.fullscreen = true;
  s.resolution = "1024x768";
  return s;
}

// --- Base part: every row of the decision table ---

struct BaseCase {
  const char* name;
  const char* build;
  const char* bots;
  bool timedemo;
  // Expected mode: timedemo takes precedence over the bots value, and bots "0" alone gives a
  // flyby.
  RunMode mode;
  const char* text;
};

// Nine rows cover three build families against three modes. The executable name changes at "3000"
// and the spectator flags change from "True" to "1" at "3186". In timedemo mode, -seconds=77
// appears only below "3000", where it follows the exec piece. The "V3 timedemo" row uses bots "0"
// and still expects kTimedemo.
TEST(CommandLineTest, BasePartDecisionTable) {
  const BaseCase cases[] = {
      {"V1 botmatch", "2225", "12", false, RunMode::kBotmatch,
       R"(C:\Games\UT\System\UT2003.exe DM-Rankin.ut2?spectatoronly=True?attractcam=True?quickstart=True?numbots=12 -benchmark -seconds=77 -nosound exec="C:\Olvex\Data\OlvexBot.txt" -1024x768)"},
      {"V1 flyby", "2225", "0", false, RunMode::kFlyby,
       R"(C:\Games\UT\System\UT2003.exe DM-Rankin.ut2?game=engine.gameinfo -benchmark -seconds=77 -nosound exec="C:\Olvex\Data\OlvexFly.txt" -1024x768)"},
      {"V1 timedemo", "2225", "12", true, RunMode::kTimedemo,
       R"(C:\Games\UT\System\UT2003.exe -exitafterdemo -benchmark -nosound exec="C:\Olvex\Data\OlvexTime.txt" -seconds=77 -1024x768)"},
      {"V2 botmatch", "3120", "12", false, RunMode::kBotmatch,
       R"(C:\Games\UT\System\UT2004.exe DM-Rankin.ut2?spectatoronly=True?attractcam=True?quickstart=True?numbots=12 -benchmark -seconds=77 -nosound exec="C:\Olvex\Data\OlvexBot.txt" -1024x768)"},
      {"V2 flyby", "3120", "0", false, RunMode::kFlyby,
       R"(C:\Games\UT\System\UT2004.exe DM-Rankin.ut2?game=engine.gameinfo -benchmark -seconds=77 -nosound exec="C:\Olvex\Data\OlvexFly.txt" -1024x768)"},
      {"V2 timedemo", "3120", "12", true, RunMode::kTimedemo,
       R"(C:\Games\UT\System\UT2004.exe -exitafterdemo -benchmark -nosound exec="C:\Olvex\Data\OlvexTime.txt" -1024x768)"},
      {"V3 botmatch", "3186", "12", false, RunMode::kBotmatch,
       R"(C:\Games\UT\System\UT2004.exe DM-Rankin.ut2?spectatoronly=1?attractcam=1?quickstart=1?numbots=12 -benchmark -seconds=77 -nosound exec="C:\Olvex\Data\OlvexBot.txt" -1024x768)"},
      {"V3 flyby", "3186", "0", false, RunMode::kFlyby,
       R"(C:\Games\UT\System\UT2004.exe DM-Rankin.ut2?game=engine.gameinfo -benchmark -seconds=77 -nosound exec="C:\Olvex\Data\OlvexFly.txt" -1024x768)"},
      {"V3 timedemo", "3186", "0", true, RunMode::kTimedemo,
       R"(C:\Games\UT\System\UT2004.exe -exitafterdemo -benchmark -nosound exec="C:\Olvex\Data\OlvexTime.txt" -1024x768)"},
  };
  for (const BaseCase& test : cases) {
    SCOPED_TRACE(test.name);
    // The separator is passed explicitly so the backslash texts hold on every platform.
    GameCommand command = BuildGameCommand(Settings(test.build, test.bots, test.timedemo), '\\');
    EXPECT_EQ(command.text, test.text);
    EXPECT_EQ(command.mode, test.mode);
    // In timedemo mode the demo extension is stripped ("Match.demo4" gives "Match"); other modes
    // keep the map exactly as set.
    EXPECT_EQ(command.map, test.timedemo ? "Match" : "DM-Rankin.ut2");
    // Level 2 is not one of the checked levels, so no level is reported for the integrity check.
    EXPECT_EQ(command.checkedLevel, -1);
    ExpectConsistent(command);
  }
}

TEST(CommandLineTest, PiecesOfTheArgumentVector) {
  GameCommand botmatch = BuildGameCommand(Settings("3186", "12", false), '\\');
  EXPECT_EQ(botmatch.program, R"(C:\Games\UT\System\UT2004.exe)");
  // The quotes around the exec path belong to the argument itself and are not separators.
  EXPECT_EQ(
      botmatch.arguments,
      (Args{"DM-Rankin.ut2?spectatoronly=1?attractcam=1?quickstart=1?numbots=12", "-benchmark",
            "-seconds=77", "-nosound", R"(exec="C:\Olvex\Data\OlvexBot.txt")", "-1024x768"}));
  // Build 2225 at level 0 takes its ini pair from the game folder's Benchmark\Stuff. In timedemo
  // mode -seconds=77 comes before the ini pieces, and -windowed comes before the resolution.
  GameSettings settings = Settings("2225", "12", true);
  settings.detailLevel = 0;
  settings.fullscreen = false;
  GameCommand timedemo = BuildGameCommand(settings, '\\');
  EXPECT_EQ(timedemo.program, R"(C:\Games\UT\System\UT2003.exe)");
  EXPECT_EQ(timedemo.arguments, (Args{"-exitafterdemo", "-benchmark", "-nosound",
                                      R"(exec="C:\Olvex\Data\OlvexTime.txt")", "-seconds=77",
                                      R"(ini="C:\Games\UT\Benchmark\Stuff\MinDetail.ini")",
                                      R"(userini="C:\Games\UT\Benchmark\Stuff\MinDetailUser.ini")",
                                      "-windowed", "-1024x768"}));
}

// --- Detail part: every row of its decision table ---

struct DetailCase {
  const char* name;
  const char* build;
  int level;
  const char* customIni;
  const char* userIni;
  const char* detail;  // what comes between the exec= value and the resolution
  // checkedLevel and the two checked paths are set only for levels 0 and 1; otherwise they hold -1
  // and empty strings.
  int checkedLevel;
  const char* checkedIni;
  const char* checkedUserIni;
};

// Levels 0 and 1 pick a preset pair by build family: below "3000" from the game's Benchmark\Stuff,
// otherwise from the install folder's Data. That pair is reported as checked. Levels 2 and -1, and
// any value above 3, add nothing. Level 3 adds only the non-empty custom paths, quoted as given,
// and never reports them as checked.
TEST(CommandLineTest, DetailPartDecisionTable) {
  const DetailCase cases[] = {
      {"performance V1", "2225", 0, "", "",
       R"( ini="C:\Games\UT\Benchmark\Stuff\MinDetail.ini" userini="C:\Games\UT\Benchmark\Stuff\MinDetailUser.ini")",
       0, R"(C:\Games\UT\Benchmark\Stuff\MinDetail.ini)",
       R"(C:\Games\UT\Benchmark\Stuff\MinDetailUser.ini)"},
      {"performance other", "3369", 0, "", "",
       R"( ini="C:\Olvex\Data\OlvexPerformance.ini" userini="C:\Olvex\Data\OlvexPerformanceUser.ini")",
       0, R"(C:\Olvex\Data\OlvexPerformance.ini)", R"(C:\Olvex\Data\OlvexPerformanceUser.ini)"},
      {"quality V1", "2225", 1, "", "",
       R"( ini="C:\Games\UT\Benchmark\Stuff\MaxDetail.ini" userini="C:\Games\UT\Benchmark\Stuff\MaxDetailUser.ini")",
       1, R"(C:\Games\UT\Benchmark\Stuff\MaxDetail.ini)",
       R"(C:\Games\UT\Benchmark\Stuff\MaxDetailUser.ini)"},
      {"quality other", "3120", 1, "", "",
       R"( ini="C:\Olvex\Data\OlvexQuality.ini" userini="C:\Olvex\Data\OlvexQualityUser.ini")", 1,
       R"(C:\Olvex\Data\OlvexQuality.ini)", R"(C:\Olvex\Data\OlvexQualityUser.ini)"},
      {"current V1", "2225", 2, R"(D:\c.ini)", R"(D:\u.ini)", "", -1, "", ""},
      {"current other", "3369", 2, R"(D:\c.ini)", R"(D:\u.ini)", "", -1, "", ""},
      {"none V1", "2225", -1, R"(D:\c.ini)", R"(D:\u.ini)", "", -1, "", ""},
      {"none other", "3369", -1, R"(D:\c.ini)", R"(D:\u.ini)", "", -1, "", ""},
      {"custom both", "3369", 3, R"(D:\My Ini\c.ini)", R"(D:\u.ini)",
       R"( ini="D:\My Ini\c.ini" userini="D:\u.ini")", -1, "", ""},
      {"custom only ini", "2225", 3, R"(D:\c.ini)", "", R"( ini="D:\c.ini")", -1, "", ""},
      {"custom only user ini", "3369", 3, "", R"(D:\u.ini)", R"( userini="D:\u.ini")", -1, "", ""},
      {"custom neither", "2225", 3, "", "", "", -1, "", ""},
      {"out of range", "3369", 7, R"(D:\c.ini)", R"(D:\u.ini)", "", -1, "", ""},
  };
  for (const DetailCase& test : cases) {
    SCOPED_TRACE(test.name);
    GameSettings settings = Settings(test.build, "12", false);
    settings.detailLevel = test.level;
    settings.customIni = test.customIni;
    settings.userIni = test.userIni;
    GameCommand command = BuildGameCommand(settings, '\\');
    const std::string build = test.build;
    // std::string comparison is byte by byte, which matches how builds are compared: "3120" is
    // below "3186" and gets "True", while "3369" gets "1".
    const std::string s = build < "3186" ? "True" : "1";
    const std::string base =
        std::string(R"(C:\Games\UT\System\)") + (build < "3000" ? "UT2003.exe" : "UT2004.exe") +
        " DM-Rankin.ut2?spectatoronly=" + s + "?attractcam=" + s + "?quickstart=" + s +
        "?numbots=12" + R"( -benchmark -seconds=77 -nosound exec="C:\Olvex\Data\OlvexBot.txt")";
    // The detail pieces sit between the exec piece and the resolution. An empty detail leaves
    // exactly one blank before "-1024x768".
    EXPECT_EQ(command.text, base + test.detail + " -1024x768");
    EXPECT_EQ(command.checkedLevel, test.checkedLevel);
    EXPECT_EQ(command.checkedIni, test.checkedIni);
    EXPECT_EQ(command.checkedUserIni, test.checkedUserIni);
    ExpectConsistent(command);
  }
}

// detailPaths holds both preset pairs of the family even at levels -1, 2 and 3, where no ini piece
// is added to the line.
TEST(CommandLineTest, DetailPathsAreSetWhateverTheLevel) {
  for (int level : {-1, 0, 1, 2, 3}) {
    SCOPED_TRACE(level);
    GameSettings settings = Settings("2225", "12", false);
    settings.detailLevel = level;
    DetailIniPaths v1 = BuildGameCommand(settings, '\\').detailPaths;
    EXPECT_EQ(v1.performanceIni, R"(C:\Games\UT\Benchmark\Stuff\MinDetail.ini)");
    EXPECT_EQ(v1.qualityIni, R"(C:\Games\UT\Benchmark\Stuff\MaxDetail.ini)");
    EXPECT_EQ(v1.performanceUserIni, R"(C:\Games\UT\Benchmark\Stuff\MinDetailUser.ini)");
    EXPECT_EQ(v1.qualityUserIni, R"(C:\Games\UT\Benchmark\Stuff\MaxDetailUser.ini)");
    // "3000" is the first value that counts as the newer family.
    settings.build = "3000";
    DetailIniPaths other = BuildGameCommand(settings, '\\').detailPaths;
    EXPECT_EQ(other.performanceIni, R"(C:\Olvex\Data\OlvexPerformance.ini)");
    EXPECT_EQ(other.qualityIni, R"(C:\Olvex\Data\OlvexQuality.ini)");
    EXPECT_EQ(other.performanceUserIni, R"(C:\Olvex\Data\OlvexPerformanceUser.ini)");
    EXPECT_EQ(other.qualityUserIni, R"(C:\Olvex\Data\OlvexQualityUser.ini)");
  }
}

// --- The three documented shapes, with the symbols standing for their values ---

TEST(CommandLineTest, ThePartsExampleShapes) {
  // One-letter folders and values keep the expected texts short. The separator is still inserted
  // between G and System, and between P and Data.
  GameSettings s;
  s.gameFolder = "G";
  s.installFolder = "P";
  s.map = "M";
  s.bots = "N";
  s.resolution = "R";
  s.build = "3186";
  s.detailLevel = 0;
  s.fullscreen = true;
  GameCommand botmatch = BuildGameCommand(s, '\\');
  EXPECT_EQ(
      botmatch.text,
      R"(G\System\UT2004.exe M?spectatoronly=1?attractcam=1?quickstart=1?numbots=N -benchmark -seconds=77 -nosound exec="P\Data\OlvexBot.txt" ini="P\Data\OlvexPerformance.ini" userini="P\Data\OlvexPerformanceUser.ini" -R)");
  ExpectConsistent(botmatch);

  // Bots "0" turns the botmatch into a flyby: numbots and the spectator flags vanish, and
  // "?game=engine.gameinfo" follows the map. Windowed mode adds -windowed after the detail pieces.
  s.bots = "0";
  s.fullscreen = false;
  GameCommand flyby = BuildGameCommand(s, '\\');
  EXPECT_EQ(
      flyby.text,
      R"(G\System\UT2004.exe M?game=engine.gameinfo -benchmark -seconds=77 -nosound exec="P\Data\OlvexFly.txt" ini="P\Data\OlvexPerformance.ini" userini="P\Data\OlvexPerformanceUser.ini" -windowed -R)");
  ExpectConsistent(flyby);

  // Build 2225 in timedemo mode at level 2 gives a line with no map and no ini pieces, and with
  // -seconds=77 after the exec piece.
  s.build = "2225";
  s.timedemo = true;
  s.detailLevel = 2;
  s.fullscreen = true;
  GameCommand timedemo = BuildGameCommand(s, '\\');
  EXPECT_EQ(
      timedemo.text,
      R"(G\System\UT2003.exe -exitafterdemo -benchmark -nosound exec="P\Data\OlvexTime.txt" -seconds=77 -R)");
  ExpectConsistent(timedemo);
}

// --- Builds are compared byte by byte ---

struct BuildCase {
  const char* build;
  const char* executable;
  const char* spectator;
  // Whether a timedemo line for this build contains " -seconds=77".
  bool timedemoSeconds;
  const char* defaultMap;
};

// Builds compare as strings: "999" is above "3186" because '9' is above '3'. "30000" is above
// "3000", which is its prefix, but below "3186" because '0' is below '1'. "" is below every build
// and falls in the older family.
TEST(CommandLineTest, BuildsCompareByteWise) {
  const BuildCase cases[] = {
      {"2999", "UT2003.exe", "True", true, "DM-Antalus.ut2"},
      {"3000", "UT2004.exe", "True", false, "DM-Rankin.ut2"},
      {"3185", "UT2004.exe", "True", false, "DM-Rankin.ut2"},
      {"3186", "UT2004.exe", "1", false, "DM-Rankin.ut2"},
      {"999", "UT2004.exe", "1", false, "DM-Rankin.ut2"},  // "9" is above "3"
      {"30000", "UT2004.exe", "True", false, "DM-Rankin.ut2"},
      {"", "UT2003.exe", "True", true, "DM-Antalus.ut2"},
  };
  for (const BuildCase& test : cases) {
    SCOPED_TRACE(test.build);
    // DefaultMap follows the same cut at "3000".
    EXPECT_EQ(DefaultMap(test.build), test.defaultMap);
    GameCommand botmatch = BuildGameCommand(Settings(test.build, "4", false), '\\');
    EXPECT_EQ(botmatch.program, std::string(R"(C:\Games\UT\System\)") + test.executable);
    const std::string s = test.spectator;
    // at(0) throws instead of reading past the end when the vector is empty.
    EXPECT_EQ(botmatch.arguments.at(0), "DM-Rankin.ut2?spectatoronly=" + s + "?attractcam=" + s +
                                            "?quickstart=" + s + "?numbots=4");
    GameCommand timedemo = BuildGameCommand(Settings(test.build, "4", true), '\\');
    EXPECT_EQ(timedemo.program, botmatch.program);
    // A timedemo line carries -seconds=77 only in the family below "3000".
    EXPECT_EQ(timedemo.text.find(" -seconds=77") != std::string::npos, test.timedemoSeconds);
  }
}

// --- Timedemo: the demo name and the exec script ---

TEST(CommandLineTest, DemoExtensionsAreStrippedCaseSensitively) {
  // Each row strips at most one ".demo4" and then at most one ".dem" from the end, with exact
  // case: "x.dem.demo4" loses ".demo4" and then ".dem", giving "x"; "a.demo4.demo4" loses only one
  // ".demo4". A name without a dot, such as "demo4", is kept unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"Match.demo4", "Match"},
      {"Test.dem", "Test"},
      {"Match.DEMO4", "Match.DEMO4"},
      {"Test.DEM", "Test.DEM"},
      {"x.dem.demo4", "x"},
      {"x.demo4.dem", "x.demo4"},
      {".demo4", ""},
      {"demo4", "demo4"},
      {"Match", "Match"},
      {"", ""},
      {"a.demo4.demo4", "a.demo4"},
  };
  for (const auto& [map, stripped] : cases) EXPECT_EQ(StripDemoExtension(map), stripped) << map;
}

struct ScriptCase {
  const char* build;
  const char* map;
  const char* firstLine;
  // True when " -seconds=77" directly follows the exec piece; otherwise the resolution follows it.
  bool seconds;
};

// The script is "demoplay <stripped map>?timedemo" followed by three fixed lines joined by "\n",
// with no final newline. The demo reaches the game only through this script, so the line never
// holds the map name.
TEST(CommandLineTest, TimedemoExecScriptAndFiles) {
  const ScriptCase cases[] = {
      {"3186", "Match.demo4", "demoplay Match?timedemo", false},
      {"3000", "Match.demo4", "demoplay Match?timedemo", false},
      {"2225", "Test.dem", "demoplay Test?timedemo", true},
      {"3369", "Match.DEMO4", "demoplay Match.DEMO4?timedemo", false},
  };
  for (const ScriptCase& test : cases) {
    SCOPED_TRACE(test.map);
    GameSettings settings = Settings(test.build, "8", true);
    settings.map = test.map;
    GameCommand command = BuildGameCommand(settings, '\\');
    EXPECT_EQ(command.execScript, std::string(test.firstLine) + "\nship\nstat fps\nshowhud");
    EXPECT_EQ(command.execScriptPath, R"(C:\Olvex\Data\OlvexTime.txt)");
    // The benchmark log lies under the game folder, not the install folder.
    EXPECT_EQ(command.benchmarkLogPath, R"(C:\Games\UT\Benchmark\benchmark.log)");
    EXPECT_EQ(command.text.find(test.map), std::string::npos);  // no map in the line
    const std::string afterExec = R"(exec="C:\Olvex\Data\OlvexTime.txt")";
    EXPECT_NE(command.text.find(afterExec + (test.seconds ? " -seconds=77" : " -1024x768")),
              std::string::npos);
  }
  // The default Settings map "Match.demo4" gives the bare name "Match" both in the script and in
  // command.map.
  GameCommand match = BuildGameCommand(Settings("3186", "8", true), '\\');
  EXPECT_EQ(match.execScript, "demoplay Match?timedemo\nship\nstat fps\nshowhud");
  EXPECT_EQ(match.map, "Match");
}

// Outside timedemo mode a demo-looking map is passed on unchanged, and no script, script path or
// log path is produced.
TEST(CommandLineTest, OtherModesWriteNoFilesAndKeepTheMap) {
  for (const char* bots : {"0", "12"}) {
    GameSettings settings = Settings("3369", bots, false);
    settings.map = "Match.demo4";  // not a demo outside timedemo mode
    GameCommand command = BuildGameCommand(settings, '\\');
    EXPECT_EQ(command.map, "Match.demo4");
    EXPECT_EQ(command.execScript, "");
    EXPECT_EQ(command.execScriptPath, "");
    EXPECT_EQ(command.benchmarkLogPath, "");
    // rfind with position 0 can only match at the start, so a result of 0 means the first argument
    // begins with the map.
    EXPECT_EQ(command.arguments.at(0).rfind("Match.demo4?", 0), 0u);
  }
}

// Bots is compared as text: only exactly "0" gives a flyby, so "00", "" and " 0" all stay
// botmatches. These calls omit the separator because only the mode is checked.
TEST(CommandLineTest, ModeFollowsTheTimedemoBoxThenTheBots) {
  EXPECT_EQ(BuildGameCommand(Settings("3369", "0", false)).mode, RunMode::kFlyby);
  EXPECT_EQ(BuildGameCommand(Settings("3369", "00", false)).mode, RunMode::kBotmatch);
  EXPECT_EQ(BuildGameCommand(Settings("3369", "", false)).mode, RunMode::kBotmatch);
  EXPECT_EQ(BuildGameCommand(Settings("3369", " 0", false)).mode, RunMode::kBotmatch);
  EXPECT_EQ(BuildGameCommand(Settings("3369", "0", true)).mode, RunMode::kTimedemo);
  // Flyby: the bots value does not appear.
  GameCommand flyby = BuildGameCommand(Settings("3369", "0", false), '\\');
  EXPECT_EQ(flyby.text.find("numbots"), std::string::npos);
  EXPECT_NE(flyby.text.find("?game=engine.gameinfo"), std::string::npos);
  EXPECT_NE(flyby.text.find("OlvexFly.txt"), std::string::npos);
}

// Level 3 with only a user ini adds just the userini piece. The order at the end is detail, then
// -windowed, then the resolution.
TEST(CommandLineTest, WindowedComesBetweenTheDetailAndTheResolution) {
  GameSettings settings = Settings("3369", "12", false);
  settings.detailLevel = 3;
  settings.userIni = "u.ini";
  settings.fullscreen = false;
  settings.resolution = "640x480";
  GameCommand command = BuildGameCommand(settings, '\\');
  const std::string end = R"( userini="u.ini" -windowed -640x480)";
  // This guards the substr below against a text shorter than the expected end.
  ASSERT_GE(command.text.size(), end.size());
  EXPECT_EQ(command.text.substr(command.text.size() - end.size()), end);
  EXPECT_EQ(command.text.find(" ini="), std::string::npos);
}

// --- Blanks and quotes stay inside their piece ---

TEST(CommandLineTest, BlanksAndQuotesStayInTheirPiece) {
  // Values are copied into their piece without escaping, so blanks and quote marks stay inside one
  // argument, while the joined text still matches Join.
  GameSettings s;
  s.gameFolder = R"(C:\Program Files\Unreal "Tournament" 2004)";
  s.installFolder = R"(D:\My "Olvex" Folder)";
  s.build = "3369";
  s.map = R"(DM-My "Big" Map.ut2)";
  // "1 2" is not "0", so this is a botmatch, and the blank stays inside the first argument.
  s.bots = "1 2";
  s.detailLevel = 1;
  s.fullscreen = false;
  s.resolution = "1024x768";
  GameCommand command = BuildGameCommand(s, '\\');
  ExpectConsistent(command);
  EXPECT_EQ(command.program, R"(C:\Program Files\Unreal "Tournament" 2004\System\UT2004.exe)");
  EXPECT_EQ(command.arguments,
            (Args{R"(DM-My "Big" Map.ut2?spectatoronly=1?attractcam=1?quickstart=1?numbots=1 2)",
                  "-benchmark", "-seconds=77", "-nosound",
                  R"(exec="D:\My "Olvex" Folder\Data\OlvexBot.txt")",
                  R"(ini="D:\My "Olvex" Folder\Data\OlvexQuality.ini")",
                  R"(userini="D:\My "Olvex" Folder\Data\OlvexQualityUser.ini")", "-windowed",
                  "-1024x768"}));

  // Timedemo with blanks in both folders, and custom files with blanks.
  s.timedemo = true;
  // The demo name with a blank is stripped and appears in the script. The custom paths, with their
  // blanks and quotes, are wrapped in quotes without any other change.
  s.map = "My Demo.demo4";
  s.detailLevel = 3;
  s.customIni = R"(E:\ini files\a b.ini)";
  s.userIni = R"(E:\ini files\"u".ini)";
  GameCommand timedemo = BuildGameCommand(s, '\\');
  ExpectConsistent(timedemo);
  EXPECT_EQ(timedemo.program, command.program);
  EXPECT_EQ(
      timedemo.arguments,
      (Args{"-exitafterdemo", "-benchmark", "-nosound",
            R"(exec="D:\My "Olvex" Folder\Data\OlvexTime.txt")", R"(ini="E:\ini files\a b.ini")",
            R"(userini="E:\ini files\"u".ini")", "-windowed", "-1024x768"}));
  EXPECT_EQ(timedemo.execScript, "demoplay My Demo?timedemo\nship\nstat fps\nshowhud");
  EXPECT_EQ(timedemo.execScriptPath, R"(D:\My "Olvex" Folder\Data\OlvexTime.txt)");
}

TEST(CommandLineTest, EmptyValuesKeepEveryPiece) {
  // With every value empty, the map argument starts with "?", the paths start with the separator,
  // and the empty resolution still gives a lone "-". Level 3 with no custom paths adds nothing.
  GameSettings s;  // everything empty: build "" is below "3000"
  s.detailLevel = 3;
  GameCommand command = BuildGameCommand(s, '\\');
  ExpectConsistent(command);
  EXPECT_EQ(
      command.text,
      R"(\System\UT2003.exe ?spectatoronly=True?attractcam=True?quickstart=True?numbots= -benchmark -seconds=77 -nosound exec="\Data\OlvexBot.txt" -)");
}

// --- The platform's separator ---

TEST(CommandLineTest, PathsUseTheSeparatorGiven) {
  // With '/', every built path uses it, including the checked ini path.
  GameSettings s = Settings("3369", "12", false);
  s.gameFolder = "/home/me/ut2004";
  s.installFolder = "/opt/olvex";
  s.detailLevel = 0;
  GameCommand command = BuildGameCommand(s, '/');
  EXPECT_EQ(command.text,
            "/home/me/ut2004/System/UT2004.exe "
            "DM-Rankin.ut2?spectatoronly=1?attractcam=1?quickstart=1?numbots=12 -benchmark "
            "-seconds=77 -nosound exec=\"/opt/olvex/Data/OlvexBot.txt\" "
            "ini=\"/opt/olvex/Data/OlvexPerformance.ini\" "
            "userini=\"/opt/olvex/Data/OlvexPerformanceUser.ini\" -1024x768");
  EXPECT_EQ(command.checkedIni, "/opt/olvex/Data/OlvexPerformance.ini");
  // The default is the platform's own.
  GameCommand native = BuildGameCommand(s);
  // With no separator given, the program path is compared against platform::FormatPath's rendering
  // of the same pattern, not a fixed text.
  EXPECT_EQ(native.program, platform::FormatPath("%s\\System\\UT2004.exe", {s.gameFolder}));
  s.timedemo = true;
  GameCommand timedemo = BuildGameCommand(s, '/');
  // Timedemo's log path and script path also follow the separator given.
  EXPECT_EQ(timedemo.benchmarkLogPath, "/home/me/ut2004/Benchmark/benchmark.log");
  EXPECT_EQ(timedemo.execScriptPath, "/opt/olvex/Data/OlvexTime.txt");
}

}  // namespace
}  // namespace run
