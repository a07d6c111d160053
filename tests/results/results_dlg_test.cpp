// The results window: filling from OXTMP_LOG, the flags, sorting by column with the
// process-wide state, and the question before rows are lost.
#include "results/results_dlg.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/test_host.h"

namespace olvex::testing {
namespace {

using results::CResultsDlg;
using results::IDC_DISMISS;
using results::IDC_RESULTS_LIST;

// The exact confirmation text; ExpectMessageBox matches it in full, so any rewording of the
// dialog's question breaks these tests.
constexpr const char* kQuestion =
    "You have not submitted or saved your benchmark.\n"
    "Closing this dialog will erase the benchmark data.\n"
    "Are you sure you want to close this dialog?";

class ResultsWindowTest : public ::testing::Test {
 protected:
  // Resets the process-wide sort column and direction because they outlive every window. Without
  // this, a column clicked in an earlier test would make the next test's first click on that
  // column sort descending. The temporary folder is made the working directory, and the log is
  // written there.
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(dir.path()));
    std::filesystem::current_path(dir.path());
    results::g_nSortColumn = -1;
    results::g_bSortAscending = true;
  }
  void WriteTempLog(const std::string& text) { dir.Write("OXTMP_LOG", text); }
  // Column `column` of every row, top to bottom.
  std::vector<std::string> Column(const CResultsDlg& dlg, int column) const {
    std::vector<std::string> cells;
    for (int row = 0; row < dlg.m_list.GetItemCount(); ++row) {
      cells.push_back(dlg.m_list.GetItemText(row, column));
    }
    return cells;
  }

  // Declared first, so it is built before the other members and destroyed after them.
  TempDir dir{"olvex-results-"};
  ScopedWorkingDirectory cwd;
  TestHost host;
};

// Mixes "\r\n" and "\n" line ends and two maps that differ only in case, to show how rows are
// split and ordered.
TEST_F(ResultsWindowTest, ShowsTheRowsByMapAndEmptiesTheTemporaryLog) {
  WriteTempLog(
      "DM-Rankin.ut2|12|Current|640x480|27.46|51.85|108.35|51.889|3369|Custom|\r\n"
      "CTF-Face3.ut2|12|Current|640x480|30.1|60.2|120.3|60.5|3369|Custom|\r\n"
      "DM-Rankin.ut2|12|Current|1024x768|20.5|41.2|99.0|41.3|3369|Custom|\n"
      "ctf-citadel.ut2|12|Current|1024x768|25|45|95|45.1|3369|Custom|\n");
  CResultsDlg dlg(host);
  ASSERT_TRUE(host.Open(dlg));
  EXPECT_EQ(dlg.GetWindowText(), "Olvex Results");
  ASSERT_EQ(dlg.m_list.columns().size(), 10u);
  const char* headings[] = {"Map",     "Bots",    "Detail", "Resolution", "Min FPS",
                            "Avg FPS", "Max FPS", "Score",  "Build",      "Type"};
  // Build and Type exist as the ninth and tenth columns but with width 0.
  const int widths[] = {142, 36, 64, 88, 72, 72, 72, 72, 0, 0};
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(dlg.m_list.columns()[i].heading, headings[i]);
    EXPECT_EQ(dlg.m_list.columns()[i].width, widths[i]);
  }
  // Sorted by Map text as inserted, ignoring case; equal maps keep the log's order.
  EXPECT_EQ(Column(dlg, 0), (std::vector<std::string>{"ctf-citadel.ut2", "CTF-Face3.ut2",
                                                      "DM-Rankin.ut2", "DM-Rankin.ut2"}));
  EXPECT_EQ(Column(dlg, 3),
            (std::vector<std::string>{"1024x768", "640x480", "640x480", "1024x768"}));
  // After sorting, row 2 is the log's first line, the one that ended in "\r\n"; its score and type
  // cells are exact, so the line end does not leak into them.
  EXPECT_EQ(dlg.m_list.GetItemText(2, 7), "51.889");
  EXPECT_EQ(dlg.m_list.GetItemText(2, 9), "Custom");
  // Opening the window empties the temporary log. NothingToLoseClosesAtOnce relies on this for a
  // second window that finds nothing.
  EXPECT_EQ(ReadFile((dir / "OXTMP_LOG").string()).value_or(""), "");
  // A fresh botmatch log is both submittable and unsaved, the pair that makes closing ask first.
  EXPECT_TRUE(dlg.m_bSubmittable);
  EXPECT_TRUE(dlg.m_bUnsaved);
}

// Submittability follows whichever row sorts to the top. A Timedemo on top makes the results
// unsubmittable. In the third case "AS-Convoy.ut2" sorts above "ZZ-Demo", so the Custom row
// decides. An empty log leaves the flag true.
TEST_F(ResultsWindowTest, TimedemoRowsFirstMakeTheResultsUnsubmittable) {
  struct Case {
    const char* log;
    bool submittable;
  };
  const Case cases[] = {
      {"Olvex-Rankin|-1|Current|640x480|-1|-1|-1|40.25|3369|Timedemo|\n", false},
      {"DM-Rankin.ut2|12|Low|640x480|1|2|3|2|3369|Custom|\n", true},
      // Sorted first by Map: the botmatch row decides.
      {"ZZ-Demo|-1|Low|640x480|-1|-1|-1|40|3369|Timedemo|\nAS-Convoy.ut2|8|Low|640x480|1|2|3|2|"
       "3369|Custom|\n",
       true},
      {"", true},
  };
  // Each case builds its own host and window, so message boxes and dialog state from one case
  // cannot reach the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    WriteTempLog(c.log);
    TestHost host;
    CResultsDlg dlg(host);
    ASSERT_TRUE(host.Open(dlg));
    EXPECT_EQ(dlg.m_bSubmittable, c.submittable);
  }
}

// A four-field line is padded to ten with empty cells. The blank line makes no row. Fields past
// the tenth ("extra", "more") are dropped, so row 1 ends in "9". A line with no bars becomes a Map
// on its own.
TEST_F(ResultsWindowTest, ShortAndOddLinesGiveTenFieldsAndBlankLinesNoRow) {
  WriteTempLog("DM-A.ut2|12|Low|\n\nDM-B.ut2|1|2|3|4|5|6|7|8|9|extra|more\nno bars at all\n");
  CResultsDlg dlg(host);
  ASSERT_TRUE(host.Open(dlg));
  ASSERT_EQ(dlg.m_list.GetItemCount(), 3);
  EXPECT_EQ(dlg.m_list.GetItemText(0, 0), "DM-A.ut2");
  EXPECT_EQ(dlg.m_list.GetItemText(0, 2), "Low");
  EXPECT_EQ(dlg.m_list.GetItemText(0, 3), "");
  EXPECT_EQ(dlg.m_list.GetItemText(1, 9), "9");
  EXPECT_EQ(dlg.m_list.GetItemText(2, 0), "no bars at all");
}

// Bots values "16", "0", "2" and "-1" show numeric keys ordering "-1" < "2" < "16", while "0"
// falls after all of them.
TEST_F(ResultsWindowTest, ColumnClicksSortAscendingThenDescendingAndTheStateOutlivesTheWindow) {
  WriteTempLog(
      "DM-Rankin.ut2|16|Low|640x480|1|51.85|3|4|3369|Custom|\n"
      "DM-Rankin.ut2|0|High|640x480|1|51.20|3|4|3369|Custom|\n"
      "DM-Rankin.ut2|2|Current|640x480|1|9|3|4|3369|Custom|\n"
      "DM-Rankin.ut2|-1|Custom|640x480|1|100|3|4|3369|Custom|\n");
  {
    CResultsDlg dlg(host);
    ASSERT_TRUE(host.Open(dlg));
    host.ClickColumn(dlg, IDC_RESULTS_LIST, 1);
    // "0" is keyed as text (4800), after every number.
    EXPECT_EQ(Column(dlg, 1), (std::vector<std::string>{"-1", "2", "16", "0"}));
    // A second click on the same column reverses the order exactly and clears the shared ascending
    // flag.
    host.ClickColumn(dlg, IDC_RESULTS_LIST, 1);
    EXPECT_EQ(Column(dlg, 1), (std::vector<std::string>{"0", "16", "2", "-1"}));
    EXPECT_FALSE(results::g_bSortAscending);
    // Another column starts ascending, by text keys: "Custom" 7268, "Current" 7372,
    // "High" 7512, "Low" 7830.
    host.ClickColumn(dlg, IDC_RESULTS_LIST, 2);
    EXPECT_EQ(Column(dlg, 2), (std::vector<std::string>{"Custom", "Current", "High", "Low"}));
    // The Detail sort left Custom(100), Current(9), High(51.20), Low(51.85). Sorting Avg FPS
    // ascending puts 9 first and 100 last. The two keyed 51 keep High's 51.20 ahead of Low's
    // 51.85.
    host.ClickColumn(dlg, IDC_RESULTS_LIST, 5);
    // 51.20 and 51.85 share the key 51 and keep the order the last sort left them in.
    EXPECT_EQ(Column(dlg, 5), (std::vector<std::string>{"9", "51.20", "51.85", "100"}));
    EXPECT_EQ(results::g_nSortColumn, 5);
    // Answering No keeps the window open, and its rows with it.
    host.ExpectMessageBox(kQuestion, ui::IDNO);
    host.Click(dlg, ui::IDOK);  // Enter asks as well
    EXPECT_FALSE(dlg.ended());
  }

  WriteTempLog(
      "DM-A.ut2|1|Low|640x480|1|20|3|4|3369|Custom|\n"
      "DM-B.ut2|1|Low|640x480|1|30|3|4|3369|Custom|\n");
  // The first window is gone, but g_nSortColumn is still 5 with ascending true. Clicking column 5
  // on the new window therefore flips straight to descending.
  CResultsDlg next(host);
  ASSERT_TRUE(host.Open(next));
  host.ClickColumn(next, IDC_RESULTS_LIST, 5);  // the column clicked last: now descending
  EXPECT_EQ(Column(next, 5), (std::vector<std::string>{"30", "20"}));
}

// Every way out asks while unsaved rows are shown. No keeps the window; Yes ends it with IDOK for
// Dismiss and Enter and IDCANCEL for Escape and the close box.
TEST_F(ResultsWindowTest, DismissEnterEscapeAndCloseBoxAskBeforeRowsAreLost) {
  WriteTempLog("DM-A.ut2|1|Low|640x480|1|20|3|4|3369|Custom|\n");
  struct Case {
    const char* name;
    std::function<void(TestHost&, CResultsDlg&)> press;
    int result;
  };
  const Case cases[] = {
      {"Dismiss", [](TestHost& h, CResultsDlg& d) { h.Click(d, IDC_DISMISS); }, ui::IDOK},
      {"Enter", [](TestHost& h, CResultsDlg& d) { h.Click(d, ui::IDOK); }, ui::IDOK},
      {"Escape", [](TestHost& h, CResultsDlg& d) { h.PressEscape(d); }, ui::IDCANCEL},
      {"close box", [](TestHost& h, CResultsDlg& d) { h.SysCommand(d, ui::kScClose); },
       ui::IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTempLog("DM-A.ut2|1|Low|640x480|1|20|3|4|3369|Custom|\n");
    TestHost host;
    CResultsDlg dlg(host);
    ASSERT_TRUE(host.Open(dlg));
    host.ExpectMessageBox(kQuestion, ui::IDNO);
    c.press(host, dlg);
    EXPECT_FALSE(dlg.ended());
    host.ExpectMessageBox(kQuestion, ui::IDYES);
    c.press(host, dlg);
    EXPECT_TRUE(dlg.ended());
    EXPECT_EQ(dlg.result(), c.result);
    // Two boxes, one per press; each case's own host starts counting from zero.
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(host.messageBoxes()[0].buttons, ui::Buttons::kYesNo);
    EXPECT_EQ(host.messageBoxes()[0].caption, "Olvex");
  }
}

// Neither an empty list nor a cleared unsaved flag asks anything. The single check of the fixture
// host's message boxes at the end covers both windows.
TEST_F(ResultsWindowTest, NothingToLoseClosesAtOnce) {
  {
    WriteTempLog("");  // opened by "&Results" after an earlier window emptied the log
    CResultsDlg dlg(host);
    ASSERT_TRUE(host.Open(dlg));
    host.PressEscape(dlg);
    EXPECT_TRUE(dlg.ended());
  }
  WriteTempLog("DM-A.ut2|1|Low|640x480|1|20|3|4|3369|Custom|\n");
  CResultsDlg saved(host);
  ASSERT_TRUE(host.Open(saved));
  // Set directly, standing in for whatever path clears the flag.
  saved.m_bUnsaved = false;  // as after saving or viewing the graphs
  host.Click(saved, IDC_DISMISS);
  EXPECT_TRUE(saved.ended());
  EXPECT_TRUE(host.messageBoxes().empty());
}

// Rows handed in before Open take the place of the log. "DM-Half.ut2" appears once, not twice, and
// the log is still emptied.
TEST_F(ResultsWindowTest, CollectedRowsReplaceTheTemporaryLogAndSelectionIsMultiple) {
  WriteTempLog("DM-Half.ut2|1|Low|640x480|1|20|3|4|3369|Custom|\n");
  CResultsDlg dlg(host);
  results::ResultRow a{"DM-B.ut2", "12", "Low", "640x480", "1", "2", "3", "4", "3369", "Custom"};
  results::ResultRow b = a;
  b[0] = "DM-Half.ut2";
  dlg.SetCollectedRows({a, b});
  ASSERT_TRUE(host.Open(dlg));
  EXPECT_EQ(Column(dlg, 0), (std::vector<std::string>{"DM-B.ut2", "DM-Half.ut2"}));
  EXPECT_EQ(ReadFile((dir / "OXTMP_LOG").string()).value_or(""), "");
  // Both rows stay selected together, so the list allows more than one selection.
  host.SelectRows(dlg, IDC_RESULTS_LIST, {0, 1});
  EXPECT_EQ(dlg.m_list.GetSelectedRows(), (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace olvex::testing
