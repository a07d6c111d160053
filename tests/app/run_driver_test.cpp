// The run driver against games of our own: small scripts in place of the game's executable
// that record how they were started and write the logs we choose.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/fixture.h"
#include "results/results_dlg.h"
#include "run/countdown_dlg.h"
#include "support/file_size_limit.h"

namespace olvex::testing {
namespace {

using namespace app;

// Records "$0 $*" and writes one botmatch block for the map of the URL part, with the
// resolution (the last argument) as its average.
constexpr const char* kBotmatchGame = R"SH(#!/bin/sh
g=$(dirname "$(dirname "$0")")
echo "$0 $*" >> "$g/Benchmark/calls.log"
eval res=\${$#}
printf '%s\r\n10.5 / %s / 99.75 fps\r\nScore = 20.5\r\n\r\n' "${1%%\?*}" "${res#-}" \
  >> "$g/Benchmark/lowframerate.log"
)SH";

// Splits the text at '\n' with getline, so an empty text gives no lines and a final newline adds
// no empty last line; a '\r' before a newline stays in its line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Tests here queue every modal handler (countdown, message box, results window) before clicking
// the benchmark button, in the order those windows are to appear. The handlers run during the
// click and store what they see in the fields below, which the test checks after the click
// returns.
class RunDriverTest : public MainWindowTest {
 protected:
  // The default machine with a game of our own as UT2004.exe.
  void OpenWithGame(const std::string& script = kBotmatchGame) {
    // The game folder path is kept, because expected command lines and Calls() are built from it.
    game = machine.MakeGame("UT2004", kMaps);
    // The scripts append their records and logs under Benchmark in the game folder, so that folder
    // must exist before any run.
    machine.MakeFolder("UT2004/Benchmark");
    InstallGame(script);
    // The version string "3369" given here comes back as the second-to-last column of every row
    // shown.
    machine.WriteRegistry(machine.installFolder(), {{"UT2004", "3369", game}});
    // ASSERT_TRUE in a void helper returns only from the helper, so a failed Open() lets the
    // calling test go on.
    ASSERT_TRUE(Open());
  }
  void InstallGame(const std::string& script) {
    // The run starts this path directly as a program, so the script needs the execute bits set by
    // chmod below.
    std::string path = machine.WriteFile("UT2004/System/UT2004.exe", script);
    ::chmod(path.c_str(), 0755);
  }
  void CheckResolutions(std::initializer_list<int> ids) {
    // A click toggles the box, as SettingControlsReachTheMembers shows, so giving an id twice
    // would leave that resolution unchecked.
    for (int id : ids) host.Click(dlg(), id);
  }
  // The next countdown runs out by itself.
  void ExpectCountdown() {
    // The countdown's text is read first, then the host clock is advanced far enough for the
    // countdown to end without a click.
    host.ExpectModal([this](ui::Dialog& countdown) {
      countdowns.push_back(countdown.Item(run::IDC_COUNTDOWN_TEXT).GetWindowText());
      host.Advance(5650);
    });
  }
  // The results window: its rows are kept and it is dismissed (answering its question).
  void ExpectResults() {
    // The cast holds only if this handler is queued at the point where the results window opens.
    host.ExpectModal([this](ui::Dialog& window) {
      auto& results = static_cast<results::CResultsDlg&>(window);
      shownRows.clear();
      for (int row = 0; row < results.m_list.GetItemCount(); ++row) {
        std::string line;
        // Each of the ten columns is followed by a '|', so a row such as
        // "DM-Rankin.ut2|12|Current|640x480|10.5|640x480|99.75|20.5|3369|Custom|" always ends in a
        // bar.
        for (int column = 0; column < 10; ++column) {
          line += results.m_list.GetItemText(row, column) + "|";
        }
        shownRows.push_back(line);
      }
      // A missing file reads as "", so only the "unread" default shows that the results window
      // never opened.
      tempLogWhileShown = ReadFile(machine.installFolder() + "/OXTMP_LOG").value_or("");
      // The discard question comes only when the list holds rows, so it is queued only then and
      // answered with Yes.
      if (results.m_list.GetItemCount() > 0) {
        host.ExpectMessageBox(
            "You have not submitted or saved your benchmark.\n"
            "Closing this dialog will erase the benchmark data.\n"
            "Are you sure you want to close this dialog?",
            ui::IDYES);
      }
      host.Click(window, results::IDC_DISMISS);
    });
  }
  // Before any run has written calls.log the file is missing, and the result is then an empty
  // vector.
  std::vector<std::string> Calls() const {
    return Lines(ReadFile(game + "/Benchmark/calls.log").value_or(""));
  }

  std::string game;
  std::vector<std::string> countdowns;
  std::vector<std::string> shownRows;
  // Stays "unread" until ExpectResults' handler runs.
  std::string tempLogWhileShown = "unread";
};

// The folder holds a blank and non-ASCII bytes, and the map name holds an apostrophe and double
// quotes. The script keeps everything in $1 before the first '?' as the row's map column, so the
// full name in the row shows that the map URL reached the game as one argument.
TEST_F(RunDriverTest, BlanksQuotesAndNonAsciiLettersStayInsideTheirArguments) {
  const std::string folder = "Unreal Tourn\xC3\xA4ment 2004";
  game = machine.MakeGame(folder, {"DM-It's \"Mine\".ut2", "DM-Rankin.ut2"});
  machine.MakeFolder(folder + "/Benchmark");
  std::string exe = machine.WriteFile(folder + "/System/UT2004.exe", kBotmatchGame);
  ::chmod(exe.c_str(), 0755);
  machine.WriteRegistry(machine.installFolder(), {{"UT2004", "3369", game}});
  ASSERT_TRUE(Open());
  AddToBatch({"DM-It's \"Mine\".ut2"});
  CheckResolutions({IDC_RES_640});
  ExpectCountdown();
  ExpectResults();
  host.Click(dlg(), IDC_BENCHMARK);
  // The script records "$0 $*", which joins the arguments with single blanks: the map URL with its
  // ?-options, then the switches, the exec file and finally the resolution.
  EXPECT_EQ(Calls(), (std::vector<std::string>{
                         game +
                         "/System/UT2004.exe DM-It's \"Mine\".ut2?spectatoronly=1?attractcam=1?"
                         "quickstart=1?numbots=12 -benchmark -seconds=77 -nosound exec=\"" +
                         machine.installFolder() + "/Data/OlvexBot.txt\" -640x480"}));
  // The middle value "640x480" is the last argument with its dash removed, which the script writes
  // in the log line "10.5 / 640x480 / 99.75 fps"; the three values and "Score = 20.5" fill columns
  // five to eight.
  EXPECT_EQ(shownRows, (std::vector<std::string>{"DM-It's \"Mine\".ut2|12|Current|640x480|10.5|"
                                                 "640x480|99.75|20.5|3369|Custom|"}));
}

TEST_F(RunDriverTest, NoResolutionOnlySaysSo) {
  OpenWithGame();
  // Without a checked resolution only this box appears: nothing is launched and the results button
  // stays disabled.
  host.ExpectMessageBox("Please select a resolution first.");
  host.Click(dlg(), IDC_BENCHMARK);
  EXPECT_TRUE(Calls().empty());
  EXPECT_FALSE(dlg().Item(IDC_RESULTS).IsWindowEnabled());
}

TEST_F(RunDriverTest, OneMapWithDefaultSettingsRunsTheExactCommandLine) {
  OpenWithGame();
  // The map box is cleared again after the resolution click, so it is empty when the run starts.
  // The expected call shows that the empty box falls back to DM-Rankin.ut2.
  dlg().m_strMap.clear();  // an empty map box runs the version's default map
  CheckResolutions({IDC_RES_640});
  dlg().m_strMap.clear();
  ExpectCountdown();
  ExpectResults();
  host.Click(dlg(), IDC_BENCHMARK);

  const std::string install = machine.installFolder();
  EXPECT_EQ(
      Calls(),
      (std::vector<std::string>{game +
                                "/System/UT2004.exe DM-Rankin.ut2?spectatoronly=1?attractcam=1?"
                                "quickstart=1?numbots=12 -benchmark -seconds=77 -nosound exec=\"" +
                                install + "/Data/OlvexBot.txt\" -640x480"}));
  EXPECT_EQ(countdowns, (std::vector<std::string>{"Preparing to run benchmark"}));
  EXPECT_EQ(shownRows,
            (std::vector<std::string>{
                "DM-Rankin.ut2|12|Current|640x480|10.5|640x480|99.75|20.5|3369|Custom|"}));
  // The results window read OXTMP_LOG and emptied it before it was seen here.
  EXPECT_EQ(tempLogWhileShown, "");  // read and emptied by the results window
  EXPECT_EQ(host.busyWaits, 1);
  EXPECT_TRUE(dlg().Item(IDC_RESULTS).IsWindowEnabled());
  // After the batch the progress bar is back at 0, the resolution string is empty and both detail
  // ini paths point into the install folder's Data.
  EXPECT_EQ(dlg().m_progress.GetPos(), 0);
  EXPECT_EQ(dlg().m_strResolution, "");
  EXPECT_EQ(dlg().m_strPerformanceIni, install + "/Data/OlvexPerformance.ini");
  EXPECT_EQ(dlg().m_strQualityUserIni, install + "/Data/OlvexQualityUser.ini");
}

TEST_F(RunDriverTest, TwoResolutionsTimesThreeMapsRunInOrderWithTheProgressBar) {
  OpenWithGame();
  AddToBatch({"DM-Rankin.ut2", "CTF-Face3.ut2", "DM-Antalus.ut2"});
  // The id after IDC_RES_640 runs at 800x600, as the expected calls show.
  CheckResolutions({IDC_RES_640 + 1, IDC_RES_1600});
  std::vector<int> positions;
  for (int i = 0; i < 6; ++i) {
    host.ExpectModal([this, &positions](ui::Dialog&) {
      positions.push_back(dlg().m_progress.GetPos());
      // With the upper bound at 200 and six runs, each step is 200 / 6 = 33 in integer division,
      // so run i starts at i * 33: 0, 33, 66, 99, 132, 165.
      EXPECT_EQ(dlg().m_progress.upper(), 200);
      host.Advance(5650);
    });
  }
  ExpectResults();
  host.Click(dlg(), IDC_BENCHMARK);

  std::vector<std::string> calls = Calls();
  ASSERT_EQ(calls.size(), 6u);
  // The outer order is resolution and the inner order is the batch order of the maps.
  const char* expected[][2] = {{"DM-Rankin.ut2", "-800x600"},   {"CTF-Face3.ut2", "-800x600"},
                               {"DM-Antalus.ut2", "-800x600"},  {"DM-Rankin.ut2", "-1600x1200"},
                               {"CTF-Face3.ut2", "-1600x1200"}, {"DM-Antalus.ut2", "-1600x1200"}};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_NE(calls[i].find(std::string(" ") + expected[i][0] + "?"), std::string::npos) << i;
    EXPECT_TRUE(calls[i].ends_with(expected[i][1])) << calls[i];
  }
  EXPECT_EQ(positions, (std::vector<int>{0, 33, 66, 99, 132, 165}));
  EXPECT_EQ(dlg().m_progress.GetPos(), 0);
  ASSERT_EQ(shownRows.size(), 6u);
  // The results window sorts its rows by map name and then by resolution, not by run order:
  // CTF-Face3 at 800x600 comes first and DM-Rankin at 1600x1200 comes last.
  EXPECT_EQ(shownRows[0], "CTF-Face3.ut2|12|Current|800x600|10.5|800x600|99.75|20.5|3369|Custom|");
  EXPECT_EQ(shownRows[5],
            "DM-Rankin.ut2|12|Current|1600x1200|10.5|1600x1200|99.75|20.5|3369|Custom|");
  // The map box keeps the batch entry that ran last.
  EXPECT_EQ(dlg().m_strMap, "DM-Antalus.ut2");  // the last entry stays
}

TEST_F(RunDriverTest, ACancelledCountdownSkipsOnlyThatMap) {
  OpenWithGame();
  AddToBatch({"DM-Rankin.ut2", "CTF-Face3.ut2", "DM-Antalus.ut2"});
  CheckResolutions({IDC_RES_640});
  ExpectCountdown();
  // The second countdown is cancelled after 1000 of host time, before it runs out. Only CTF-Face3
  // is then reported as aborted, and the third map still runs, giving two calls and two rows.
  host.ExpectModal([this](ui::Dialog& countdown) {
    host.Advance(1000);
    host.Click(countdown, run::IDC_COUNTDOWN_CANCEL);
  });
  host.ExpectMessageBox("Benchmark of CTF-Face3.ut2 was aborted.");
  ExpectCountdown();
  ExpectResults();
  host.Click(dlg(), IDC_BENCHMARK);
  EXPECT_EQ(Calls().size(), 2u);
  EXPECT_EQ(shownRows.size(), 2u);
}

TEST_F(RunDriverTest, AGameThatCrashesOrLogsNothingGivesNoRowAndTheBatchGoesOn) {
  // The first map's run is killed, the second logs nothing, the third logs.
  OpenWithGame(R"SH(#!/bin/sh
g=$(dirname "$(dirname "$0")")
echo "$0 $*" >> "$g/Benchmark/calls.log"
case "$1" in
  DM-Rankin*) kill -9 $$ ;;
  CTF-Face3*) exit 0 ;;
esac
printf '%s\r\n1 / 2 / inf fps\r\nScore = 2\r\n\r\n' "${1%%\?*}" >> "$g/Benchmark/lowframerate.log"
)SH");
  AddToBatch({"DM-Rankin.ut2", "CTF-Face3.ut2", "DM-Antalus.ut2"});
  CheckResolutions({IDC_RES_640});
  for (int i = 0; i < 3; ++i) ExpectCountdown();
  ExpectResults();
  host.Click(dlg(), IDC_BENCHMARK);
  EXPECT_EQ(Calls().size(), 3u);
  EXPECT_EQ(shownRows,
            (std::vector<std::string>{"DM-Antalus.ut2|12|Current|640x480|1|2|inf|2|3369|Custom|"}));
}

TEST_F(RunDriverTest, AGameThatCannotStartIsReportedOnceAndEndsTheBatch) {
  OpenWithGame();
  // With the program gone, the first launch fails: one error box, no further countdowns for the
  // three runs left, and an empty results window.
  std::filesystem::remove(game + "/System/UT2004.exe");
  AddToBatch({"DM-Rankin.ut2", "CTF-Face3.ut2"});
  CheckResolutions({IDC_RES_640, IDC_RES_1600});
  ExpectCountdown();
  host.ExpectMessageBox("ERROR: Could not start " + game + "/System/UT2004.exe");
  ExpectResults();
  host.Click(dlg(), IDC_BENCHMARK);
  EXPECT_TRUE(shownRows.empty());
  // The results button is enabled and the progress bar is reset even though the batch ended early.
  EXPECT_TRUE(dlg().Item(IDC_RESULTS).IsWindowEnabled());
  EXPECT_EQ(dlg().m_progress.GetPos(), 0);
}

TEST_F(RunDriverTest, AnUnwritableTemporaryLogIsReportedOnceAndNoRowIsLost) {
  OpenWithGame();
  // A folder where the file should be.
  std::filesystem::remove(machine.installFolder() + "/OXTMP_LOG");
  // A folder at the temporary log's path makes its writing fail. After the first run one error box
  // appears, the remaining three runs go on, and all four rows are still shown.
  machine.MakeFolder("Olvex/OXTMP_LOG");
  AddToBatch({"DM-Rankin.ut2", "CTF-Face3.ut2"});
  CheckResolutions({IDC_RES_640, IDC_RES_1600});
  ExpectCountdown();
  host.ExpectMessageBox("ERROR: Could not write " + machine.installFolder() + "/OXTMP_LOG");
  for (int i = 0; i < 3; ++i) ExpectCountdown();
  ExpectResults();
  host.Click(dlg(), IDC_BENCHMARK);
  EXPECT_EQ(shownRows.size(), 4u);
  EXPECT_EQ(shownRows[0], "CTF-Face3.ut2|12|Current|640x480|10.5|640x480|99.75|20.5|3369|Custom|");
}

#ifndef _WIN32
// Needs FileSizeLimit, so this test is built only off Windows.
TEST_F(RunDriverTest, AFullDiskDuringABatchIsReportedOnceAndNoRowIsLost) {
  // Records nothing of its own: only OXTMP_LOG is to run out of room.
  OpenWithGame(R"SH(#!/bin/sh
g=$(dirname "$(dirname "$0")")
printf '%s\r\n10.5 / 20 / 99.75 fps\r\nScore = 20.5\r\n\r\n' "${1%%\?*}" \
  >> "$g/Benchmark/lowframerate.log"
)SH");
  AddToBatch({"DM-Rankin.ut2", "CTF-Face3.ut2"});
  CheckResolutions({IDC_RES_640, IDC_RES_1600});
  const std::string tempLog = machine.installFolder() + "/OXTMP_LOG";
  // firstRow ends in '\n', so the temp log holds one line per row; "20" is fixed by this script's
  // log line.
  const std::string firstRow = "DM-Rankin.ut2|12|Current|640x480|10.5|20|99.75|20.5|3369|Custom|\n";
  std::string tempLogAfterTheDiskFilled;
  ExpectCountdown();
  // The second run's row finds only 20 bytes left, so its error box comes after the second
  // countdown, and the third countdown's handler reads the log as it was left.
  ExpectCountdown();
  // The second row finds room for part of itself only.
  host.ExpectMessageBox("ERROR: Could not write " + tempLog);
  host.ExpectModal([&](ui::Dialog&) {
    tempLogAfterTheDiskFilled = ReadFile(tempLog).value_or("");
    host.Advance(5650);
  });
  ExpectCountdown();
  ExpectResults();
  {
    // The size limit holds only within this block, around the click; the reads and checks below
    // run without it.
    FileSizeLimit limit(firstRow.size() + 20);
    host.Click(dlg(), IDC_BENCHMARK);
  }
  // The log holds the first row whole followed by exactly 20 bytes of the second, which reached
  // the limit.
  EXPECT_EQ(tempLogAfterTheDiskFilled.substr(0, firstRow.size()), firstRow);
  EXPECT_EQ(tempLogAfterTheDiskFilled.size(), firstRow.size() + 20);
  // Every row once and whole, the cut one included; the cut line is shown nowhere.
  EXPECT_EQ(shownRows, (std::vector<std::string>{
                           "CTF-Face3.ut2|12|Current|640x480|10.5|20|99.75|20.5|3369|Custom|",
                           "CTF-Face3.ut2|12|Current|1600x1200|10.5|20|99.75|20.5|3369|Custom|",
                           "DM-Rankin.ut2|12|Current|640x480|10.5|20|99.75|20.5|3369|Custom|",
                           "DM-Rankin.ut2|12|Current|1600x1200|10.5|20|99.75|20.5|3369|Custom|"}));
  EXPECT_EQ(tempLogWhileShown, "");
}
#endif

TEST_F(RunDriverTest, TheRegistryChangingDuringABatchLeavesTheBatchAsItWasStarted) {
  // Each run does something else to the registry file: garbage, gone, other folders.
  OpenWithGame(R"SH(#!/bin/sh
g=$(dirname "$(dirname "$0")")
echo "$0 $*" >> "$g/Benchmark/calls.log"
case "$1" in
  DM-Rankin*) printf '\377\376[HKEY_LOCAL_MACHINE\\SOFTWARE' > "$OLVEX_REGISTRY" ;;
  CTF-Face3*) rm -f "$OLVEX_REGISTRY" ;;
  *) printf '%s\n' 'REGEDIT4' '[HKEY_LOCAL_MACHINE\SOFTWARE\Quorlan\Olvex]' '"Folder"="/gone"' \
       '[HKEY_LOCAL_MACHINE\SOFTWARE\Unreal Technology\Installed Apps\UT2004]' \
       '"Folder"="/gone"' '"Version"="3186"' > "$OLVEX_REGISTRY" ;;
esac
printf '%s\r\n1 / 2 / 3 fps\r\nScore = 4\r\n\r\n' "${1%%\?*}" >> "$g/Benchmark/lowframerate.log"
)SH");
  const std::string registry = machine.Path("registry.reg");
  AddToBatch({"CTF-Face3.ut2", "DM-Antalus.ut2", "DM-Rankin.ut2"});
  CheckResolutions({IDC_RES_640});
  for (int i = 0; i < 3; ++i) ExpectCountdown();
  ExpectResults();
  host.Click(dlg(), IDC_BENCHMARK);

  // The game, the install folder and the build stay those read at start-up.
  std::vector<std::string> calls = Calls();
  ASSERT_EQ(calls.size(), 3u);
  for (const std::string& call : calls) {
    EXPECT_TRUE(call.starts_with(game + "/System/UT2004.exe ")) << call;
    EXPECT_NE(call.find("exec=\"" + machine.installFolder() + "/Data/"), std::string::npos);
  }
  // The rows keep the version "3369" read at start-up, not the one written by the DM-Antalus run.
  EXPECT_EQ(shownRows,
            (std::vector<std::string>{"CTF-Face3.ut2|12|Current|640x480|1|2|3|4|3369|Custom|",
                                      "DM-Antalus.ut2|12|Current|640x480|1|2|3|4|3369|Custom|",
                                      "DM-Rankin.ut2|12|Current|640x480|1|2|3|4|3369|Custom|"}));
  // Olvex only reads the registry file: it holds what the last run wrote.
  EXPECT_EQ(ReadFile(registry), "\xff\xfe[HKEY_LOCAL_MACHINE\\SOFTWARE");
}

TEST_F(RunDriverTest, AMissingBenchmarkFolderGivesNoRowsAndNoCrash) {
  OpenWithGame();
  // With the Benchmark folder gone, the script's appends to calls.log and the log fail, so no call
  // is recorded and no row appears.
  std::filesystem::remove_all(game + "/Benchmark");
  CheckResolutions({IDC_RES_640});
  ExpectCountdown();
  ExpectResults();
  host.Click(dlg(), IDC_BENCHMARK);
  EXPECT_TRUE(shownRows.empty());
}

TEST_F(RunDriverTest, AnUnreadableDetailFileStopsEachMapBeforeTheLaunch) {
  OpenWithGame();
  AddToBatch({"DM-Rankin.ut2", "CTF-Face3.ut2"});
  CheckResolutions({IDC_RES_640});
  // The performance ini files are not created under Data, so each of the two maps shows a
  // countdown and then one error box per file, and nothing is launched.
  host.Click(dlg(), IDC_DETAIL_PERFORMANCE);
  const std::string ini = machine.installFolder() + "/Data/OlvexPerformance.ini";
  for (int i = 0; i < 2; ++i) {
    ExpectCountdown();
    host.ExpectMessageBox("ERROR: Could not open " + ini);
    host.ExpectMessageBox("ERROR: Could not open " + machine.installFolder() +
                          "/Data/OlvexPerformanceUser.ini");
  }
  ExpectResults();
  host.Click(dlg(), IDC_BENCHMARK);
  EXPECT_TRUE(Calls().empty());
  // The failed reads leave the performance ini path set.
  EXPECT_EQ(dlg().m_strPerformanceIni, ini);
}

TEST_F(RunDriverTest, TimedemoWritesTheExecScriptAndFilesTheDemoName) {
  OpenWithGame(R"SH(#!/bin/sh
g=$(dirname "$(dirname "$0")")
echo "$0 $*" >> "$g/Benchmark/calls.log"
printf '40.25 fps         rand[7]\r\n' >> "$g/Benchmark/benchmark.log"
)SH");
  // The run writes OlvexTime.txt into Data, so that folder is made first.
  machine.MakeFolder("Olvex/Data");
  host.Click(dlg(), IDC_EXPAND);
  // The demo entry is put into the list directly, with its extension; the exec script and the row
  // use the name without it.
  dlg().m_batchList.AddString("Olvex-Rankin.demo4");
  CheckResolutions({IDC_RES_640});
  dlg().m_bTimedemo = 1;
  ExpectCountdown();
  ExpectResults();
  host.Click(dlg(), IDC_BENCHMARK);

  EXPECT_EQ(countdowns, (std::vector<std::string>{"Preparing to run benchmark"}));
  EXPECT_EQ(ReadFile(machine.installFolder() + "/Data/OlvexTime.txt").value_or(""),
            "demoplay Olvex-Rankin?timedemo\nship\nstat fps\nshowhud");
  // A timedemo call has no map URL, -seconds or bot count; only the exec file and the resolution
  // follow the switches.
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{game +
                                      "/System/UT2004.exe -exitafterdemo -benchmark "
                                      "-nosound exec=\"" +
                                      machine.installFolder() + "/Data/OlvexTime.txt\" -640x480"}));
  // The score 40.25 comes from benchmark.log; the bots and the three frame-rate columns are -1 and
  // the test type is "Timedemo".
  EXPECT_EQ(
      shownRows,
      (std::vector<std::string>{"Olvex-Rankin|-1|Current|640x480|-1|-1|-1|40.25|3369|Timedemo|"}));
  EXPECT_EQ(dlg().m_batchList.GetText(0), "Olvex-Rankin.demo4");
}

}  // namespace
}  // namespace olvex::testing
