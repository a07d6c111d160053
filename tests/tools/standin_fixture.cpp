/*
 * Builds the command lines a benchmark launcher passes to the game, installs copies of the game
 * executable into game folders under a scratch directory, runs them and parses the
 * lowframerate.log they leave. Tests call Install to create Folder/System/exe and
 * Folder/Benchmark, then Run or RunOnce. Logs are located from the executable's path through
 * Benchmark, so the folder layout decides where results land. ParseLowFrameRate both parses and
 * asserts the layout: a malformed log fails the calling test while still returning whatever blocks
 * it could read.
 */
#include "tools/standin_fixture.h"

namespace olvex::testing {

namespace fs = std::filesystem;

namespace {
// The macro supplies the path of the executable that every Install copies.
const fs::path kStandInGame = OLVEX_STANDIN_GAME;
}  // namespace

const std::string kPerformance[2] = {R"(ini="/opt/Olvex/Data/OlvexPerformance.ini")",
                                     R"(userini="/opt/Olvex/Data/OlvexPerformanceUser.ini")"};
const std::string kQuality[2] = {R"(ini="/opt/Olvex/Data/OlvexQuality.ini")",
                                 R"(userini="/opt/Olvex/Data/OlvexQualityUser.ini")"};
const char kOlvexTimeScript[] = "demoplay Match?timedemo\r\nship\r\nstat fps\r\nshowhud";

// Each regex must match the whole benchmark.log, CR LF included, so a log holding a second
// appended line no longer matches.
const std::regex kUt2003Line(
    R"(^([0-9.]+) / ([0-9.]+) / ([0-9.]+) fps -- Score = ([0-9.]+)        rand\[[0-9]+\]\r\n$)");
const std::regex kUt2004Line(R"(^([0-9.]+) fps         rand\[[0-9]+\]\r\n$)");

Args Botmatch(const std::string& map, const Args& tail) {
  // The map and its options travel as one argument joined by '?'; with the default tail,
  // DM-Rankin.ut2 gives six arguments.
  Args args = {map + "?spectatoronly=1?attractcam=1?quickstart=1?numbots=8", "-benchmark",
               "-seconds=77", "-nosound", R"(exec="/opt/Olvex/Data/OlvexBot.txt")"};
  args.insert(args.end(), tail.begin(), tail.end());
  return args;
}

Args Flyby(const std::string& map, const Args& tail) {
  Args args = {map + "?game=engine.gameinfo", "-benchmark", "-seconds=77", "-nosound",
               R"(exec="/opt/Olvex/Data/OlvexFly.txt")"};
  args.insert(args.end(), tail.begin(), tail.end());
  return args;
}

Args Timedemo(const fs::path& script, const Args& tail) {
  // The script path is quoted inside a single argument, so blanks in the path stay within one
  // piece.
  Args args = {"-exitafterdemo", "-benchmark", "-nosound", "exec=\"" + script.string() + "\""};
  args.insert(args.end(), tail.begin(), tail.end());
  return args;
}

std::vector<Block> ParseLowFrameRate(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Only text ended by '\n' becomes a line; a trailing piece without a line end is left over and
  // caught by the check below.
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "text after the last line end";
  EXPECT_EQ(lines.size() % 4, 0u) << text;
  static const std::regex rates_re(R"(^([0-9.]+) / ([0-9.]+) / ([0-9.]+) fps\r$)");
  static const std::regex score_re(R"(^Score = ([0-9.]+)\r$)");
  std::vector<Block> blocks;
  // The condition i + 3 < size stops a short last group from reading past the end: six lines give
  // one block, and the leftover two only fail the modulo check.
  for (size_t i = 0; i + 3 < lines.size(); i += 4) {
    Block block;
    EXPECT_TRUE(lines[i].ends_with('\r')) << lines[i];
    block.map = lines[i].substr(0, lines[i].size() - (lines[i].ends_with('\r') ? 1 : 0));
    std::smatch rates, score;
    EXPECT_TRUE(std::regex_match(lines[i + 1], rates, rates_re)) << lines[i + 1];
    EXPECT_TRUE(std::regex_match(lines[i + 2], score, score_re)) << lines[i + 2];
    EXPECT_EQ(lines[i + 3], "\r");
    // Numbers are filled in only when both regexes matched; otherwise the block keeps zero rates,
    // which ExpectPlausible then rejects because min is 0.
    if (rates.size() == 4 && score.size() == 2) {
      // Dropping the last character removes the CR the regex required.
      block.rates_line = lines[i + 1].substr(0, lines[i + 1].size() - 1);
      block.score_line = lines[i + 2].substr(0, lines[i + 2].size() - 1);
      block.rates = {std::stod(rates[1]), std::stod(rates[2]), std::stod(rates[3]),
                     std::stod(score[1])};
    }
    blocks.push_back(block);
  }
  return blocks;
}

void ExpectPlausible(const Rates& r, const std::string& what) {
  EXPECT_GT(r.min, 0) << what;
  EXPECT_LE(r.min, r.avg) << what;
  EXPECT_LE(r.avg, r.max) << what;
  // The score must lie within 5% of the average: an avg of 80 allows 76 to 84.
  EXPECT_NEAR(r.score, r.avg, 0.05 * r.avg) << what;
}

fs::path StandInGameTest::Install(const std::string& exe, const std::string& folder,
                                  bool with_benchmark) {
  const fs::path game = temp_ / folder;
  fs::create_directories(game / "System");
  if (with_benchmark) fs::create_directories(game / "Benchmark");
  // skip_existing lets repeated Install calls into one folder reuse the first copy instead of
  // throwing.
  fs::copy_file(kStandInGame, game / "System" / exe, fs::copy_options::skip_existing);
  return game / "System" / exe;
}

fs::path StandInGameTest::Benchmark(const fs::path& exe) {
  // Climbs from System/exe to the game folder, so it holds only for executables placed by Install.
  return exe.parent_path().parent_path() / "Benchmark";
}

RunResult StandInGameTest::Run(const fs::path& exe, const Args& args,
                               const std::optional<std::string>& argv0) {
  return RunProgram(exe, args, temp_.path(), argv0);
}

Block StandInGameTest::RunOnce(const Args& args) {
  const fs::path exe = Install("UT2004.exe", "Once");
  // Runs append to this log, so without the removal a second RunOnce would find two blocks.
  fs::remove(Benchmark(exe) / "lowframerate.log");
  EXPECT_EQ(Run(exe, args).status, 0);
  const std::vector<Block> blocks = ParseLowFrameRate(ReadAll(Benchmark(exe) / "lowframerate.log"));
  EXPECT_EQ(blocks.size(), 1u);
  // A missing log returns a default Block whose zero rates also fail any later plausibility check.
  return blocks.empty() ? Block() : blocks[0];
}

std::string StandInGameTest::WriteScript(const std::string& name, const std::string& text) {
  return temp_.Write(name, text);
}

}  // namespace olvex::testing
