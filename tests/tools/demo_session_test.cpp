// The main window on a demo installation as the README makes it: the presets find their maps,
// and a timedemo batch of the shipped recordings runs with the stand-in on both games.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/benchmark_dlg.h"
#include "app/preset_dlg.h"
#include "results/results_dlg.h"
#include "support/temp_dir.h"
#include "support/test_host.h"
#include "tools/run_program.h"

namespace olvex::testing {
namespace {

namespace fs = std::filesystem;
using namespace app;
using Lines = std::vector<std::string>;

constexpr int kUt2004 = 0;  // entries of the version selector, newest first
constexpr int kUt2003 = 1;

class DemoSessionTest : public ::testing::Test {
 protected:
  // Builds a fresh demo installation with olvex-demo in the temporary folder. It then sets
  // OLVEX_REGISTRY before Open, so that the dialog's initialisation already sees the registry file
  // the maker wrote. The version list asserted afterwards shows that both demo games were found.
  void SetUp() override {
    RunResult made = RunProgram(fs::path(OLVEX_BINARY_DIR) / "olvex-demo",
                                {(temp_ / "demo").string()}, temp_.path());
    // Every later step needs the demo folder, so a failed build stops the fixture here and prints
    // the maker's stderr.
    ASSERT_EQ(made.status, 0) << made.err;
    registry_.emplace("OLVEX_REGISTRY", (temp_ / "demo" / "registry.reg").string());
    ASSERT_TRUE(host.Open(dlg));
    ASSERT_EQ(dlg.Item(IDC_VERSION).items(), (Lines{"UT2004 v3369", "UT2003 v2225"}));
  }

  std::string Folder(const char* name) const { return (temp_ / "demo" / name).string(); }
  const Lines& Listed() { return dlg.Item(IDC_MAP).items(); }

  // Members are built in declaration order, so temp_ exists before SetUp runs. Teardown runs in
  // reverse: dlg goes first, then host, whose destructor fails the test if any scripted step was
  // never reached.
  TempDir temp_{"olvex-demo-session-"};
  ScopedWorkingDirectory workingDirectory_;
  ScopedEnv seconds_{"OLVEX_STANDIN_SECONDS", "0"};
  ScopedEnv fault_{"OLVEX_STANDIN_FAULT", std::nullopt};
  // Kept optional so that it can be emplaced in SetUp, once the registry path has been made.
  std::optional<ScopedEnv> registry_;
  TestHost host;
  CBenchmarkDlg dlg{host};
};

// Tries every preset on both versions. UT2004-only presets on UT2003 must raise the missing-maps
// box and leave the batch list empty. Every other combination must fill the list.
TEST_F(DemoSessionTest, PresetsFindTheirMapsOnTheGamesThatShipThem) {
  const int radios[] = {IDC_PRESET_UT2003_BOTMATCH, IDC_PRESET_UT2003_FLYBY, IDC_PRESET_UT2003_DEMO,
                        IDC_PRESET_UT2004_DEMO,     IDC_PRESET_DE_BONUS,     IDC_PRESET_EPIC_BONUS,
                        IDC_PRESET_OLVEX_2003,      IDC_PRESET_OLVEX_2004};
  // Click fails on a control that is hidden or lies beyond the window's current width, so the
  // window is expanded before the preset and version controls are used.
  host.Click(dlg, IDC_EXPAND);
  for (int version : {kUt2004, kUt2003}) {
    host.Select(dlg, IDC_VERSION, version);
    for (int radio : radios) {
      SCOPED_TRACE(std::to_string(version) + " " + std::to_string(radio));
      // The modal script is queued before the click that opens the chooser. Because the script
      // must end the modal, it presses IDC_PRESET_USE after picking the radio.
      host.ExpectModal([this, radio](ui::Dialog& chooser) {
        host.Click(chooser, radio);
        host.Click(chooser, IDC_PRESET_USE);
      });
      // UT2003 has none of the maps that came with UT2004.
      const bool ut2004Maps = radio == IDC_PRESET_UT2004_DEMO || radio == IDC_PRESET_OLVEX_2004;
      if (version == kUt2003 && ut2004Maps) {
        host.ExpectMessageBox(
            "One or more of the required maps for this test isn't installed on this UT "
            "version.");
      }
      // The list is cleared each round, so the count below reflects only this preset.
      dlg.m_batchList.ResetContent();
      host.Click(dlg, IDC_PRESETS);
      // An unscripted message box fails the test. So this check also shows that presets which fill
      // the list showed no box at all.
      EXPECT_EQ(dlg.m_batchList.GetCount() == 0, version == kUt2003 && ut2004Maps);
      if (radio == IDC_PRESET_UT2004_DEMO && version == kUt2004) {
        // Build 3369 takes the two maps stored without extension.
        EXPECT_EQ(dlg.m_batchList.GetCount(), 7);
        EXPECT_EQ(dlg.m_batchList.GetText(6), "ONS-Primeval");
      }
    }
  }
}

// For each game, it switches to timedemo, adds every listed demo to the batch and runs it. It then
// checks the exec script, the command lines the game logged, and the rows the results dialog
// showed.
TEST_F(DemoSessionTest, TimedemoBatchesRunOnBothGames) {
  const struct {
    int version;
    const char* game;
    const char* exe;
    Lines demos;  // as the map selector lists them
    const char* seconds;
  } cases[] = {
      {kUt2004,
       "UT2004",
       "UT2004.exe",
       {"Olvex-Convoy.demo4", "Olvex-Rankin.demo4", "Olvex-Torlan.demo4"},
       ""},
      {kUt2003,
       "UT2003",
       "UT2003.exe",
       {"Olvex-Antalus.dem", "Olvex-Asbestos.dem"},
       " -seconds=77"},
  };
  const std::string install = Folder("Olvex");
  host.Click(dlg, IDC_EXPAND);
  // This is the third resolution button; the expected command line and the results rows show it as
  // 1024x768.
  host.Click(dlg, IDC_RES_640 + 2);
  for (const auto& test : cases) {
    SCOPED_TRACE(test.game);
    const std::string game = Folder(test.game);
    host.Select(dlg, IDC_VERSION, test.version);
    host.Click(dlg, IDC_TIMEDEMO);
    ASSERT_EQ(Listed(), test.demos);
    EXPECT_EQ(dlg.m_strMap, test.demos.front());
    for (const std::string& demo : test.demos) {
      host.SelectText(dlg, IDC_MAP, demo);
      host.Click(dlg, IDC_ADD);
    }
    ASSERT_EQ(dlg.m_batchList.items(), test.demos);

    // Removed first, so that only this batch's launches are in the log when it is read back.
    fs::remove(game + "/Benchmark/received-commandlines.log");
    std::vector<Lines> rows;
    for (size_t i = 0; i < test.demos.size(); ++i) {
      // The script only advances virtual time and clicks nothing, so the timers that Advance fires
      // must be what ends each per-demo modal.
      host.ExpectModal([this](ui::Dialog&) { host.Advance(5650); });
    }
    // The last modal is the results dialog. Ten columns of each row are copied out, and m_bUnsaved
    // is cleared before dismissing. Any further box would be unscripted and would fail the test.
    host.ExpectModal([this, &rows](ui::Dialog& window) {
      auto& results = static_cast<results::CResultsDlg&>(window);
      for (int row = 0; row < results.m_list.GetItemCount(); ++row) {
        Lines cells;
        for (int column = 0; column < 10; ++column) {
          cells.push_back(results.m_list.GetItemText(row, column));
        }
        rows.push_back(cells);
      }
      results.m_bUnsaved = false;
      host.Click(window, results::IDC_DISMISS);
    });
    host.Click(dlg, IDC_BENCHMARK);

    // The exec file names the last demo without its extension; for UT2004, "Olvex-Torlan.demo4"
    // gives "Olvex-Torlan".
    const std::string last = test.demos.back().substr(0, test.demos.back().rfind('.'));
    EXPECT_EQ(ReadFile(install + "/Data/OlvexTime.txt").value_or(""),
              "demoplay " + last + "?timedemo\nship\nstat fps\nshowhud");
    std::string line = game + "/System/" + test.exe +
                       " -exitafterdemo -benchmark -nosound exec=\"" + install +
                       "/Data/OlvexTime.txt\"" + test.seconds + " -1024x768\n";
    // Each demo logs the same line, so the expected log is that line repeated once per demo.
    std::string expected;
    for (size_t i = 0; i < test.demos.size(); ++i) expected += line;
    EXPECT_EQ(ReadFile(game + "/Benchmark/received-commandlines.log").value_or(""), expected);

    ASSERT_EQ(rows.size(), test.demos.size());
    Lines filed;
    for (const Lines& row : rows) {
      filed.push_back(row[0]);
      EXPECT_EQ(row[1], "-1");
      EXPECT_EQ(row[3], "1024x768");
      EXPECT_NE(row[7], "-1");
      EXPECT_EQ(row[8], test.version == kUt2004 ? "3369" : "2225");
      EXPECT_EQ(row[9], "Timedemo");
    }
    // Both sides are sorted, so the check does not depend on the order the results list shows its
    // rows in.
    std::sort(filed.begin(), filed.end());
    Lines names;
    for (const std::string& demo : test.demos) names.push_back(demo.substr(0, demo.rfind('.')));
    EXPECT_EQ(filed, names);
  }
}

}  // namespace
}  // namespace olvex::testing
