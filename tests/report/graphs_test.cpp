// The graph sections: bar widths and labels to the digit, the kind chosen by the first row,
// the total as digit images, and figures that are no numbers.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "report/pages.h"
#include "support/comma_locale.h"
#include "support/page_form.h"
#include "support/temp_dir.h"

namespace olvex::testing {
namespace {

using results::ResultRow;
using Texts = std::vector<std::string>;

// Unlike the comparison file's helper, bots is a parameter here at position 1, since it decides
// between flyby, botmatch and timedemo.
ResultRow Row(std::string map, std::string bots, std::string min, std::string avg, std::string max,
              std::string score) {
  return {std::move(map), std::move(bots), "High",           "1024x768", std::move(min),
          std::move(avg), std::move(max),  std::move(score), "3369",     "Botmatch"};
}

// Each figure is read as its leading number and truncated, and the largest truncated figure (the
// first when tied) sets the scale. Width is figure / (largest × 0.01), truncated: 29, 45, 80, 57
// give 29/0.8 = 36.25 → 36, 56, 100 and 71. Labels print the untruncated figure with two decimals,
// so 200.999 shows as 201.00.
TEST(BotmatchGraphTest, BarsAreTruncatedPercentagesOfTheLargestTruncatedFigure) {
  struct Case {
    const char *min, *avg, *max, *score;
    Texts widths;
    Texts labels;
  };
  // In the infinite-maximum case the scale is the score's 57: 29/0.57 = 50.9 → 50, 45/0.57 = 78.9
  // → 78. With all figures -1, -1/-0.01 gives 100 for every bar.
  const Case cases[] = {
      {"29.9",
       "45.5",
       "80.7",
       "57.3",
       {"36", "56", "100", "71"},
       {"Min 29.90", "Avg 45.50", "Max 80.70", "Score 57.30"}},
      // 57 / (57 x 0.01) is just below 100 in double precision.
      {"20.5",
       "35.25",
       "57.9",
       "41.0",
       {"35", "61", "99", "71"},
       {"Min 20.50", "Avg 35.25", "Max 57.90", "Score 41.00"}},
      // The score may be the largest; the first of equal largest values stands.
      {"10",
       "20",
       "30",
       "200.999",
       {"5", "10", "15", "100"},
       {"Min 10.00", "Avg 20.00", "Max 30.00", "Score 201.00"}},
      // All truncate to 0: 0 / 0 is drawn as no bar.
      {"0.5",
       "0",
       "abc",
       "",
       {"0", "0", "0", "0"},
       {"Min 0.50", "Avg 0.00", "Max 0.00", "Score 0.00"}},
      // A crashed run's infinite maximum leaves the other bars on their own scale.
      {"29.9",
       "45.5",
       "inf",
       "57.3",
       {"50", "78", "0", "99"},
       {"Min 29.90", "Avg 45.50", "Max inf", "Score 57.30"}},
      {"nan",
       "-inf",
       "3e9",
       "50",
       {"0", "0", "0", "100"},
       {"Min nan", "Avg -inf", "Max 3000000000.00", "Score 50.00"}},
      {"-1",
       "-1",
       "-1",
       "-1",
       {"100", "100", "100", "100"},
       {"Min -1.00", "Avg -1.00", "Max -1.00", "Score -1.00"}},
      // Leading numbers as atof reads them.
      {" 12.5fps",
       "+25x",
       "50.",
       ".5e2",
       {"24", "50", "100", "100"},
       {"Min 12.50", "Avg 25.00", "Max 50.00", "Score 50.00"}},
  };
  // The streamed min and max identify which case failed.
  for (const Case& test : cases) {
    const std::string section =
        report::BotmatchGraph(Row("DM-A", "4", test.min, test.avg, test.max, test.score));
    EXPECT_EQ(BarWidths(section), test.widths) << test.min << " " << test.max;
    EXPECT_EQ(BarLabels(section), test.labels) << test.min << " " << test.max;
  }
}

// Only bots exactly "0" earns the "(Flyby Benchmark)" tag; the loop shows "00", " 0", "0 " and ""
// printed as they are. The build and map are escaped, and these bars end with ";".
TEST(BotmatchGraphTest, SectionTextAndTheFlybyLabel) {
  ResultRow row = Row("DM-<Asbestos>.ut2", "0", "10", "20", "40", "20");
  row[2] = "Low";
  row[3] = "640x480";
  row[8] = "2225 & up";
  EXPECT_EQ(report::BotmatchGraph(row),
            "<h3 style=\"margin-bottom: 0px;\">DM-&lt;Asbestos&gt;.ut2</h3>\n"
            "<b>Build 2225 &amp; up</b><br><br>\n"
            "Bots: 0 (Flyby Benchmark)<br>\nDetail: Low<br>\nResolution: 640x480<br><br>\n\n"
            "<div id=\"results\">\n"
            "<div id=\"bar\" style=\"width: 25%;\">Min 10.00</div>\n"
            "<div id=\"bar\" style=\"width: 50%;\">Avg 20.00</div>\n"
            "<div id=\"bar\" style=\"width: 100%;\">Max 40.00</div>\n"
            "<div id=\"bar\" style=\"width: 50%;\">Score 20.00</div>\n"
            "</div>\n\n");
  for (const char* bots : {"12", "00", " 0", "0 ", ""}) {
    row[1] = bots;
    EXPECT_NE(report::BotmatchGraph(row).find("Bots: " + std::string(bots) + "<br>\n"),
              std::string::npos)
        << "[" << bots << "]";
  }
}

// Width is score × 100 / best, written with six significant digits: 12.345678 over 1234.5678 gives
// 1; 1e-7 over 2e6 gives 5e-12. An infinite best gives 0 and nan, and -5e9 × 100 is beyond an int,
// all drawn as no bar.
TEST(TimedemoGraphTest, OneBarPerRowScaledToTheBestScoreInStreamFormat) {
  struct Case {
    Texts scores;
    Texts widths;
    Texts labels;
  };
  const Case cases[] = {
      {{"50", "100"}, {"50", "100"}, {"Score 50", "Score 100"}},
      {{"87.654321", "100"}, {"87.6543", "100"}, {"Score 87.6543", "Score 100"}},
      {{"1234.5678", "12.345678"}, {"100", "1"}, {"Score 1234.57", "Score 12.3457"}},
      {{"3", "3", "3"}, {"100", "100", "100"}, {"Score 3", "Score 3", "Score 3"}},
      // The best score 0 gives 0 / 0: no bar.
      {{"0", "0"}, {"0", "0"}, {"Score 0", "Score 0"}},
      {{"1e-7", "2000000"}, {"5e-12", "100"}, {"Score 1e-07", "Score 2e+06"}},
      {{"inf", "50"}, {"0", "0"}, {"Score inf", "Score 50"}},
      // A first score that is no number stays the best: nothing compares greater.
      {{"nan", "50"}, {"0", "0"}, {"Score nan", "Score 50"}},
      // Widths beyond an int are no bar either.
      {{"-5e9", "1"}, {"0", "100"}, {"Score -5e+09", "Score 1"}},
  };
  for (const Case& test : cases) {
    std::vector<ResultRow> rows;
    for (const std::string& score : test.scores) {
      // Every field but the score is "-1", marking each row as a timedemo.
      rows.push_back(Row("DM-A", "-1", "-1", "-1", "-1", score));
    }
    std::string page;
    report::TimedemoGraphs(rows, page);
    EXPECT_EQ(BarWidths(page), test.widths) << test.scores[0];
    EXPECT_EQ(BarLabels(page), test.labels) << test.scores[0];
  }
}

TEST(TimedemoGraphTest, SectionTextAndTheSumOfTheScores) {
  std::vector<ResultRow> rows = {Row("DM-A", "-1", "-1", "-1", "-1", "50"),
                                 Row("DM-B \"x\"", "-1", "-1", "-1", "-1", "100.25")};
  rows[1][2] = "Low";
  rows[1][3] = "800x600";
  std::string page;
  // The return value is the plain sum of the scores, 50 + 100.25 = 150.25, while the sections are
  // appended to the string passed in.
  EXPECT_EQ(report::TimedemoGraphs(rows, page), 150.25);
  EXPECT_TRUE(page.starts_with("<br><br><br>\n<div id=\"results\" style=\"color: #000000;\">\n"));
  EXPECT_TRUE(page.ends_with(
      "<div id=\"results\" style=\"color: #000000;\">\n"
      "<h3 style=\"margin-bottom: 0px;\">DM-B &quot;x&quot;</h3>\n<b>Build 3369</b><br><br>\n"
      "Timedemo<br>\nDetail: Low<br>\nResolution: 800x600<br><br>\n\n"
      "<div id=\"bar\" style=\"width: 100%;\">Score 100.25</div>\n</div>\n"));
  std::string none;
  // An empty list still appends the three leading breaks and sums to 0.
  EXPECT_EQ(report::TimedemoGraphs({}, none), 0.0);
  EXPECT_EQ(none, "<br><br><br>\n");
}

// Only a first row with bots exactly "-1" or min exactly "-1" makes a timedemo; "-1.0", " -1" and
// "-1 " do not. The choice then applies to the botmatch second row too: 2 bars for two timedemo
// rows against 8 for two botmatch rows.
TEST(GraphsTest, TheFirstRowChoosesTheKindForEveryRow) {
  struct Case {
    std::string firstBots, firstMin;
    bool timedemo;
  };
  const Case cases[] = {
      {"-1", "30", true}, {"12", "-1", true},    {"12", "30", false},
      {"0", "30", false}, {"-1.0", "30", false}, {" -1", "-1 ", false},
  };
  for (const Case& test : cases) {
    std::vector<ResultRow> rows = {Row("DM-First", test.firstBots, test.firstMin, "40", "50", "45"),
                                   Row("DM-Botmatch", "8", "30", "40", "50", "45")};
    const std::string page = report::Graphs(rows);
    EXPECT_EQ(BarWidths(page).size(), test.timedemo ? 2u : 8u)
        << test.firstBots << "/" << test.firstMin;
    EXPECT_EQ(page.find("Timedemo<br>") != std::string::npos, test.timedemo);
    EXPECT_EQ(page.starts_with("<br><br><br>\n"), test.timedemo);
  }
}

TEST(GraphsTest, TheTotalIsDrawnOneImagePerCharacter) {
  // Dropping the 7 characters of "Olvex/0" and the 4 of ".png" leaves one character of the total
  // per image.
  auto images = [](const std::string& page) {
    std::string chars;
    for (const std::string& src : ImageSources(page)) {
      EXPECT_TRUE(src.starts_with("Olvex/0") && src.ends_with(".png")) << src;
      chars += src.substr(7, src.size() - 11);
    }
    return chars;
  };
  struct Case {
    std::vector<ResultRow> rows;
    std::string total;
  };
  // The total is printed with six decimals; an infinite or nan sum, including inf plus -inf, is
  // drawn as 0.000000.
  const Case cases[] = {
      {{Row("A", "-1", "-1", "-1", "-1", "50"), Row("B", "-1", "-1", "-1", "-1", "100")},
       "150.000000"},
      {{Row("A", "-1", "-1", "-1", "-1", "2345.5")}, "2345.500000"},
      {{Row("A", "8", "1", "2", "3", "1000"), Row("B", "8", "1", "2", "3", "2000.5")},
       "3000.500000"},
      {{}, "0.000000"},
      {{Row("A", "8", "1", "2", "3", "-12.5")}, "-12.500000"},
      // A total that is no finite number is drawn as 0.
      {{Row("A", "8", "1", "2", "3", "inf")}, "0.000000"},
      {{Row("A", "8", "1", "2", "3", "inf"), Row("B", "8", "1", "2", "3", "-inf")}, "0.000000"},
      {{Row("A", "-1", "-1", "-1", "-1", "nan")}, "0.000000"},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(images(report::Graphs(test.rows)), test.total);
  }
  // 150 becomes "150.000000", ten images, with "." drawn as 0..png.
  EXPECT_EQ(report::TotalImages(150),
            "<center>\n<img src=\"Olvex/01.png\"><img src=\"Olvex/05.png\"><img "
            "src=\"Olvex/00.png\"><img src=\"Olvex/0..png\"><img src=\"Olvex/00.png\"><img "
            "src=\"Olvex/00.png\"><img src=\"Olvex/00.png\"><img src=\"Olvex/00.png\"><img "
            "src=\"Olvex/00.png\"><img src=\"Olvex/00.png\"></center>\n");
  // The fifth of the eleven images of 2345.5 is the decimal point.
  EXPECT_EQ(ImageSources(report::TotalImages(2345.5)).size(), 11u);
  // "2345.500000" has eleven characters, with the point at index 4.
  EXPECT_EQ(ImageSources(report::TotalImages(2345.5))[4], "Olvex/0..png");
}

TEST(NumberFormatTest, WidthsAndLabelsAsTheStreamAndPrintfWriteThemInTheCLocale) {
  const std::pair<double, const char*> widths[] = {
      {100, "100"},           {87.654321, "87.6543"},
      {1234.5678, "1234.57"}, {0.5, "0.5"},
      {999999.5, "1e+06"},    {1e6, "1e+06"},
      {0.0001, "0.0001"},     {0.00001, "1e-05"},
      {-2.5, "-2.5"},         {2147483647, "2.14748e+09"},
      {2147483648.0, "0"},    {-2147483649.0, "0"},
      {1.0 / 0.0, "0"},       {-1.0 / 0.0, "0"},
      {0.0 / 0.0, "0"},
  };
  for (const auto& [value, text] : widths) EXPECT_EQ(report::StreamWidth(value), text) << value;
  const std::pair<double, const char*> labels[] = {
      {29.9, "29.90"},     {0.005, "0.01"},    {0.015, "0.01"},      {-0.004, "-0.00"},
      {1e6, "1000000.00"}, {1.0 / 0.0, "inf"}, {-1.0 / 0.0, "-inf"}, {0.0 / 0.0, "nan"},
  };
  for (const auto& [value, text] : labels) {
    EXPECT_EQ(report::TwoDecimals(value), text) << value;
    if (std::isfinite(value)) {
      char printed[64];
      std::snprintf(printed, sizeof printed, "%.2f", value);
      EXPECT_EQ(report::TwoDecimals(value), printed);
    }
  }
}

// The Qt program runs under the user's locale, whose decimal point may be a comma.
TEST(NumberFormatTest, PagesIgnoreTheUsersLocale) {
  // Held in an optional so the comma locale can be dropped before the checks, covering only the
  // building of the pages.
  std::optional<ScopedCommaLocale> comma(std::in_place);
  if (!comma->active()) GTEST_SKIP() << "no locale with a decimal comma on this machine";
  char printed[16];
  std::snprintf(printed, sizeof printed, "%.1f", 1.5);
  const std::string botmatch = report::Graphs({Row("A", "8", "29.9", "45.5", "80.7", "57.3")});
  const std::string timedemo = report::Graphs(
      {Row("A", "-1", "-1", "-1", "-1", "87.654321"), Row("B", "-1", "-1", "-1", "-1", "100,5")});
  const std::string compare = report::ComparisonPage(
      {Row("A", "8", "1", "2", "3", "1.5"), Row("B", "8", "1", "2", "3", "2")}, true);
  comma.reset();
  // Checked after the reset: printf under the comma locale did write "1,5", so the pages' dots are
  // their own doing.
  ASSERT_STREQ(printed, "1,5");  // the C library itself does use the comma
  EXPECT_EQ(BarLabels(botmatch), (Texts{"Min 29.90", "Avg 45.50", "Max 80.70", "Score 57.30"}));
  EXPECT_EQ(BarWidths(timedemo), (Texts{"87.6543", "100"}));
  EXPECT_EQ(BarLabels(timedemo), (Texts{"Score 87.6543", "Score 100"}));
  EXPECT_NE(timedemo.find("<img src=\"Olvex/0..png\">"), std::string::npos);
  // 1.5 over the best 2 gives 75.
  EXPECT_EQ(BarWidths(compare), (Texts{"75", "100"}));
}

}  // namespace
}  // namespace olvex::testing
