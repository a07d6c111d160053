// ParseRunLog on real files: the game's log in, OXTMP_LOG appended.
#ifndef _WIN32
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "results/result_row.h"
#include "support/promptly.h"
#include "support/temp_dir.h"

namespace results {
namespace {

namespace fs = std::filesystem;
using olvex::testing::ReadFile;
using namespace std::string_literals;
using olvex::testing::Promptly;
using Rows = std::vector<ResultRow>;

// A botmatch block is map line, "a / b / c fps" line, "Score = x" line and a blank line. kRow1
// takes its three fps figures and score from the block, and its bots, detail, resolution, build
// and type from the RunContext.
constexpr const char* kBlock1 = "DM-Rankin\r\n27.46 / 51.85 / 108.35 fps\r\nScore = 51.889\r\n\r\n";
// "inf" is kept as text in field 6.
constexpr const char* kBlock2 = "CTF-Face3\r\n10.0 / 20.0 / inf fps\r\nScore = 20.5\r\n\r\n";
constexpr const char* kRow1 = "DM-Rankin|12|High|1024x768|27.46|51.85|108.35|51.889|3369|Custom|\n";
constexpr const char* kRow2 = "CTF-Face3|12|High|1024x768|10.0|20.0|inf|20.5|3369|Custom|\n";

class RunLogTest : public ::testing::Test {
 protected:
  // detailLevel 1 is written as "High" in every row. map is used only by timedemo rows, whose logs
  // carry no map line.
  RunLogTest() {
    context_.build = "3369";
    context_.testType = "Custom";
    context_.resolution = "1024x768";
    context_.map = "Match";
    context_.detailLevel = 1;
    context_.bots = "12";
    fs::create_directories(dir_ / "Olvex");
  }
  // Timedemo runs are read from benchmark.log and others from lowframerate.log, both under
  // UT/Benchmark. The written path is returned so the first test can compare it with GameLogPath.
  std::string GameLog(const std::string& bytes, bool timedemo = false) {
    return dir_.Write(timedemo ? "UT/Benchmark/benchmark.log" : "UT/Benchmark/lowframerate.log",
                      bytes);
  }
  std::string TempLog() const { return (dir_ / "Olvex" / kTempLogName).string(); }

  olvex::testing::TempDir dir_{"olvex-run-log-"};
  RunContext context_;
};

TEST_F(RunLogTest, AppendsTheRowsToWhatOxtmpLogHolds) {
  const std::string tempLog = dir_.Write("Olvex/OXTMP_LOG", "old|row|\n");
  const std::string log = GameLog(std::string(kBlock1) + kBlock2);
  EXPECT_EQ(log, GameLogPath((dir_ / "UT").string(), false));
  // Rows are appended after the existing "old|row|" line, not written over it.
  RunLogOutcome outcome = ParseRunLog(log, context_, tempLog);
  EXPECT_TRUE(outcome.written);
  ASSERT_EQ(outcome.rows.size(), 2u);
  EXPECT_EQ(outcome.rows[1][6], "inf");
  EXPECT_EQ(ReadFile(tempLog), "old|row|\n"s + kRow1 + kRow2);
}

TEST_F(RunLogTest, CrLfAndLfLogsGiveTheSameRows) {
  const std::string crlf = GameLog(std::string(kBlock1) + kBlock2);
  const Rows rows = ParseRunLog(crlf, context_, TempLog()).rows;
  std::string lf = std::string(kBlock1) + kBlock2;
  std::erase(lf, '\r');
  // The CRLF and LF versions must give identical rows.
  EXPECT_EQ(ParseRunLog(GameLog(lf), context_, TempLog()).rows, rows);
  // Without the last line's break, and without the empty fourth line, too.
  EXPECT_EQ(ParseRunLog(GameLog(lf.substr(0, lf.size() - 2)), context_, TempLog()).rows, rows);
  EXPECT_EQ(ReadFile(TempLog()), std::string(kRow1) + kRow2 + kRow1 + kRow2 + kRow1 + kRow2);
}

TEST_F(RunLogTest, TimedemoLogs) {
  context_.timedemo = true;
  context_.build = "2225";
  // One timedemo line gives the three fps figures and the score. A later line with a lone figure
  // writes -1 for the three fps fields and the figure as score. The build is taken from the
  // context at each call, and bots is -1 in both rows.
  const std::string log =
      GameLog("10.5 / 40.2 / 99.9 fps -- Score = 40.25        rand[123]\r\n", true);
  RunLogOutcome outcome = ParseRunLog(log, context_, TempLog());
  EXPECT_TRUE(outcome.written);
  EXPECT_EQ(ReadFile(TempLog()), "Match|-1|High|1024x768|10.5|40.2|99.9|40.25|2225|Timedemo|\n");
  context_.build = "3369";
  GameLog("47.123456 fps         rand[42]\r\n", true);
  ParseRunLog(log, context_, TempLog());
  EXPECT_EQ(ReadFile(TempLog()),
            "Match|-1|High|1024x768|10.5|40.2|99.9|40.25|2225|Timedemo|\n"
            "Match|-1|High|1024x768|-1|-1|-1|47.123456|3369|Timedemo|\n");
}

TEST_F(RunLogTest, MissingOrEmptyLogAppendsNothing) {
  const std::string tempLog = dir_.Write("Olvex/OXTMP_LOG", kRow1);
  // A missing file, a missing folder and an empty file each give no rows while still reporting
  // written, and the existing OXTMP_LOG is left as it was.
  for (const std::string& log : {(dir_ / "UT/Benchmark/lowframerate.log").string(),
                                 (dir_ / "no such folder/x.log").string(), GameLog("")}) {
    SCOPED_TRACE(log);
    RunLogOutcome outcome = ParseRunLog(log, context_, tempLog);
    EXPECT_TRUE(outcome.rows.empty());
    EXPECT_TRUE(outcome.written);
    EXPECT_EQ(ReadFile(tempLog), kRow1);
  }
  // A missing OXTMP_LOG is created (it is opened for appending after every run).
  RunLogOutcome outcome = ParseRunLog((dir_ / "none.log").string(), context_, TempLog() + "2");
  EXPECT_TRUE(outcome.rows.empty());
  EXPECT_EQ(ReadFile(TempLog() + "2"), "");
}

// When OXTMP_LOG cannot be written, written is false but the parsed rows are still returned.
// Opening a FIFO for writing can block when nothing reads it, hence Promptly.
TEST_F(RunLogTest, OxtmpLogThatIsAFolderOrAFifoTakesNothing) {
  const std::string log = GameLog(kBlock1);
  fs::create_directories(TempLog());
  RunLogOutcome outcome = ParseRunLog(log, context_, TempLog());
  EXPECT_FALSE(outcome.written);
  ASSERT_EQ(outcome.rows.size(), 1u);  // the rows are still given back
  EXPECT_EQ(outcome.rows[0][0], "DM-Rankin");
  EXPECT_TRUE(fs::is_directory(TempLog()));

  const std::string fifo = (dir_ / "fifo_log").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  outcome = Promptly([&] { return ParseRunLog(log, context_, fifo); });
  EXPECT_FALSE(outcome.written);
  EXPECT_EQ(outcome.rows.size(), 1u);
}

TEST_F(RunLogTest, GameLogThatIsNotAFileGivesNoRowsPromptly) {
  const std::string fifo = (dir_ / "lowframerate.log").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directories(dir_ / "folder.log");
  // A FIFO, a directory and /dev/zero, which never ends, must all give no rows without hanging.
  // OXTMP_LOG is still created, empty.
  for (const std::string& log : {fifo, (dir_ / "folder.log").string(), "/dev/zero"s}) {
    SCOPED_TRACE(log);
    RunLogOutcome outcome = Promptly([&] { return ParseRunLog(log, context_, TempLog()); });
    EXPECT_TRUE(outcome.rows.empty());
    EXPECT_TRUE(outcome.written);
  }
  EXPECT_EQ(ReadFile(TempLog()), "");
}

TEST_F(RunLogTest, AwkwardLogs) {
  // Fewer than three lines in the last block: no row for it.
  ParseRunLog(GameLog(std::string(kBlock1) + "CTF-Face3\r\n1 / 2 / 3 fps\r\n"), context_,
              TempLog());
  EXPECT_EQ(ReadFile(TempLog()), kRow1);
  // Binary bytes and NULs: a row of ten fields, no line break or "|" inside a field.
  fs::remove(TempLog());
  std::string junk;
  for (int i = 0; i < 256; ++i) junk += static_cast<char>(i);
  // Field 0 keeps the NUL but loses the "|", becoming "DM-\0x". The one row holds exactly
  // kFieldCount separators and a single line break.
  RunLogOutcome outcome =
      ParseRunLog(GameLog("DM-\0|x\r\n"s + junk + "\r\nScore = \0\xff|\r\n"s), context_, TempLog());
  ASSERT_EQ(outcome.rows.size(), 1u);
  std::optional<std::string> written = ReadFile(TempLog());
  ASSERT_TRUE(written);
  ASSERT_FALSE(written->empty());
  EXPECT_EQ(written->back(), '\n');
  EXPECT_EQ(std::count(written->begin(), written->end(), '\n'), 1);
  EXPECT_EQ(std::count(written->begin(), written->end(), '|'), kFieldCount);
  EXPECT_EQ(written->substr(0, 6), "DM-\0x|"s);
  // A 10 MB line.
  fs::remove(TempLog());
  // 10 << 20 is 10 MiB, and the line is kept whole as the map field.
  const std::string huge(10 << 20, 'x');
  outcome = ParseRunLog(GameLog(huge + "\r\n1 / 2 / 3 fps\r\nScore = 4\r\n"), context_, TempLog());
  ASSERT_EQ(outcome.rows.size(), 1u);
  EXPECT_EQ(outcome.rows[0][0], huge);
  EXPECT_EQ(ReadFile(TempLog()), huge + "|12|High|1024x768|1|2|3|4|3369|Custom|\n");
}

TEST_F(RunLogTest, AFloodedLogGivesTheFirstRowsOfARunOnly) {
  // Ten million empty lines: every one would be a timedemo row of its own.
  context_.timedemo = true;
  // Each line after the first is an empty timedemo row with an empty score, but a run is capped at
  // kMaxRowsPerRun. The 100 lines written to OXTMP_LOG show that cap is 100.
  RunLogOutcome outcome = ParseRunLog(GameLog("40.25 fps\n" + std::string(10'000'000, '\n'), true),
                                      context_, TempLog());
  ASSERT_EQ(outcome.rows.size(), kMaxRowsPerRun);
  EXPECT_EQ(outcome.rows[0][7], "40.25");
  EXPECT_EQ(outcome.rows[1][7], "");
  std::optional<std::string> written = ReadFile(TempLog());
  ASSERT_TRUE(written);
  EXPECT_EQ(std::count(written->begin(), written->end(), '\n'), 100);
  // Botmatch blocks likewise.
  fs::remove(TempLog());
  context_.timedemo = false;
  std::string blocks;
  // Of 1000 blocks named DM-0 to DM-999, only the first 100 are kept, so the last is DM-99.
  for (int i = 0; i < 1000; ++i) blocks += "DM-" + std::to_string(i) + "\n1/2/3 fps\nScore = 4\n\n";
  outcome = ParseRunLog(GameLog(blocks), context_, TempLog());
  ASSERT_EQ(outcome.rows.size(), kMaxRowsPerRun);
  EXPECT_EQ(outcome.rows.back()[0], "DM-99");
}

TEST_F(RunLogTest, DefaultIsOxtmpLogInTheWorkingDirectory) {
  olvex::testing::ScopedWorkingDirectory restore;
  fs::create_directories(dir_ / "Olvex");
  // Without a third argument, ParseRunLog appends to kTempLogName in the working directory.
  // restore puts the previous directory back when the test ends.
  ASSERT_TRUE(platform::ChangeDirectory((dir_ / "Olvex").string()));
  // Two resolutions times three maps: six runs, rows in the order of the calls.
  std::string expected;
  for (const char* resolution : {"800x600", "1024x768"}) {
    for (const char* map : {"DM-Rankin", "CTF-Face3", "DM-Antalus"}) {
      context_.resolution = resolution;
      const std::string log = GameLog(std::string(map) + "\n1/2/3 fps\nScore = 4\n\n");
      EXPECT_TRUE(ParseRunLog(log, context_).written);
      expected += std::string(map) + "|12|High|" + resolution + "|1|2|3|4|3369|Custom|\n";
    }
  }
  EXPECT_EQ(ReadFile(TempLog()), expected);
}

}  // namespace
}  // namespace results
#endif
