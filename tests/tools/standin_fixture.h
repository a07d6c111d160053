// Running the stand-in game as Olvex runs the game: installed as System/UT2004.exe or
// System/UT2003.exe of a game folder, given the command line piece by piece, read back
// through the logs it leaves in the game's Benchmark folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "tools/run_program.h"

namespace olvex::testing {

using Args = std::vector<std::string>;

// The pieces Olvex passes for its fixed detail levels, for Olvex installed in /opt/Olvex.
extern const std::string kPerformance[2];
extern const std::string kQuality[2];
// Olvex's own timedemo script: CR LF after the first three lines, none after the last.
extern const char kOlvexTimeScript[];

// Olvex's command lines after the program path; `tail` is the detail, window and
// resolution part.
Args Botmatch(const std::string& map, const Args& tail = {"-1024x768"});
Args Flyby(const std::string& map, const Args& tail = {"-1024x768"});
Args Timedemo(const std::filesystem::path& script, const Args& tail = {"-1024x768"});

struct Rates {
  double min = 0, avg = 0, max = 0, score = 0;
};

struct Block {
  std::string map;
  std::string rates_line;  // without its CR
  std::string score_line;  // likewise
  Rates rates;
};

// Splits a lowframerate.log into its four-line blocks, failing the test on anything that is
// not the game's layout: CR LF line ends, "min / avg / max fps", "Score = x", an empty line.
std::vector<Block> ParseLowFrameRate(const std::string& text);

// Positive, ordered, and a score near the average.
void ExpectPlausible(const Rates& r, const std::string& what);

// A whole benchmark.log of one line, per generation.
extern const std::regex kUt2003Line;
extern const std::regex kUt2004Line;

class StandInGameTest : public ::testing::Test {
 protected:
  // Copies the stand-in to `folder`/System/`exe` (relative to the scratch folder) unless it
  // is there, and makes the folder's Benchmark unless told not to; returns the executable.
  std::filesystem::path Install(const std::string& exe, const std::string& folder = "Game",
                                bool with_benchmark = true);
  static std::filesystem::path Benchmark(const std::filesystem::path& exe);
  RunResult Run(const std::filesystem::path& exe, const Args& args,
                const std::optional<std::string>& argv0 = std::nullopt);
  // Runs one botmatch or flyby in a game of its own and returns its single block.
  Block RunOnce(const Args& args);
  std::string WriteScript(const std::string& name, const std::string& text);

  TempDir temp_{"olvex-standin-test-"};
  ScopedEnv seconds_{"OLVEX_STANDIN_SECONDS", "0"};
  ScopedEnv fault_{"OLVEX_STANDIN_FAULT", std::nullopt};
};

}  // namespace olvex::testing
