// The comparison page: its exact text, scaling over the selected rows, the sections the
// first row allows; and pages of every kind over large and hostile lists.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "report/pages.h"
#include "support/page_form.h"

namespace olvex::testing {
namespace {

using results::ResultRow;
using Texts = std::vector<std::string>;

// Only map, min, avg, max and score vary, at positions 0, 4, 5, 6 and 7; bots is fixed at "8", so
// no row here is a timedemo unless a test changes it.
ResultRow Row(std::string map, std::string min, std::string avg, std::string max,
              std::string score) {
  return {std::move(map), "8",
          "High",         "1024x768",
          std::move(min), std::move(avg),
          std::move(max), std::move(score),
          "3369",         "Botmatch"};
}

// Each section scales to its own largest figure: min 30/60 gives 50%, avg 40.0/45.50 gives
// 87.9121% (six significant digits), equal maxima give 100% each, and score 1/3 gives 33.3333%.
// Labels repeat the row's own text, such as "45.50" and "40.0", without reformatting.
TEST(ComparisonPageTest, TwoRowsGiveExactlyThisPage) {
  const std::string expected =
      "<html>\n<head>\n<link rel=\"stylesheet\" type=\"text/css\" href=\"olvex/olvexs.css\" />\n"
      "</head>\n<body>\n\n<div id=\"headbg\"></div>\n<div id=\"header\"></div>\n"
      "<div id=\"banner\"></div>\n<div id=\"neck\">Offline Olvex Comparison</div>\n"
      "<div id=\"content\">\n"
      "<div id=\"title\"><img src=\"olvex/compare.png\" alt=\"Compare Results\"></div>\n\n"
      "<table class=\"info\" cellspacing=\"0\"><tr>\n<td class=\"ul\"></td>\n"
      "<td class=\"uc\"></td>\n<td class=\"ur\"></td>\n"
      "</tr><tr><td class=\"ml\"></td><td class=\"mc\">\n"
      "<div id=\"results\" style=\"color: #000000; margin-bottom: 0px;\">\n"
      "<h3>Minimum FPS</h3>\n"
      "<div id=\"bar\" style=\"width: 50%\">DM-A.ut2 30</div>\n"
      "<div id=\"bar\" style=\"width: 100%\">CTF-B.ut2 60</div>\n"
      "<h3>Average FPS</h3>\n"
      "<div id=\"bar\" style=\"width: 100%\">DM-A.ut2 45.50</div>\n"
      "<div id=\"bar\" style=\"width: 87.9121%\">CTF-B.ut2 40.0</div>\n"
      "<h3>Maximum FPS</h3>\n"
      "<div id=\"bar\" style=\"width: 100%\">DM-A.ut2 90</div>\n"
      "<div id=\"bar\" style=\"width: 100%\">CTF-B.ut2 90</div>\n"
      "<h3>FPS Score</h3>\n"
      "<div id=\"bar\" style=\"width: 33.3333%\">DM-A.ut2 1</div>\n"
      "<div id=\"bar\" style=\"width: 100%\">CTF-B.ut2 3</div>\n"
      "</div>\n"
      "</td><td class=\"mr\"></td></tr><tr><td class=\"ll\"></td><td class=\"lc\"></td>"
      "<td class=\"lr\"></td></tr></table>\n\n"
      "<div id=\"foot\">" +
      std::string(report::kFooterLine) + "</div>\n</div>\n</body>\n</html>";
  // With false, all four sections are drawn.
  EXPECT_EQ(report::ComparisonPage({Row("DM-A.ut2", "30", "45.50", "90", "1"),
                                    Row("CTF-B.ut2", "60", "40.0", "90", "3")},
                                   false),
            expected);
}

// With true, only the score section is drawn: 45 over the best 90 gives 50.
TEST(ComparisonPageTest, ScoreOnlyWhenTheListStartsWithATimedemo) {
  const std::string page = report::ComparisonPage(
      {Row("DM-A", "30", "40", "50", "45"), Row("DM-B", "60", "80", "100", "90")}, true);
  EXPECT_EQ(page.find("<h3>Minimum FPS</h3>"), std::string::npos);
  EXPECT_EQ(page.find("<h3>Average FPS</h3>"), std::string::npos);
  EXPECT_EQ(page.find("<h3>Maximum FPS</h3>"), std::string::npos);
  EXPECT_NE(page.find("<h3>FPS Score</h3>\n"), std::string::npos);
  EXPECT_EQ(BarWidths(page), (Texts{"50", "100"}));
  EXPECT_EQ(BarLabels(page), (Texts{"DM-A 45", "DM-B 90"}));
}

// Traced: -10 and -20 scale to -10, the greater, so -20 gives 200; "inf" as best gives 10/inf = 0
// and inf/inf = nan, both no bar; a nan second score never beats 10; 1e-9 over 1e9 times 100 is
// 1e-16; -3e9 times 100 is beyond an int, so no bar; "fast" and "" read as 0, giving 0/0.
TEST(ComparisonPageTest, WidthsOfTheScoreSection) {
  struct Case {
    Texts scores;
    Texts widths;
  };
  const Case cases[] = {
      {{"7", "7", "7"}, {"100", "100", "100"}},
      {{"0", "0"}, {"0", "0"}},  // 0 / 0
      {{"0", "12.5"}, {"0", "100"}},
      {{"-10", "-20"}, {"100", "200"}},
      {{"inf", "10"}, {"0", "0"}},
      {{"10", "nan"}, {"100", "0"}},
      {{"1e-9", "1e9"}, {"1e-16", "100"}},
      {{"-3e9", "1"}, {"0", "100"}},
      {{"fast", ""}, {"0", "0"}},
  };
  for (const Case& test : cases) {
    std::vector<ResultRow> rows;
    for (const std::string& score : test.scores) rows.push_back(Row("M", "1", "1", "1", score));
    // The first score is streamed with a failure so the failing case can be told apart.
    EXPECT_EQ(BarWidths(report::ComparisonPage(rows, true)), test.widths) << test.scores[0];
  }
}

// Map and score text are joined by one space; the page holds them escaped (no raw "<b>" or "<x>"),
// while the UTF-8 bytes pass through unchanged.
TEST(ComparisonPageTest, LabelsAreTheMapAndTheListsTextEscaped) {
  const std::string page =
      report::ComparisonPage({Row("DM-\"<x>\"&", "1", "1", "1", "<b>5</b>"),
                              Row("CTF-\xC3\xA9t\xC3\xA9", "1", "1", "1", "10")},
                             true);
  EXPECT_EQ(BarLabels(page), (Texts{"DM-\"<x>\"& <b>5</b>", "CTF-\xC3\xA9t\xC3\xA9 10"}));
  EXPECT_EQ(page.find("<b>"), std::string::npos);
  EXPECT_EQ(page.find("<x>"), std::string::npos);
}

// A thousand rows with thousand-character names: every page is complete and quick.
TEST(LargePagesTest, AThousandRowsWithLongNamesGiveCompletePages) {
  // Each name is 1000 copies of one letter cycling through a to z, with its first six characters
  // replaced by markup characters so every name needs escaping.
  std::vector<ResultRow> rows;
  for (int i = 0; i < 1000; ++i) {
    std::string name(1000, static_cast<char>('a' + i % 26));
    name.replace(0, 6, "<&\"x\">");
    // min is i and score is i + 1, so the scores run 1 to 1000.
    rows.push_back(Row(name, std::to_string(i), "2", "3", std::to_string(i + 1)));
  }
  report::ResultsPageInput input;
  input.rows = rows;
  input.onlineHost = "h";
  // The clock covers all three pages: results, timedemo results and comparison.
  const auto start = std::chrono::steady_clock::now();
  const std::string results = report::ResultsPage(input);
  std::vector<ResultRow> timedemo = rows;
  // Setting the first row's bots field to "-1" makes the whole list a timedemo: one bar per row,
  // and the last score, 1000, is the best, so its bar is 100.
  timedemo[0][1] = "-1";
  input.rows = timedemo;
  const std::string timedemoPage = report::ResultsPage(input);
  const std::string compare = report::ComparisonPage(rows, false);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 2.0);

  for (const std::string* page : {&results, &timedemoPage, &compare}) {
    EXPECT_TRUE(page->ends_with("</div>\n</div>\n</body>\n</html>"));
    // No page may contain the unescaped "<&" that begins every name.
    EXPECT_EQ(page->find("<&"), std::string::npos);
  }
  EXPECT_EQ(FormField(results, "num_maps"), "1000");
  // Map fields are numbered from 1, joined with "|" and end with a trailing "|".
  EXPECT_EQ(FormField(results, "olvex_map1000"),
            rows[999][0] + "|8|High|1024x768|999|2|3|1000|3369|Botmatch|");
  // 4000 is four bars for each of the 1000 botmatch rows; the comparison page likewise draws four
  // sections of 1000 bars.
  EXPECT_EQ(BarWidths(results).size(), 4000u);
  EXPECT_EQ(BarWidths(timedemoPage).size(), 1000u);
  EXPECT_EQ(BarWidths(timedemoPage).back(), "100");
  EXPECT_EQ(BarWidths(compare).size(), 4000u);
  // The total 500500 (1 + 2 + ... + 1000).
  EXPECT_NE(results.find("<center>\n<img src=\"Olvex/05.png\"><img src=\"Olvex/00.png\"><img "
                         "src=\"Olvex/00.png\"><img src=\"Olvex/05.png\">"),
            std::string::npos);
}

}  // namespace
}  // namespace olvex::testing
