// The stand-in game's figures: what moves them, that they repeat, that no command line
// spoils them, and how long a run takes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "tools/standin_fixture.h"

namespace olvex::testing {
namespace {

namespace fs = std::filesystem;

TEST_F(StandInGameTest, FiguresFallWithResolutionAndDetailAndRepeatExactly) {
  for (const auto& make : {&Botmatch, &Flyby}) {
    // Resolution: more pixels, fewer frames.
    std::optional<Rates> previous;
    for (const char* resolution :
         {"-640x480", "-800x600", "-1024x768", "-1280x1024", "-1600x1200"}) {
      const Rates r = RunOnce(make("DM-Rankin.ut2", {resolution})).rates;
      if (previous) {
        EXPECT_LT(r.min, previous->min) << resolution;
        EXPECT_LT(r.avg, previous->avg) << resolution;
        EXPECT_LT(r.max, previous->max) << resolution;
      }
      previous = r;
    }
    // Detail: High Performance above Current Settings above High Image Quality, whether the
    // files are Olvex's or UT2003's own.
    const double performance =
        RunOnce(make("DM-Rankin.ut2", {kPerformance[0], kPerformance[1], "-1024x768"})).rates.avg;
    const double current = RunOnce(make("DM-Rankin.ut2", {"-1024x768"})).rates.avg;
    const double quality =
        RunOnce(make("DM-Rankin.ut2", {kQuality[0], kQuality[1], "-1024x768"})).rates.avg;
    EXPECT_GT(performance, current);
    EXPECT_GT(current, quality);
    const double min_detail =
        RunOnce(make("DM-Rankin.ut2",
                     {R"(ini="C:\UT2003\Benchmark\Stuff\MinDetail.ini")", "-1024x768"}))
            .rates.avg;
    const double max_detail =
        RunOnce(make("DM-Rankin.ut2",
                     {R"(ini="C:\UT2003\Benchmark\Stuff\MaxDetail.ini")", "-1024x768"}))
            .rates.avg;
    EXPECT_GT(min_detail, current);
    EXPECT_LT(max_detail, current);
    // A window changes a little, not a lot.
    const double windowed = RunOnce(make("DM-Rankin.ut2", {"-windowed", "-1024x768"})).rates.avg;
    EXPECT_NEAR(windowed, current, 0.1 * current);
  }

  // Maps differ; the same command line gives the same figures, to the last digit.
  const Block rankin = RunOnce(Botmatch("DM-Rankin.ut2"));
  EXPECT_NE(RunOnce(Botmatch("DM-Antalus.ut2")).rates_line, rankin.rates_line);
  EXPECT_NE(RunOnce(Botmatch("CTF-Face3.ut2")).rates_line, rankin.rates_line);
  EXPECT_EQ(RunOnce(Botmatch("DM-Rankin.ut2")).rates_line, rankin.rates_line);
  EXPECT_NE(RunOnce(Flyby("DM-Rankin.ut2")).rates_line, rankin.rates_line);

  // Demos differ as maps do, and repeat the same way.
  const fs::path exe = Install("UT2003.exe", "Demos");
  for (const char* demo : {"Olvex-Antalus", "Olvex-Asbestos", "Olvex-Antalus"}) {
    const std::string script = WriteScript(std::string("demo-") + demo + ".txt",
                                           std::string("demoplay ") + demo + "?timedemo\r\n");
    ASSERT_EQ(Run(exe, Timedemo(script, {"-seconds=77", "-1024x768"})).status, 0);
  }
  const std::string log = ReadAll(Benchmark(exe) / "benchmark.log");
  const size_t first_end = log.find('\n') + 1;
  const size_t second_end = log.find('\n', first_end) + 1;
  const std::string antalus = log.substr(0, first_end);
  EXPECT_NE(log.substr(first_end, second_end - first_end), antalus);
  EXPECT_EQ(log.substr(second_end), antalus);
}

TEST_F(StandInGameTest, BadArgumentsStillGiveAWellFormedBlock) {
  std::string binary;
  for (int c = 1; c < 256; ++c) binary += static_cast<char>(c);
  // Bytes 1 to 62 as a map, up to the '?' that is byte 63; its CR and LF become blanks.
  std::string binary_map = binary.substr(0, 62);
  binary_map[9] = binary_map[12] = ' ';
  const struct {
    const char* name;
    Args args;
    std::string map;
  } cases[] = {
      {"unknown switches and keys",
       Botmatch("DM-Rankin.ut2",
                {"-nosuchswitch", "bogus=1", "=", "-", "-x", "-1024x", "x768", "-1024x768"}),
       "DM-Rankin.ut2"},
      {"absurd resolutions",
       Flyby("DM-Rankin.ut2", {"-99999999999999999999999x99999999999999999999999"}),
       "DM-Rankin.ut2"},
      {"zero resolution", Flyby("DM-Rankin.ut2", {"-0x0"}), "DM-Rankin.ut2"},
      {"one pixel", Flyby("DM-Rankin.ut2", {"-1x1"}), "DM-Rankin.ut2"},
      {"bad bot counts",
       {"DM-Rankin.ut2?numbots=abc?numbots=-3?numbots=99999999999999"},
       "DM-Rankin.ut2"},
      {"empty options",
       {"DM-Rankin.ut2?"
        "?"
        "?=?game",
        "ini=", "exec=", "userini="},
       "DM-Rankin.ut2"},
      {"format directives in the map", Botmatch("%s%n%d%%.ut2"), "%s%n%d%%.ut2"},
      {"line breaks in the map", Botmatch("DM-Two\r\nLines.ut2"), "DM-Two  Lines.ut2"},
      {"huge map name", Botmatch(std::string(100000, 'M')), std::string(100000, 'M')},
      {"binary argument", Botmatch("DM-Rankin.ut2", {binary, "-1024x768"}), "DM-Rankin.ut2"},
      {"binary map", {binary.substr(0, 62) + "?" + binary}, binary_map},
  };
  for (const auto& c : cases) {
    const Block block = RunOnce(c.args);
    EXPECT_EQ(block.map, c.map) << c.name;
    ExpectPlausible(block.rates, c.name);
  }
}

TEST_F(StandInGameTest, RunsForTheTimeItIsGiven) {
  const fs::path exe = Install("UT2004.exe");
  const struct {
    const char* value;
    double at_least;
    double below;  // generous: the machine may be busy
  } cases[] = {
      {"0", 0.0, 1.9},     {"0.3", 0.3, 1.9}, {"1e-1", 0.1, 1.9},
      {"soon", 2.0, 60.0}, {"-1", 2.0, 60.0}, {"1.5s", 2.0, 60.0},
  };
  for (const auto& c : cases) {
    ScopedEnv env("OLVEX_STANDIN_SECONDS", c.value);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Run(exe, Flyby("DM-Rankin.ut2")).status, 0) << c.value;
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(took, c.at_least) << c.value;
    EXPECT_LT(took, c.below) << c.value;
  }
  // Each run still logged.
  EXPECT_EQ(ParseLowFrameRate(ReadAll(Benchmark(exe) / "lowframerate.log")).size(), 6u);
}

}  // namespace
}  // namespace olvex::testing
