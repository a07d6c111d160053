// A benchmark end to end with the stand-in game as UT2004.exe and UT2003.exe: what it logs
// is what the log reader files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/fixture.h"
#include "results/results_dlg.h"

namespace olvex::testing {
namespace {

using namespace app;

class StandInRunTest : public MainWindowTest {
 protected:
  // Installs a game with the stand-in as its executable and opens the window on it.
  std::string OpenOn(const char* key, const char* build, const char* exe) {
    std::string game = machine.MakeGame(key, kMaps);
    machine.MakeFolder(std::string(key) + "/Benchmark");
    machine.MakeFolder(std::string(key) + "/System");
    std::filesystem::copy_file(OLVEX_STANDIN_GAME, game + "/System/" + exe);
    machine.WriteRegistry(machine.installFolder(), {{key, build, game}});
    EXPECT_TRUE(Open());
    return game;
  }
  void ExpectCountdowns(int count) {
    for (int i = 0; i < count; ++i) {
      host.ExpectModal([this](ui::Dialog&) { host.Advance(5650); });
    }
  }
  void ExpectResults() {
    host.ExpectModal([this](ui::Dialog& window) {
      auto& results = static_cast<results::CResultsDlg&>(window);
      rows.clear();
      for (int row = 0; row < results.m_list.GetItemCount(); ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < 10; ++column) {
          cells.push_back(results.m_list.GetItemText(row, column));
        }
        rows.push_back(cells);
      }
      results.m_bUnsaved = false;
      host.Click(window, results::IDC_DISMISS);
    });
  }

  ScopedEnv seconds{"OLVEX_STANDIN_SECONDS", "0"};
  std::vector<std::vector<std::string>> rows;
};

TEST_F(StandInRunTest, BotmatchAtTwoResolutionsFilesPlausibleFigures) {
  ScopedEnv fault("OLVEX_STANDIN_FAULT", std::nullopt);
  OpenOn("UT2004", "3369", "UT2004.exe");
  AddToBatch({"DM-Rankin.ut2", "CTF-Face3.ut2"});
  host.Click(dlg(), IDC_RES_640);
  host.Click(dlg(), IDC_RES_1600);
  ExpectCountdowns(4);
  ExpectResults();
  host.Click(dlg(), IDC_BENCHMARK);

  ASSERT_EQ(rows.size(), 4u);
  const std::regex number("[0-9]+\\.[0-9]+");
  for (const auto& row : rows) {
    SCOPED_TRACE(row[0] + " " + row[3]);
    EXPECT_EQ(row[1], "12");
    EXPECT_EQ(row[2], "Current");
    for (int figure = 4; figure <= 7; ++figure) {
      EXPECT_TRUE(std::regex_match(row[figure], number)) << row[figure];
    }
    EXPECT_LE(std::stod(row[4]), std::stod(row[5]));
    EXPECT_LE(std::stod(row[5]), std::stod(row[6]));
    EXPECT_EQ(row[8], "3369");
    EXPECT_EQ(row[9], "Custom");
  }
  // By Map text: CTF-Face3 at both resolutions first, the larger one slower.
  EXPECT_EQ(rows[0][0], "CTF-Face3.ut2");
  const auto& at640 = rows[0][3] == "640x480" ? rows[0] : rows[1];
  const auto& at1600 = rows[0][3] == "640x480" ? rows[1] : rows[0];
  EXPECT_GT(std::stod(at640[5]), std::stod(at1600[5]));
}

TEST_F(StandInRunTest, AFaultyRunFilesWhatItLoggedAndTheNextRunsGoOn) {
  OpenOn("UT2004", "3369", "UT2004.exe");
  host.Click(dlg(), IDC_RES_640);
  struct Case {
    const char* fault;  // read by the game when it starts
    std::size_t rows;
  };
  // Killed (SIGKILL, a crash under the sanitizers too), ended without a log, an infinite
  // maximum; then a sound run, which a fault before it must not have spoilt.
  for (const Case& c : {Case{"crash", 0}, Case{"nolog", 0}, Case{"inf", 1}, Case{"", 1}}) {
    SCOPED_TRACE(c.fault);
    ScopedEnv fault("OLVEX_STANDIN_FAULT", c.fault);
    ExpectCountdowns(1);
    ExpectResults();
    host.Click(dlg(), IDC_BENCHMARK);
    ASSERT_EQ(rows.size(), c.rows);
    if (c.rows == 1) {
      EXPECT_EQ(rows[0][6] == "inf", c.fault == std::string("inf"));
    }
    EXPECT_TRUE(dlg().Item(IDC_BENCHMARK).IsWindowEnabled());
  }
  EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(StandInRunTest, Ut2003TimedemoFilesFrameRatesAndScore) {
  ScopedEnv fault("OLVEX_STANDIN_FAULT", std::nullopt);
  std::string game = OpenOn("UT2003", "2225", "UT2003.exe");
  machine.MakeFolder("Olvex/Data");
  host.Click(dlg(), IDC_EXPAND);
  dlg().m_batchList.AddString("Olvex-Antalus.dem");
  host.Click(dlg(), IDC_RES_640 + 2);
  dlg().m_bTimedemo = 1;
  ExpectCountdowns(1);
  ExpectResults();
  host.Click(dlg(), IDC_BENCHMARK);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "Olvex-Antalus");
  EXPECT_EQ(rows[0][1], "-1");
  EXPECT_EQ(rows[0][3], "1024x768");
  for (int figure = 4; figure <= 7; ++figure) EXPECT_NE(rows[0][figure], "-1");
  EXPECT_LE(std::stod(rows[0][4]), std::stod(rows[0][6]));
  EXPECT_EQ(rows[0][9], "Timedemo");
}

// A timedemo batch through the Timedemo box, on one game generation: recordings whose names
// hold blanks, quotes and letters beyond ASCII, each run once at 800x600.
struct Generation {
  const char* key;
  const char* build;
  const char* exe;
  const char* demoFolder;
  const char* extension;
  bool ut2003;  // "-seconds=77" after the script; the log has frame rates besides the score
};

class StandInTimedemoTest : public StandInRunTest {
 protected:
  void Run(const Generation& generation) {
    ScopedEnv fault("OLVEX_STANDIN_FAULT", std::nullopt);
    const std::vector<std::string> names = {"Blank name", "Quote \"q\" 'a'", "D\xC3\xA9j\xC3\xA0"};
    std::vector<std::string> demos;
    for (const std::string& name : names) {
      demos.push_back(name + "." + generation.extension);
      machine.WriteFile(
          std::string(generation.key) + "/" + generation.demoFolder + "/" + demos.back(),
          "recording");
    }
    std::string game = OpenOn(generation.key, generation.build, generation.exe);
    machine.MakeFolder("Olvex/Data");
    host.Click(dlg(), IDC_EXPAND);
    host.Click(dlg(), IDC_TIMEDEMO);
    ASSERT_EQ(dlg().m_bTimedemo, 1);
    ASSERT_EQ(dlg().Item(IDC_MAP).GetCount(), 3);
    for (const std::string& demo : demos) {
      host.SelectText(dlg(), IDC_MAP, demo);
      host.Click(dlg(), IDC_ADD);
    }
    host.Click(dlg(), IDC_RES_640 + 1);
    ExpectCountdowns(3);
    ExpectResults();
    host.Click(dlg(), IDC_BENCHMARK);

    // The list keeps the names as listed; the script and the rows go without the extension.
    EXPECT_EQ(BatchLines(), demos);
    EXPECT_EQ(ReadFile(machine.installFolder() + "/Data/OlvexTime.txt").value_or(""),
              "demoplay " + names.back() + "?timedemo\nship\nstat fps\nshowhud");
    std::string expectedLine = game + "/System/" + generation.exe +
                               " -exitafterdemo -benchmark -nosound exec=\"" +
                               machine.installFolder() + "/Data/OlvexTime.txt\"" +
                               (generation.ut2003 ? " -seconds=77" : "") + " -800x600\n";
    std::string expectedLog;
    for (int i = 0; i < 3; ++i) expectedLog += expectedLine;
    EXPECT_EQ(ReadFile(game + "/Benchmark/received-commandlines.log").value_or(""), expectedLog);

    ASSERT_EQ(rows.size(), 3u);
    std::vector<std::string> mapsFiled;
    for (const auto& row : rows) {
      SCOPED_TRACE(row[0]);
      mapsFiled.push_back(row[0]);
      EXPECT_EQ(row[1], "-1");
      EXPECT_EQ(row[2], "Current");
      EXPECT_EQ(row[3], "800x600");
      for (int figure = 4; figure <= 6; ++figure) {
        EXPECT_EQ(row[figure] == "-1", !generation.ut2003) << row[figure];
      }
      EXPECT_GT(std::stod(row[7]), 0.0);
      EXPECT_EQ(row[8], generation.build);
      EXPECT_EQ(row[9], "Timedemo");
    }
    std::sort(mapsFiled.begin(), mapsFiled.end());
    std::vector<std::string> sortedNames = names;
    std::sort(sortedNames.begin(), sortedNames.end());
    EXPECT_EQ(mapsFiled, sortedNames);
  }
};

TEST_F(StandInTimedemoTest, Ut2004RecordingsFromDemos) {
  Run({"UT2004", "3369", "UT2004.exe", "Demos", "demo4", false});
}

TEST_F(StandInTimedemoTest, Ut2003RecordingsFromSystem) {
  Run({"UT2003", "2225", "UT2003.exe", "System", "dem", true});
}

}  // namespace
}  // namespace olvex::testing
