// The results window's pages: "&View Graphs / Submit" and "&Compare Selected Maps" write
// OXTMP_HTM, show it in the browser window and leave the placeholder; the digests the form
// posts and their messages; the comparison's selection rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "report/browser_dlg.h"
#include "report/pages.h"
#include "results/results_dlg.h"
#include "run/file_digest.h"
#include "support/page_form.h"
#include "support/temp_dir.h"
#include "support/test_host.h"

namespace olvex::testing {
namespace {

namespace fs = std::filesystem;
using results::CResultsDlg;
using results::IDC_COMPARE;
using results::IDC_DISMISS;
using results::IDC_RESULTS_LIST;
using results::IDC_VIEW_GRAPHS;
using Texts = std::vector<std::string>;

// Text of the confirmation box CResultsDlg shows on Dismiss while m_bUnsaved is set; the
// comparison test answers it with IDNO, so the window stays open.
constexpr const char* kQuestion =
    "You have not submitted or saved your benchmark.\n"
    "Closing this dialog will erase the benchmark data.\n"
    "Are you sure you want to close this dialog?";
// MD5 of "abc" and of the empty file.
constexpr const char* kAbcDigest = "900150983cd24fb0d6963f7d28e17f72";
constexpr const char* kEmptyDigest = "d41d8cd98f00b204e9800998ecf8427e";

// Facts handed to the dialog through m_probeSystem. The quote, ampersand and angle brackets check
// that each value comes back from FormField exactly as given, joined by "|" with a trailing "|".
const platform::SystemInfo kFacts = {"Linux <test>", "4",     "3000",  "Test CPU \"X\"",
                                     "Card & Co",    "1.2.3", "15999", "2048"};

// Each test runs in its own temporary directory, which SetUp makes the working directory, so
// OXTMP_LOG and OXTMP_HTM are read and written there. TestHost scripts the modal windows and
// message boxes in the order they are queued and records every page the browser takes in.
class ResultsPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::current_path(dir.path());
    // The sort column and direction are namespace-scope globals that outlive a dialog. Resetting
    // them gives every test the same starting order, which the two-click descending sort in the
    // rebuild test relies on.
    results::g_nSortColumn = -1;
    results::g_bSortAscending = true;
  }

  // Opens the window on these OXTMP_LOG lines with the test's system facts and ini paths.
  void Open(CResultsDlg& dlg, const std::string& log) {
    dir.Write("OXTMP_LOG", log);
    // The lambda captures this and returns the member facts at call time, so a change to facts
    // between presses shows up on the next page. probes counts the calls.
    dlg.m_probeSystem = [this] {
      ++probes;
      return facts;
    };
    // None of these files exists unless a test writes it. A first row whose detail is neither Low
    // nor High never opens them, which is why the pages here show "N/A".
    dlg.SetDetailIniPaths(Path("perf.ini"), Path("perfuser.ini"), Path("quality.ini"),
                          Path("qualityuser.ini"));
    // ASSERT_TRUE in a void helper returns only from Open, so a caller that goes on after a failed
    // open acts on an unopened window.
    ASSERT_TRUE(host.Open(dlg));
  }
  std::string Path(const char* name) const { return (dir / name).string(); }
  // The browser window is shown: checks it is the browser and closes it as the user would.
  void ExpectBrowser() {
    // Queues the next modal window, so it must be called before the click that opens the browser.
    // It checks the title and ends the window with IDCANCEL.
    host.ExpectModal([](ui::Dialog& browser) {
      EXPECT_EQ(browser.GetWindowText(), "Olvexs");
      browser.EndDialog(ui::IDCANCEL);
    });
  }
  // The page the browser took in, after checking there was exactly one and that the file now
  // holds the placeholder.
  std::string ShownPage() {
    EXPECT_EQ(host.navigations.size(), 1u);
    if (host.navigations.empty()) return "";
    EXPECT_EQ(host.navigations[0].url, "file://" + dir.path().string() + "/OXTMP_HTM");
    // Once the browser has loaded the page, the file holds only the placeholder, so the report
    // survives only in the recorded navigation.
    EXPECT_EQ(ReadFile(Path("OXTMP_HTM")), std::string(report::PlaceholderPage()));
    return host.navigations[0].page;
  }

  TempDir dir{"olvex-pages-"};
  ScopedWorkingDirectory cwd;
  TestHost host;
  platform::SystemInfo facts = kFacts;
  // Stays 0 for Compare and rises by one for each View Graphs press.
  int probes = 0;
};

// Rows are map|bots|detail|resolution|three fps figures|score|build|type|. The form lists them as
// BR-Anubis, CTF-Face3 and DM-Rankin, the reverse of this log order.
constexpr const char* kThreeRows =
    "DM-Rankin.ut2|12|Current|640x480|29.9|45.5|80.7|57.3|3369|Botmatch|\n"
    "CTF-Face3.ut2|8|Current|1024x768|20.5|35.25|57.9|41.0|3369|Botmatch|\n"
    "BR-Anubis.ut2|0|Current|800x600|30|60|90|60|3369|Flyby|\n";

TEST_F(ResultsPagesTest, ViewGraphsShowsTheResultsPageAndLeavesThePlaceholder) {
  CResultsDlg dlg(host);
  Open(dlg, kThreeRows);
  ExpectBrowser();
  host.Click(dlg, IDC_VIEW_GRAPHS);
  const std::string page = ShownPage();

  EXPECT_TRUE(page.starts_with("<html>\n<head>\n"));
  EXPECT_TRUE(page.ends_with("</body>\n</html>"));
  EXPECT_EQ(FormField(page, "num_maps"), "3");
  EXPECT_EQ(FormField(page, "olvex_map1"),
            "BR-Anubis.ut2|0|Current|800x600|30|60|90|60|3369|Flyby|");
  EXPECT_EQ(FormField(page, "olvex_map2"),
            "CTF-Face3.ut2|8|Current|1024x768|20.5|35.25|57.9|41.0|3369|Botmatch|");
  EXPECT_EQ(FormField(page, "olvex_map3"),
            "DM-Rankin.ut2|12|Current|640x480|29.9|45.5|80.7|57.3|3369|Botmatch|");
  EXPECT_EQ(FormField(page, "ini_hash"), "N/A");
  EXPECT_EQ(FormField(page, "usr_hash"), "N/A");
  EXPECT_EQ(FormField(page, "system_config"),
            "Linux <test>|4|3000|Test CPU \"X\"|Card & Co|1.2.3|15999|2048|");
  EXPECT_NE(page.find("CPU Speed: ~3000 MHz<br>\n"), std::string::npos);
  // Olvex's own digest is that of the running program's file.
  const std::string exe = fs::read_symlink("/proc/self/exe").string();
  TestHost quiet;
  EXPECT_EQ(FormField(page, "exe_hash"), run::FileDigest(exe, quiet).digest());
  EXPECT_EQ(FormField(page, "exe_hash")->size(), 32u);
  // Bars in display order: flyby, then the two botmatch rows; the total 158.3.
  EXPECT_EQ(BarWidths(page),
            (Texts{"33", "66", "100", "66", "35", "61", "99", "71", "36", "56", "100", "71"}));
  EXPECT_NE(page.find("Bots: 0 (Flyby Benchmark)<br>\n"), std::string::npos);
  EXPECT_NE(page.find("<img src=\"Olvex/01.png\"><img src=\"Olvex/05.png\"><img "
                      "src=\"Olvex/08.png\"><img src=\"Olvex/0..png\"><img src=\"Olvex/03.png\">"),
            std::string::npos);
  // One probe per View Graphs press. The test host's CPU is never asked, only m_probeSystem.
  EXPECT_EQ(probes, 1);
  EXPECT_TRUE(host.messageBoxes().empty());
  // Seen: the window closes without the question.
  EXPECT_FALSE(dlg.m_bUnsaved);
  host.Click(dlg, IDC_DISMISS);
  EXPECT_TRUE(dlg.ended());
}

TEST_F(ResultsPagesTest, EveryPressRebuildsThePageFromTheListAsItIsNow) {
  CResultsDlg dlg(host);
  Open(dlg, kThreeRows);
  ExpectBrowser();
  host.Click(dlg, IDC_VIEW_GRAPHS);
  // Sorted by Score descending, with other facts by then.
  host.ClickColumn(dlg, IDC_RESULTS_LIST, 7);
  host.ClickColumn(dlg, IDC_RESULTS_LIST, 7);
  // Changed only after the first page was built. The second page showing "~1 MHz", together with
  // probes == 2, proves the facts are probed again on each press.
  facts.cpuSpeed = "1";
  ExpectBrowser();
  host.Click(dlg, IDC_VIEW_GRAPHS);
  ASSERT_EQ(host.navigations.size(), 2u);
  const std::string& page = host.navigations[1].page;
  EXPECT_EQ(FormField(page, "olvex_map1")->substr(0, 13), "BR-Anubis.ut2");
  EXPECT_EQ(FormField(page, "olvex_map2")->substr(0, 13), "DM-Rankin.ut2");
  EXPECT_EQ(FormField(page, "olvex_map3")->substr(0, 13), "CTF-Face3.ut2");
  EXPECT_NE(page.find("CPU Speed: ~1 MHz"), std::string::npos);
  EXPECT_EQ(probes, 2);
  EXPECT_EQ(ReadFile(Path("OXTMP_HTM")), std::string(report::PlaceholderPage()));
}

// A first-row detail of Low digests perf.ini and perfuser.ini, and High digests quality.ini and
// qualityuser.ini. A missing file gives an empty hash and an error box naming its path. Any other
// detail text, in any letter case, gives "N/A" for both hashes and opens nothing.
TEST_F(ResultsPagesTest, TheFirstRowsDetailChoosesTheDigestedFiles) {
  struct Case {
    const char* log;
    std::vector<const char*> present;  // the ini files that exist, each holding "abc"
    std::string ini, usr;
    Texts messages;  // the missing files named, in order
  };
  const Case cases[] = {
      {"DM-A|8|Low|640x480|1|2|3|4|3369|Botmatch|\n",
       {"perf.ini", "perfuser.ini"},
       kAbcDigest,
       kAbcDigest,
       {}},
      {"DM-A|8|Low|640x480|1|2|3|4|3369|Botmatch|\n",
       {"perf.ini"},
       kAbcDigest,
       "",
       {"perfuser.ini"}},
      {"DM-A|8|High|640x480|1|2|3|4|3369|Botmatch|\n",
       {"quality.ini", "qualityuser.ini"},
       kAbcDigest,
       kAbcDigest,
       {}},
      {"DM-A|8|High|640x480|1|2|3|4|3369|Botmatch|\n",
       {"perf.ini", "perfuser.ini"},
       "",
       "",
       {"quality.ini", "qualityuser.ini"}},
      // Any other text, case included: nothing is opened, so nothing missing is reported.
      {"DM-A|8|Current|640x480|1|2|3|4|3369|Botmatch|\n", {}, "N/A", "N/A", {}},
      {"DM-A|8|Custom|640x480|1|2|3|4|3369|Botmatch|\n", {}, "N/A", "N/A", {}},
      {"DM-A|8|low|640x480|1|2|3|4|3369|Botmatch|\n", {}, "N/A", "N/A", {}},
      {"DM-A|8||640x480|1|2|3|4|3369|Botmatch|\n", {}, "N/A", "N/A", {}},
      // Only the first row counts.
      {"DM-A|8|Current|640x480|1|2|3|4|3369|Botmatch|\nDM-B|8|Low|640x480|1|2|3|4|3369|x|\n",
       {},
       "N/A",
       "N/A",
       {}},
      {"DM-A|8|High|640x480|1|2|3|4|3369|Botmatch|\nDM-B|8|Low|640x480|1|2|3|4|3369|x|\n",
       {"quality.ini", "qualityuser.ini"},
       kAbcDigest,
       kAbcDigest,
       {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.log);
    // The directory is shared by all cases, so each case starts by removing all four ini files and
    // then writes only the ones it lists.
    for (const char* name : {"perf.ini", "perfuser.ini", "quality.ini", "qualityuser.ini"}) {
      fs::remove(dir / name);
    }
    for (const char* name : test.present) dir.Write(name, "abc");
    // A fresh host and dialog per case keep one case's message boxes and navigations out of the
    // next.
    TestHost caseHost;
    CResultsDlg dlg(caseHost);
    dir.Write("OXTMP_LOG", test.log);
    dlg.m_probeSystem = [] { return kFacts; };
    dlg.SetDetailIniPaths(Path("perf.ini"), Path("perfuser.ini"), Path("quality.ini"),
                          Path("qualityuser.ini"));
    ASSERT_TRUE(caseHost.Open(dlg));
    // Error boxes must be queued in the order the files are tried, before the click that triggers
    // them.
    for (const std::string& missing : test.messages) {
      caseHost.ExpectMessageBox("ERROR: Could not open " + Path(missing.c_str()));
    }
    caseHost.ExpectModal([](ui::Dialog& browser) { browser.EndDialog(ui::IDCANCEL); });
    caseHost.Click(dlg, IDC_VIEW_GRAPHS);
    ASSERT_EQ(caseHost.navigations.size(), 1u);
    const std::string& page = caseHost.navigations[0].page;
    EXPECT_EQ(FormField(page, "ini_hash"), test.ini);
    EXPECT_EQ(FormField(page, "usr_hash"), test.usr);
    // Confirms that every queued box and the browser window were consumed, with none left over.
    EXPECT_TRUE(caseHost.ScriptDone());
  }
}

// A timedemo first row and a list marked unsubmittable both get the refusal line with no form
// fields. The nonexistent ini paths, together with the absence of message boxes, show the digests
// are never attempted.
TEST_F(ResultsPagesTest, UnsubmittableResultsGetTheRefusalLineAndNoDigests) {
  // A timedemo first row, and a list loaded from a file: no form, and the missing ini files
  // are not even looked at.
  for (bool timedemo : {true, false}) {
    SCOPED_TRACE(timedemo);
    TestHost caseHost;
    CResultsDlg dlg(caseHost);
    dir.Write("OXTMP_LOG", timedemo ? "Demo|-1|Low|640x480|-1|-1|-1|40|3369|Timedemo|\n"
                                    : "DM-A|8|Low|640x480|1|2|3|4|3369|Botmatch|\n");
    dlg.m_probeSystem = [] { return kFacts; };
    dlg.SetDetailIniPaths(Path("missing1"), Path("missing2"), Path("missing3"), Path("missing4"));
    ASSERT_TRUE(caseHost.Open(dlg));
    // Cleared after Open and before the click, standing for a list that was loaded from a file.
    if (!timedemo) dlg.m_bSubmittable = false;
    caseHost.ExpectModal([](ui::Dialog& browser) { browser.EndDialog(ui::IDCANCEL); });
    caseHost.Click(dlg, IDC_VIEW_GRAPHS);
    ASSERT_EQ(caseHost.navigations.size(), 1u);
    const std::string& page = caseHost.navigations[0].page;
    EXPECT_TRUE(FormFields(page).empty());
    EXPECT_NE(page.find("For security puproses, you may not submit previously saved files to "
                        "the Olvex Online database."),
              std::string::npos);
    // A timedemo row draws one bar, the score only; a botmatch row draws four.
    EXPECT_EQ(BarWidths(page).size(), timedemo ? 1u : 4u);
    EXPECT_TRUE(caseHost.messageBoxes().empty());
    // A refused page still counts as seen.
    EXPECT_FALSE(dlg.m_bUnsaved);
  }
}

TEST_F(ResultsPagesTest, AnEmptyListStillShowsACompletePage) {
  CResultsDlg dlg(host);
  Open(dlg, "");
  ExpectBrowser();
  host.Click(dlg, IDC_VIEW_GRAPHS);
  const std::string page = ShownPage();
  EXPECT_EQ(FormField(page, "num_maps"), "0");
  EXPECT_EQ(FormField(page, "ini_hash"), "N/A");
  // With no rows, the heading has nothing before " Benchmark", but the page is still complete down
  // to </html>.
  EXPECT_NE(page.find("<h3 align=\"center\"> Benchmark</h3>"), std::string::npos);
  EXPECT_TRUE(page.ends_with("</html>"));
}

// A directory at OXTMP_HTM makes the write fail. Both View Graphs and Compare then report the
// path, navigate nowhere and leave the directory in place. The failed view also leaves m_bUnsaved
// set.
TEST_F(ResultsPagesTest, APageThatCannotBeWrittenIsReportedAndNotShown) {
  // OXTMP_HTM taken by a folder: no browser on a stale or missing page.
  fs::create_directory(dir / "OXTMP_HTM");
  const std::string message = "ERROR: Could not write " + Path("OXTMP_HTM");
  CResultsDlg dlg(host);
  Open(dlg, kThreeRows);
  host.ExpectMessageBox(message);
  host.Click(dlg, IDC_VIEW_GRAPHS);
  EXPECT_TRUE(dlg.m_bUnsaved);  // nothing was seen
  // Two rows are selected so that Compare passes its selection checks and reaches the write.
  host.SelectRows(dlg, IDC_RESULTS_LIST, {0, 1});
  host.ExpectMessageBox(message);
  host.Click(dlg, IDC_COMPARE);
  EXPECT_TRUE(host.navigations.empty());
  EXPECT_TRUE(fs::is_directory(dir / "OXTMP_HTM"));
  EXPECT_TRUE(host.ScriptDone());
}

TEST_F(ResultsPagesTest, CompareNeedsTwoSelectedRows) {
  struct Case {
    std::vector<int> selected;
    const char* message;
  };
  // No selection and a single selection each get their own message. Neither writes OXTMP_HTM, so
  // these checks come before any file is written.
  const Case cases[] = {
      {{}, "No items were selected!\n"},
      {{1}, "You must select at least two maps to compare!\n"},
  };
  CResultsDlg dlg(host);
  Open(dlg, kThreeRows);
  for (const Case& test : cases) {
    host.SelectRows(dlg, IDC_RESULTS_LIST, test.selected);
    host.ExpectMessageBox(test.message);
    host.Click(dlg, IDC_COMPARE);
  }
  EXPECT_TRUE(host.navigations.empty());
  EXPECT_FALSE(fs::exists(dir / "OXTMP_HTM"));

  // An empty list has nothing to select.
  TestHost emptyHost;
  // Opened directly, without the fixture's probe or ini paths; an empty list reports the same "No
  // items were selected!" as an unselected full list.
  CResultsDlg empty(emptyHost);
  dir.Write("OXTMP_LOG", "");
  ASSERT_TRUE(emptyHost.Open(empty));
  emptyHost.ExpectMessageBox("No items were selected!\n");
  emptyHost.Click(empty, IDC_COMPARE);
}

// A-1's 1000s show that unselected rows take no part in scaling. A-5's "45.50" against A-2's
// "45.5" shows that labels keep the text as written, while equal values still draw equal widths.
constexpr const char* kSixRows =
    "A-0|8|High|640x480|10|20|30|40|3369|Botmatch|\n"
    "A-1|8|High|640x480|1000|1000|1000|1000|3369|Botmatch|\n"
    "A-2|8|High|640x480|30|45.5|90|60|3369|Botmatch|\n"
    "A-3|8|High|640x480|1|1|1|1|3369|Botmatch|\n"
    "A-4|8|High|640x480|1|1|1|1|3369|Botmatch|\n"
    "A-5|8|High|640x480|60|45.50|45|120|3369|Botmatch|\n";

TEST_F(ResultsPagesTest, CompareDrawsTheSelectedRowsInListOrderScaledAmongThemselves) {
  CResultsDlg dlg(host);
  Open(dlg, kSixRows);
  // Selected as 5 then 2, but drawn A-2 first, so the order comes from the list, not the
  // selection. Each figure is scaled to the larger of the two: 30 and 60 give widths 50 and 100,
  // and 90 and 45 give 100 and 50.
  host.SelectRows(dlg, IDC_RESULTS_LIST, {5, 2});
  ExpectBrowser();
  host.Click(dlg, IDC_COMPARE);
  const std::string page = ShownPage();
  EXPECT_NE(page.find("<div id=\"neck\">Offline Olvex Comparison</div>\n"), std::string::npos);
  // Row A-1's 1000 is not selected, so it scales nothing.
  EXPECT_EQ(BarWidths(page), (Texts{"50", "100", "100", "100", "100", "50", "50", "100"}));
  EXPECT_EQ(BarLabels(page), (Texts{"A-2 30", "A-5 60", "A-2 45.5", "A-5 45.50", "A-2 90", "A-5 45",
                                    "A-2 60", "A-5 120"}));
  EXPECT_TRUE(host.messageBoxes().empty());
  // Compare never asks for system facts.
  EXPECT_EQ(probes, 0);
  // Comparing is not saving: the question still comes.
  EXPECT_TRUE(dlg.m_bUnsaved);
  host.ExpectMessageBox(kQuestion, ui::IDNO);
  host.Click(dlg, IDC_DISMISS);
  EXPECT_FALSE(dlg.ended());
}

TEST_F(ResultsPagesTest, ATimedemoFirstRowLeavesOnlyTheScoreSection) {
  CResultsDlg dlg(host);
  // The timedemo row sits at index 0, so rows 3 and 6 are A-2 and A-5. The unselected row 0 still
  // decides that only the FPS Score section is drawn, and the labels show the two scores 60 and
  // 120.
  Open(dlg, std::string("0-Demo|-1|High|640x480|-1|-1|-1|99|3369|Timedemo|\n") + kSixRows);
  // Rows 3 and 6: the unselected timedemo row on top decides.
  host.SelectRows(dlg, IDC_RESULTS_LIST, {3, 6});
  ExpectBrowser();
  host.Click(dlg, IDC_COMPARE);
  const std::string page = ShownPage();
  EXPECT_EQ(page.find("<h3>Minimum FPS</h3>"), std::string::npos);
  EXPECT_NE(page.find("<h3>FPS Score</h3>\n"), std::string::npos);
  EXPECT_EQ(BarLabels(page), (Texts{"A-2 60", "A-5 120"}));
}

}  // namespace
}  // namespace olvex::testing
