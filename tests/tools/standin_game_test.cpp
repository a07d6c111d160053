// The stand-in game's logs and records: the game's layouts, one generation each, what it
// does with faults, folders and a missing Benchmark folder.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tools/standin_fixture.h"

namespace olvex::testing {
namespace {

namespace fs = std::filesystem;

// Each case runs against a freshly removed log, so exactly one block is expected; a command line
// without a map URL records the map as Entry.
TEST_F(StandInGameTest, BotmatchAndFlybyAppendOneBlockPerRunInTheGameLayout) {
  const struct {
    const char* name;
    Args args;
    const char* map;
  } cases[] = {
      {"botmatch", Botmatch("DM-Rankin.ut2"), "DM-Rankin.ut2"},
      {"flyby", Flyby("CTF-Face3.ut2"), "CTF-Face3.ut2"},
      {"flyby option in other case",
       {"DM-Gael.ut2?GAME=Engine.GameInfo", "-800x600"},
       "DM-Gael.ut2"},
      {"UT2003 botmatch URL",
       {"DM-Antalus.ut2?spectatoronly=True?numbots=4", "-benchmark"},
       "DM-Antalus.ut2"},
      {"no URL at all", {"-benchmark", "-seconds=77", "-1024x768"}, "Entry"},
      {"URL without a map", {"?game=engine.gameinfo", "-benchmark"}, "Entry"},
      {"map name with a blank", Botmatch("DM My Map.ut2"), "DM My Map.ut2"},
  };
  // One install serves every case, because Install skips an executable that is already there.
  const fs::path exe = Install("UT2004.exe");
  const fs::path log = Benchmark(exe) / "lowframerate.log";
  for (const auto& c : cases) {
    fs::remove(log);
    const RunResult run = Run(exe, c.args);
    EXPECT_EQ(run.status, 0) << c.name;
    const std::vector<Block> blocks = ParseLowFrameRate(ReadAll(log));
    // ASSERT ends the test at the first case without a single block, since blocks[0] would
    // otherwise be out of range.
    ASSERT_EQ(blocks.size(), 1u) << c.name;
    EXPECT_EQ(blocks[0].map, c.map) << c.name;
    ExpectPlausible(blocks[0].rates, c.name);
    // Botmatch and flyby runs write only lowframerate.log; benchmark.log belongs to timedemo runs.
    EXPECT_FALSE(fs::exists(Benchmark(exe) / "benchmark.log")) << c.name;
  }

  // The game appends: Olvex empties the log before a run, not the game.
  fs::remove(log);
  // Two runs with no removal in between must leave two blocks, in the order the runs happened.
  ASSERT_EQ(Run(exe, Botmatch("DM-Rankin.ut2")).status, 0);
  ASSERT_EQ(Run(exe, Flyby("DM-Antalus.ut2")).status, 0);
  const std::vector<Block> blocks = ParseLowFrameRate(ReadAll(log));
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].map, "DM-Rankin.ut2");
  EXPECT_EQ(blocks[1].map, "DM-Antalus.ut2");
}

// Each case installs into a folder of its own named after the executable, so the layout is chosen
// from the executable's name alone and logs of different layouts never mix.
TEST_F(StandInGameTest, TimedemoWritesTheLineOfItsGeneration) {
  const std::string script = WriteScript("Olvex/Data/OlvexTime.txt", kOlvexTimeScript);
  const struct {
    const char* exe;
    bool ut2003;
    Args tail;
  } cases[] = {
      {"UT2004.exe", false, {"-1024x768"}},
      {"UT2003.exe", true, {"-seconds=77", "-1024x768"}},
      {"ut2003.EXE", true, {"-seconds=77", "-1024x768"}},  // the name is matched as on Windows
      {"UT2004.exe", false, {"ini=\"/opt/Olvex/Data/OlvexQuality.ini\"", "-windowed", "-640x480"}},
  };
  for (const auto& c : cases) {
    const fs::path exe = Install(c.exe, std::string("Game-") + c.exe);
    fs::remove(Benchmark(exe) / "benchmark.log");
    ASSERT_EQ(Run(exe, Timedemo(script, c.tail)).status, 0) << c.exe;
    const std::string log = ReadAll(Benchmark(exe) / "benchmark.log");
    std::smatch m;
    // The UT2003.exe line carries min, avg, max and a score, checked together; the other layout
    // has a single rate, which only has to be positive.
    if (c.ut2003) {
      ASSERT_TRUE(std::regex_match(log, m, kUt2003Line)) << c.exe << ": " << log;
      ExpectPlausible({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])}, c.exe);
    } else {
      ASSERT_TRUE(std::regex_match(log, m, kUt2004Line)) << c.exe << ": " << log;
      EXPECT_GT(std::stod(m[1]), 0) << c.exe;
    }
    EXPECT_FALSE(fs::exists(Benchmark(exe) / "lowframerate.log")) << c.exe;

    // A second run appends a second line.
    ASSERT_EQ(Run(exe, Timedemo(script, c.tail)).status, 0) << c.exe;
    // The second line must equal the first byte for byte, so the same command line gives the same
    // figures.
    EXPECT_EQ(ReadAll(Benchmark(exe) / "benchmark.log"), log + log) << c.exe;
  }
}

// Every case must exit with status 0 and create neither log; since one install serves all cases, a
// log left by any case fails every case after it.
TEST_F(StandInGameTest, TimedemoWithoutADemoToPlayWritesNothing) {
  const struct {
    const char* name;
    Args args;
  } cases[] = {
      {"no exec= at all", {"-exitafterdemo", "-benchmark", "-1024x768"}},
      {"exec script missing", Timedemo(temp_ / "none.txt")},
      {"exec names a folder", Timedemo(temp_.path())},
      {"exec names an endless device", Timedemo("/dev/zero")},
      {"empty exec= value", {"-exitafterdemo", "exec=\"\"", "-1024x768"}},
      {"script without demoplay", Timedemo(WriteScript("a.txt", "ship\r\nstat fps\r\nshowhud"))},
      {"demoplay without a name", Timedemo(WriteScript("b.txt", "demoplay ?timedemo\r\nship"))},
      {"demoplay as part of a word", Timedemo(WriteScript("c.txt", "demoplayer X?timedemo"))},
      {"binary script", Timedemo(WriteScript("d.txt", std::string("\0\xff\r\n\x01", 5)))},
  };
  const fs::path exe = Install("UT2003.exe");
  for (const auto& c : cases) {
    EXPECT_EQ(Run(exe, c.args).status, 0) << c.name;
    EXPECT_FALSE(fs::exists(Benchmark(exe) / "benchmark.log")) << c.name;
    EXPECT_FALSE(fs::exists(Benchmark(exe) / "lowframerate.log")) << c.name;
  }
  // A demoplay further down, in capitals and with LF line ends, is still found.
  const std::string found = WriteScript("e.txt", "stat fps\n  DEMOPLAY Olvex-Antalus?timedemo\n");
  // The check uses the three-figure layout because the install here is UT2003.exe.
  EXPECT_EQ(Run(exe, Timedemo(found)).status, 0);
  EXPECT_TRUE(std::regex_match(ReadAll(Benchmark(exe) / "benchmark.log"), kUt2003Line));
}

// Each run adds one line to received-commandlines.log: argv[0], then each argument after a single
// blank, so the empty argument shows as two blanks in a row.
TEST_F(StandInGameTest, RecordsEveryCommandLineAsReceived) {
  const fs::path exe = Install("UT2004.exe");
  const Args first = Botmatch("DM-Rankin.ut2", {kPerformance[0], kPerformance[1], "-1024x768"});
  // A piece with blanks, backslashes and quotes, an empty piece, and an argv[0] that is not
  // the executable's path: all recorded as they came, joined by single blanks.
  const Args second = {R"(exec="C:\Program Files\Olvex\Data\OlvexFly.txt")", "", "Ünï çødé",
                       "-640x480"};
  ASSERT_EQ(Run(exe, first).status, 0);
  // argv[0] is a bare name here, which shows that the record uses argv[0] and not the executable's
  // path.
  ASSERT_EQ(Run(exe, second, "UT2004.exe").status, 0);
  // A run with no arguments still records a line holding argv[0] alone.
  ASSERT_EQ(Run(exe, {}).status, 0);
  std::string expected = exe.string();
  for (const std::string& arg : first) expected += " " + arg;
  expected += "\nUT2004.exe";
  for (const std::string& arg : second) expected += " " + arg;
  expected += "\n" + exe.string() + "\n";
  EXPECT_EQ(ReadAll(Benchmark(exe) / "received-commandlines.log"), expected);
  // The game folder came from the executable, not from argv[0] or the working directory.
  EXPECT_EQ(ParseLowFrameRate(ReadAll(Benchmark(exe) / "lowframerate.log")).size(), 3u);
}

// The healthy figures are taken before any fault is set, so the inf run can be compared with the
// exact figures of the same command line.
TEST_F(StandInGameTest, FaultsCrashOrLeaveNoLogOrAnInfiniteMaximum) {
  const std::string script = WriteScript("OlvexTime.txt", kOlvexTimeScript);
  const fs::path ut2004 = Install("UT2004.exe", "UT2004");
  const fs::path ut2003 = Install("UT2003.exe", "UT2003");
  // The figures of a healthy run, to compare the "inf" run with.
  ASSERT_EQ(Run(ut2004, Botmatch("DM-Rankin.ut2")).status, 0);
  const std::vector<Block> healthy =
      ParseLowFrameRate(ReadAll(Benchmark(ut2004) / "lowframerate.log"));
  ASSERT_EQ(healthy.size(), 1u);
  // Removed so the fault loop can assert that no lowframerate.log appears.
  fs::remove(Benchmark(ut2004) / "lowframerate.log");

  for (const char* fault : {"crash", "nolog"}) {
    ScopedEnv env("OLVEX_STANDIN_FAULT", fault);
    for (const fs::path& exe : {ut2004, ut2003}) {
      for (const Args& args : {Botmatch("DM-Rankin.ut2"), Timedemo(script)}) {
        const RunResult run = Run(exe, args);
        // A crash ends the child by SIGKILL, which RunProgram reports as status -1; nolog exits
        // normally with 0.
        if (std::string(fault) == "crash") {
#ifndef _WIN32
          EXPECT_EQ(run.signal, SIGKILL) << fault << " " << exe;
#endif
          EXPECT_EQ(run.status, -1) << fault << " " << exe;
        } else {
          EXPECT_EQ(run.status, 0) << fault << " " << exe;
        }
        EXPECT_FALSE(fs::exists(Benchmark(exe) / "lowframerate.log")) << fault << " " << exe;
        EXPECT_FALSE(fs::exists(Benchmark(exe) / "benchmark.log")) << fault << " " << exe;
      }
      // It did start: the command line was recorded before the run.
      EXPECT_TRUE(fs::exists(Benchmark(exe) / "received-commandlines.log")) << fault;
    }
  }

  {
    ScopedEnv env("OLVEX_STANDIN_FAULT", "inf");
    ASSERT_EQ(Run(ut2004, Botmatch("DM-Rankin.ut2")).status, 0);
    const std::string& h = healthy[0].rates_line;
    // The expected text keeps the healthy min and avg, cut at the last " / ", and replaces only
    // max with inf; the map line, score line and empty line stay as before.
    EXPECT_EQ(ReadAll(Benchmark(ut2004) / "lowframerate.log"),
              "DM-Rankin.ut2\r\n" + h.substr(0, h.rfind(" / ")) + " / inf fps\r\n" +
                  healthy[0].score_line + "\r\n\r\n");
    ASSERT_EQ(Run(ut2003, Timedemo(script, {"-seconds=77", "-1024x768"})).status, 0);
    EXPECT_TRUE(std::regex_match(
        ReadAll(Benchmark(ut2003) / "benchmark.log"),
        std::regex(
            R"(^[0-9.]+ / [0-9.]+ / inf fps -- Score = [0-9.]+        rand\[[0-9]+\]\r\n$)")));
  }
  {
    // A fault it does not know is no fault.
    ScopedEnv env("OLVEX_STANDIN_FAULT", "sometimes");
    // Cleared because the inf run above left a block in this log.
    fs::remove(Benchmark(ut2004) / "lowframerate.log");
    ASSERT_EQ(Run(ut2004, Botmatch("DM-Rankin.ut2")).status, 0);
    const std::vector<Block> blocks =
        ParseLowFrameRate(ReadAll(Benchmark(ut2004) / "lowframerate.log"));
    ASSERT_EQ(blocks.size(), 1u);
    // An unknown fault name must give the healthy rates line, to the last digit.
    EXPECT_EQ(blocks[0].rates_line, healthy[0].rates_line);
  }
}

// Without a Benchmark folder the runs must create nothing: the recursive listing may hold only
// System and the executable, so no log, no command-line record and no Benchmark folder.
TEST_F(StandInGameTest, WithoutABenchmarkFolderWritesNothing) {
  const std::string script = WriteScript("OlvexTime.txt", kOlvexTimeScript);
  const fs::path exe = Install("UT2003.exe", "Bare", /*with_benchmark=*/false);
  for (const Args& args : {Botmatch("DM-Rankin.ut2"), Flyby("DM-Rankin.ut2"), Timedemo(script)}) {
    EXPECT_EQ(Run(exe, args).status, 0);
  }
  std::vector<fs::path> entries;
  for (const auto& entry : fs::recursive_directory_iterator(temp_ / "Bare")) {
    entries.push_back(entry.path());
  }
  EXPECT_EQ(entries.size(), 2u);  // System and the executable
  EXPECT_FALSE(fs::exists(temp_ / "Bare" / "Benchmark"));
}

TEST_F(StandInGameTest, RunsInAFolderWithBlanksAndNonAsciiLetters) {
  const std::string folder = "Unreal Tournament 2004 (Ünïcødé — Ελληνικά)";
  const fs::path exe = Install("UT2004.exe", folder);
  // The script lies inside the game folder, so its exec= path carries the same blanks and letters.
  const std::string script = WriteScript(folder + "/Olvex Data/OlvexTime.txt", kOlvexTimeScript);
  ASSERT_EQ(Run(exe, Flyby("DM-Rankin.ut2")).status, 0);
  ASSERT_EQ(Run(exe, Timedemo(script)).status, 0);
  EXPECT_EQ(ParseLowFrameRate(ReadAll(Benchmark(exe) / "lowframerate.log")).size(), 1u);
  EXPECT_TRUE(std::regex_match(ReadAll(Benchmark(exe) / "benchmark.log"), kUt2004Line));
  // The record must begin with the full executable path followed by a blank, so the path arrived
  // unchanged through the argument vector.
  EXPECT_TRUE(
      ReadAll(Benchmark(exe) / "received-commandlines.log").starts_with(exe.string() + " "));
}

}  // namespace
}  // namespace olvex::testing
