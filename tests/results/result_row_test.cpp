// Reading the game's log lines into result rows, and the OXTMP_LOG line.
#include "results/result_row.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace results {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;
using Rows = std::vector<ResultRow>;

// Settings of a botmatch run. map is filled in only to show that block rows take their name from
// the log; detail 0 reads as "Low".
RunContext Botmatch() {
  RunContext context;
  context.timedemo = false;
  context.build = "3369";
  context.testType = "UT2004 Botmatch";
  context.resolution = "1024x768";
  context.map = "ignored for botmatch rows";
  context.detailLevel = 0;
  context.bots = "12";
  return context;
}

// Timedemo rows take their map from the context, and the build decides how the line is read.
// testType is changed here, but EveryTimedemoLineGivesARowOfTypeTimedemo shows timedemo rows do
// not use it.
RunContext Timedemo(std::string build) {
  RunContext context = Botmatch();
  context.timedemo = true;
  context.build = std::move(build);
  context.map = "Match";
  context.testType = "Custom";
  return context;
}

// --- Detail text and log path ---

TEST(ResultRowTest, DetailText) {
  // Detail levels 0 to 3 have names. Any other value, the int extremes included, gives empty text.
  EXPECT_EQ(DetailText(0), "Low");
  EXPECT_EQ(DetailText(1), "High");
  EXPECT_EQ(DetailText(2), "Current");
  EXPECT_EQ(DetailText(3), "Custom");
  for (int outside : {-1, 4, 100, INT_MIN, INT_MAX}) EXPECT_EQ(DetailText(outside), "") << outside;
}

TEST(ResultRowTest, GameLogPath) {
  // The install dir, the Benchmark folder and the file name are joined with the given separator,
  // and spaces in the path are kept. true picks benchmark.log and false picks lowframerate.log.
  EXPECT_EQ(GameLogPath(R"(C:\UT2004)", true, '\\'), R"(C:\UT2004\Benchmark\benchmark.log)");
  EXPECT_EQ(GameLogPath(R"(C:\UT2004)", false, '\\'), R"(C:\UT2004\Benchmark\lowframerate.log)");
  EXPECT_EQ(GameLogPath("/games/ut 2004", false, '/'), "/games/ut 2004/Benchmark/lowframerate.log");
#ifndef _WIN32
  // Without a separator argument, the expected separator off Windows is "/".
  EXPECT_EQ(GameLogPath("/g", true), "/g/Benchmark/benchmark.log");
#endif
}

// --- Botmatch and flyby blocks ---

TEST(ParseLogLinesTest, BotmatchBlockGivesTheRow) {
  // A block is the map name, the frame-rate line, the score line and one more line. The row's
  // bots, detail, resolution, build and type come from the context.
  Rows rows =
      ParseLogLines({"DM-Rankin", "27.46 / 51.85 / 108.35 fps", "Score = 51.889", ""}, Botmatch());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (ResultRow{"DM-Rankin", "12", "Low", "1024x768", "27.46", "51.85", "108.35",
                                "51.889", "3369", "UT2004 Botmatch"}));
  EXPECT_EQ(FormatResultLine(rows[0]),
            "DM-Rankin|12|Low|1024x768|27.46|51.85|108.35|51.889|3369|UT2004 Botmatch|");
}

// Blocks are read four lines at a time and the fourth line of each is skipped. Neither the "low
// fps" line nor the last score-shaped line becomes a value.
TEST(ParseLogLinesTest, EightLinesGiveTwoRowsAndTheFourthLinesAreNotRead) {
  Rows rows = ParseLogLines({"DM-Rankin", "1 / 2 / 3 fps", "Score = 4", "low fps: 12 / 3 / 4 fps",
                             "CTF-Face3", "5 / 6 / 7 fps", "Score = 8", "Score = 99 / 1 / 2"},
                            Botmatch());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], "DM-Rankin");
  EXPECT_EQ(rows[0][4] + rows[0][5] + rows[0][6] + rows[0][7], "1234");
  EXPECT_EQ(rows[1][0], "CTF-Face3");
  EXPECT_EQ(rows[1][4] + rows[1][5] + rows[1][6] + rows[1][7], "5678");
}

struct RatesCase {
  const char* line;
  const char* min;
  const char* avg;
  const char* max;
};

// The frame-rate line loses its spaces, then any run of f, p and s at the right end, and is split
// on "/". The first three pieces are min, avg and max, so "1 / 2 / 3 fps x" keeps "3fpsx" because
// it does not end in those letters.
TEST(ParseLogLinesTest, FrameRateLine) {
  const RatesCase cases[] = {
      {"27.46 / 51.85 / 108.35 fps", "27.46", "51.85", "108.35"},
      {"27.46/51.85/108.35fps", "27.46", "51.85", "108.35"},
      {"27.460000 / 51.850000 / 108.350000 fps", "27.460000", "51.850000", "108.350000"},
      {"  1 / 2 / 3  ", "1", "2", "3"},
      {"1 / 2 / 3 fpsspf", "1", "2", "3"},               // any mix and number
      {"1 / 2 / 3 fps x", "1", "2", "3fpsx"},            // only from the right end
      {"10.5 / 40.2 / inf fps", "10.5", "40.2", "inf"},  // a crashed run's maximum
      {"inf / inf / inf", "inf", "inf", "inf"},
      {"1 / 2 / 3 / 4 fps", "1", "2", "3"},  // further pieces dropped
      {"1 / 2 fps", "1", "2", ""},           // missing ones empty
      {"fps", "", "", ""},
      {"", "", "", ""},
      {"1|2 / 3 / 4", "1|2", "3", "4"},  // "|" goes when written
      {"1\t/ 2 / 3", "1\t", "2", "3"},   // only blanks are removed
  };
  for (const RatesCase& test : cases) {
    SCOPED_TRACE(test.line);
    Rows rows = ParseLogLines({"DM-Rankin", test.line, "Score = 1"}, Botmatch());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][4], test.min);
    EXPECT_EQ(rows[0][5], test.avg);
    EXPECT_EQ(rows[0][6], test.max);
  }
}

// The score is everything after the first "=", less the next character. "Score = 51.889" loses its
// space, while "Score=51.889" loses the 5.
TEST(ParseLogLinesTest, ScoreLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"Score = 51.889", "51.889"},
      {"Score=51.889", "1.889"},         // one character after "=" is always skipped
      {"Score =  51.889 ", " 51.889 "},  // nothing else is trimmed
      {"Score = 1 = 2", "1 = 2"},
      {"Score 51.889", ""},  // no "="
      {"Score =", ""},       // "=" last
      {"Score = ", ""},      // "=" and exactly one character
      {"==", ""},
      {"=ab", "b"},
      {"", ""},
  };
  for (const auto& [line, score] : cases) {
    SCOPED_TRACE(line);
    Rows rows = ParseLogLines({"DM-Rankin", "1 / 2 / 3 fps", line}, Botmatch());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][7], score);
  }
}

// A block needs three lines, and a trailing block with fewer is dropped.
TEST(ParseLogLinesTest, ShortLastBlockGivesNoRow) {
  const Lines full = {"DM-Rankin", "1 / 2 / 3 fps", "Score = 4", ""};
  EXPECT_TRUE(ParseLogLines({}, Botmatch()).empty());
  EXPECT_TRUE(ParseLogLines({"DM-Rankin"}, Botmatch()).empty());
  EXPECT_TRUE(ParseLogLines({"DM-Rankin", "1 / 2 / 3 fps"}, Botmatch()).empty());
  // Three lines are enough: the fourth is never read.
  EXPECT_EQ(ParseLogLines({"DM-Rankin", "1 / 2 / 3 fps", "Score = 4"}, Botmatch()).size(), 1u);
  // extra lines of a second block are appended. With 0, 1 or 2 of them there is still one row;
  // with 3 the second block completes and gives a second row.
  for (std::size_t extra = 0; extra <= 3; ++extra) {
    Lines lines = full;
    lines.insert(lines.end(), full.begin(), full.begin() + extra);
    EXPECT_EQ(ParseLogLines(lines, Botmatch()).size(), extra < 3 ? 1u : 2u) << extra;
  }
}

// Detail 2 reads as "Current"; 9 is outside the named range and leaves the detail empty.
TEST(ParseLogLinesTest, RowTakesTheRunsSettings) {
  RunContext context = Botmatch();
  context.bots = "0";
  context.detailLevel = 2;
  context.testType = "UT2004 Flyby";
  context.build = "3186";
  context.resolution = "800x600";
  Rows rows = ParseLogLines({"DM-Antalus", "1 / 2 / 3 fps", "Score = 4"}, context);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (ResultRow{"DM-Antalus", "0", "Current", "800x600", "1", "2", "3", "4", "3186",
                                "UT2004 Flyby"}));
  context.detailLevel = 9;
  EXPECT_EQ(ParseLogLines({"DM-Antalus", "1 / 2 / 3 fps", "Score = 4"}, context)[0][2], "");
}

// --- Timedemo lines ---

TEST(ParseLogLinesTest, UT2003TimedemoLine) {
  // Builds read the UT2003 way give rates and score from one line. The map comes from the context,
  // bots is "-1" and the type is "Timedemo".
  Rows rows =
      ParseLogLines({"10.5 / 40.2 / 99.9 fps -- Score = 40.25 more words"}, Timedemo("2225"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (ResultRow{"Match", "-1", "Low", "1024x768", "10.5", "40.2", "99.9", "40.25",
                                "2225", "Timedemo"}));
}

// Rates come from the text before the first "f", with spaces removed, split on "/". The score
// follows the first "=", one character skipped, up to the next space. With no "f" the whole line
// is cut into rates, so the max picks up the trailing words and number.
TEST(ParseLogLinesTest, UT2003TimedemoLineCases) {
  struct Case {
    const char* line;
    ResultRow rates;  // only 4..7 are compared
  };
  const Case cases[] = {
      {"12.500000 / 45.250000 / 99.000000 fps -- Score = 45.250000        rand[1234]",
       {"", "", "", "", "12.500000", "45.250000", "99.000000", "45.250000"}},
      {"10.5 / 40.2 / inf fps -- Score = 40.25        rand[7]",
       {"", "", "", "", "10.5", "40.2", "inf", "40.25"}},
      {"10.5 / 40.2 / 99.9 -- Score = 40.25",  // no "f": the whole line
       {"", "", "", "", "10.5", "40.2", "99.9Score40.25", "40.25"}},
      {"10.5 / 40.2 / 99.9 fps", {"", "", "", "", "10.5", "40.2", "99.9", ""}},  // no "="
      {"1 / 2 / 3 fps Score =", {"", "", "", "", "1", "2", "3", ""}},
      {"1 / 2 / 3 fps Score =x", {"", "", "", "", "1", "2", "3", ""}},
      {"1 / 2 fps = 7", {"", "", "", "", "1", "2", "", "7"}},
      {"", {"", "", "", "", "", "", "", ""}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.line);
    Rows rows = ParseLogLines({test.line}, Timedemo("2999"));
    ASSERT_EQ(rows.size(), 1u);
    for (int i = 4; i <= 7; ++i) EXPECT_EQ(rows[0][i], test.rates[i]) << i;
  }
}

// Builds 3000, 3186 and 3369, and also "999", take the UT2004 form. There, the line's first
// space-delimited word is the score and all three rates are "-1".
TEST(ParseLogLinesTest, UT2004TimedemoLine) {
  for (const char* build : {"3000", "3186", "3369", "999"}) {
    SCOPED_TRACE(build);
    Rows rows = ParseLogLines({"40.25 more words"}, Timedemo(build));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (ResultRow{"Match", "-1", "Low", "1024x768", "-1", "-1", "-1", "40.25",
                                  build, "Timedemo"}));
  }
  EXPECT_EQ(ParseLogLines({"47.123456 fps         rand[42]"}, Timedemo("3369"))[0][7], "47.123456");
  EXPECT_EQ(ParseLogLines({"47.5"}, Timedemo("3369"))[0][7], "47.5");
  // A leading space makes the first word empty, so the score is empty.
  EXPECT_EQ(ParseLogLines({" 47.5"}, Timedemo("3369"))[0][7], "");
}

// Each timedemo line, the empty one included, makes its own row, whatever testType says. The
// scores "1", "" and "3" join to "13".
TEST(ParseLogLinesTest, EveryTimedemoLineGivesARowOfTypeTimedemo) {
  RunContext context = Timedemo("3369");
  context.testType = "UT2004 Botmatch";
  Rows rows = ParseLogLines({"1 a", "", "3 c"}, context);
  ASSERT_EQ(rows.size(), 3u);
  for (const ResultRow& row : rows) {
    EXPECT_EQ(row[1], "-1");
    EXPECT_EQ(row[9], "Timedemo");
  }
  EXPECT_EQ(rows[0][7] + rows[1][7] + rows[2][7], "13");
  // A botmatch row's Type is the test type.
  EXPECT_EQ(ParseLogLines({"DM-Rankin", "1/2/3", "S = 4"}, Botmatch())[0][9], "UT2004 Botmatch");
}

// --- Awkward bytes ---

TEST(ParseLogLinesTest, BinaryBytesAndNulsNeverCrash) {
  // Every byte value from 0 to 255, NUL, CR and LF included.
  std::string junk;
  for (int i = 0; i < 256; ++i) junk += static_cast<char>(i);
  const Lines lines = {junk, junk + "/" + junk, "\0=\0"s + junk, junk, "\xff\xfe", "\0"s};
  for (const RunContext& context : {Botmatch(), Timedemo("2225"), Timedemo("3369")}) {
    Rows rows = ParseLogLines(lines, context);
    EXPECT_EQ(rows.size(), context.timedemo ? lines.size() : 1u);
    for (const ResultRow& row : rows) {
      std::string line = FormatResultLine(row);
      // One "|" after each field and no more shows that no field kept a bar of its own.
      EXPECT_EQ(std::count(line.begin(), line.end(), '|'), kFieldCount);
      EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
      // Splitting the written line gives the row back without its bars, CRs and LFs.
      EXPECT_EQ(SplitResultLine(line), [&] {
        ResultRow clean = row;
        for (std::string& field : clean)
          std::erase_if(field, [](char c) { return c == '|' || c == '\r' || c == '\n'; });
        return clean;
      }());
    }
  }
  Rows rows = ParseLogLines(lines, Botmatch());
  // The score line is NUL, "=", NUL, then junk. The NUL after "=" is the one character skipped,
  // leaving junk exactly.
  EXPECT_EQ(rows[0][7], junk);  // bytes as they stand after "=" and one more
}

TEST(ParseLogLinesTest, TenMegabyteLine) {
  // 10 << 20 is 10,485,760 bytes of '7'.
  const std::string huge(10 << 20, '7');
  Rows rows = ParseLogLines({huge, huge + " / 1 / 2 fps", "Score = " + huge}, Botmatch());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], huge);
  EXPECT_EQ(rows[0][4], huge);
  EXPECT_EQ(rows[0][7], huge);
  // With no "f", "/" or "=" in the line, the whole of it becomes the min and the score stays
  // empty.
  rows = ParseLogLines({huge}, Timedemo("2225"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][4], huge);
  EXPECT_EQ(rows[0][7], "");
}

// --- The OXTMP_LOG line ---

TEST(ResultLineTest, FormatRemovesBarsAndLineBreaks) {
  // Bars, CRs and LFs are removed from inside every field, not only at its ends.
  const ResultRow row = {"DM-|Rankin", "1\r2", "Low\n", "1024x768", "1",
                         "2",          "3",    "4|",    "33\r\n69", "|Custom|"};
  EXPECT_EQ(FormatResultLine(row), "DM-Rankin|12|Low|1024x768|1|2|3|4|3369|Custom|");
  // A default row, all fields empty, writes as ten bars.
  EXPECT_EQ(FormatResultLine(ResultRow{}), "||||||||||");
}

// Settings and log text that contain "|" lose it when written, so every field stays in its place;
// resolution "1024|768" becomes "1024768".
TEST(ResultLineTest, BarsInTheLogOrTheSettingsDoNotShiftFields) {
  RunContext context = Botmatch();
  context.build = "33|69";
  context.testType = "My|Test";
  context.resolution = "1024|768";
  context.bots = "1|2";
  Rows rows = ParseLogLines({"DM-|Rankin", "1| / 2 / 3 fps", "Score = 4|5"}, context);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(FormatResultLine(rows[0]), "DM-Rankin|12|Low|1024768|1|2|3|45|3369|MyTest|");
  context = Timedemo("33|69");
  context.map = "Ma|tch";
  // The UT2004 form reads "4|0 x" as score "4|0", written as "40". The map "Ma|tch" and build
  // "33|69" lose their bars too.
  EXPECT_EQ(FormatResultLine(ParseLogLines({"4|0 x"}, context)[0]),
            "Match|-1|Low|1024x768|-1|-1|-1|40|3369|Timedemo|");
}

TEST(ResultLineTest, SplitFullShortAndLongLines) {
  const ResultRow full = {"DM-Rankin", "12",     "Low",    "1024x768", "27.46",
                          "51.85",     "108.35", "51.889", "3369",     "Custom"};
  EXPECT_EQ(SplitResultLine("DM-Rankin|12|Low|1024x768|27.46|51.85|108.35|51.889|3369|Custom|"),
            full);
  // Text after the tenth "|" is ignored.
  EXPECT_EQ(
      SplitResultLine("DM-Rankin|12|Low|1024x768|27.46|51.85|108.35|51.889|3369|Custom|x|y|z"),
      full);
  // Short lines: missing fields are empty; a last field without its "|" runs to the end.
  EXPECT_EQ(SplitResultLine("DM-Rankin|12|Low|"),
            (ResultRow{"DM-Rankin", "12", "Low", "", "", "", "", "", "", ""}));
  EXPECT_EQ(SplitResultLine("DM-Rankin|12|Lo"),
            (ResultRow{"DM-Rankin", "12", "Lo", "", "", "", "", "", "", ""}));
  EXPECT_EQ(SplitResultLine("DM-Rankin"),
            (ResultRow{"DM-Rankin", "", "", "", "", "", "", "", "", ""}));
  // An empty line, ten bars alone, or more than ten bars all give the default row.
  EXPECT_EQ(SplitResultLine(""), ResultRow{});
  EXPECT_EQ(SplitResultLine("||||||||||"), ResultRow{});
  EXPECT_EQ(SplitResultLine("|||||||||||||"), ResultRow{});
  // Bytes other than "|" are kept, a NUL included.
  EXPECT_EQ(SplitResultLine("a\0b|\xff|"s)[0], "a\0b"s);
}

// The round trip holds for a row with no bars or line breaks, an empty detail included.
TEST(ResultLineTest, FormatThenSplitGivesTheRowBack) {
  const ResultRow row = {"Match", "-1", "",      "640x480", "-1",
                         "-1",    "-1", "40.25", "3369",    "Timedemo"};
  EXPECT_EQ(SplitResultLine(FormatResultLine(row)), row);
}

}  // namespace
}  // namespace results
