// The run driver: every checked resolution times every map of the batch list, one game
// process at a time, then the results window on what was collected.
#include "app/benchmark_dlg.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/text_file.h"
#include "results/results_dlg.h"
#include "run/countdown_dlg.h"
#include "run/detail_integrity.h"
#include "ui/message_box.h"

namespace app {

namespace {

// One text per resolution box, in the same order as the m_abResolution flags that OnBenchmark
// walks.
constexpr const char* kResolutions[5] = {"640x480", "800x600", "1024x768", "1280x1024",
                                         "1600x1200"};

}  // namespace

run::GameSettings CBenchmarkDlg::CurrentGameSettings() const {
  run::GameSettings settings;
  settings.gameFolder = m_strGameFolder;
  settings.installFolder = m_strInstallFolder;
  settings.build = m_strGameVersion;
  settings.map = m_strMap;
  settings.bots = m_strBots;
  settings.timedemo = m_bTimedemo != 0;
  settings.detailLevel = m_nDetailLevel;
  settings.customIni = m_strCustomIni;
  settings.userIni = m_strUserIni;
  settings.fullscreen = m_bFullscreen != 0;
  settings.resolution = m_strResolution;
  return settings;
}

// Returns whether the log the game is about to write, chosen by timedemo mode, was truncated, so
// that only figures from the coming run get parsed.
bool CBenchmarkDlg::EmptyGameLog() {
  return platform::TruncateFile(results::GameLogPath(m_strGameFolder, m_bTimedemo != 0));
}

void CBenchmarkDlg::OnBenchmark() {
  int passes = 0;
  for (int flag : m_abResolution) passes += flag ? 1 : 0;
  if (passes == 0) {
    ui::AfxMessageBox(host(), "Please select a resolution first.");
    return;
  }
  // Each checked resolution is one pass worth 100, so two checked boxes give a range of 0 to 200.
  m_progress.SetRange(0, 100 * passes);
  batch_ = Batch{};

  for (int i = 0; i < 5 && !batch_.gameMissing; ++i) {
    if (m_abResolution[i]) m_strResolution = kResolutions[i];
    if (m_strResolution.empty()) continue;
    int count = m_batchList.GetCount();
    // With no batch list, the map picked in the selector runs once; RunMap falls back to the
    // build's default map when none is picked.
    if (count == 0) {
      // A log that cannot be emptied may hold an earlier run's figures: not read then.
      bool emptied = EmptyGameLog();
      m_progress.SetStep(100);
      RunMap();
      m_progress.StepIt();
      if (emptied) ParseRunLog();
    } else {
      // Integer division: three maps step 33 each, so a pass advances 99 rather than 100.
      m_progress.SetStep(100 / count);
      // The loop also stops as soon as RunMap reports that the game could not be started.
      for (int j = 0; j < m_batchList.GetCount() && !batch_.gameMissing; ++j) {
        bool emptied = EmptyGameLog();
        m_strMap = m_batchList.GetText(j);
        RunMap();
        // ParseRunLog reads m_strMap and m_strResolution, so it has to run before the next map or
        // pass changes them.
        if (emptied) ParseRunLog();
        m_progress.StepIt();
      }
    }
    m_strResolution = "";
  }
  m_strResolution = "";

  // Results are shown even when the batch ended early, and the Results button stays usable
  // afterwards.
  ShowResults();
  Item(IDC_RESULTS).EnableWindow(true);
  m_progress.SetPos(0);
}

// Returns false when the countdown is cancelled or the detail files fail their check. In both
// cases the batch simply moves on to the next map.
bool CBenchmarkDlg::RunMap() {
  if (m_strMap.empty()) m_strMap = run::DefaultMap(m_strGameVersion);
  run::CCountdownDlg countdown(host());
  countdown.AppendCaption(m_strMap);
  if (countdown.DoModal() == ui::IDCANCEL) {
    ui::AfxMessageBox(host(), "Benchmark of " + m_strMap + " was aborted.");
    return false;
  }

  run::GameCommand command = run::BuildGameCommand(CurrentGameSettings());
  // In timedemo mode the command names the map, and results are labelled with that name.
  if (command.mode == run::RunMode::kTimedemo) {
    m_strMap = command.map;
    // Failures are the game's to notice: it finds no script and logs nothing.
    platform::TruncateFile(command.benchmarkLogPath);
    platform::WriteTextFile(command.execScriptPath, command.execScript);
  }
  // Kept so that ShowResults can hand them to the results window.
  m_strPerformanceIni = command.detailPaths.performanceIni;
  m_strQualityIni = command.detailPaths.qualityIni;
  m_strPerformanceUserIni = command.detailPaths.performanceUserIni;
  m_strQualityUserIni = command.detailPaths.qualityUserIni;
  // A negative checked level means that this command has no detail files to check.
  if (command.checkedLevel >= 0 &&
      !run::CheckDetailFiles(host(), command.checkedLevel, m_strGameVersion, command.checkedIni,
                             command.checkedUserIni)) {
    return false;
  }

  if (RunAndWait(command) == 0) {
    // Every further map would fail the same way: say so once and end the batch.
    ui::AfxMessageBox(host(), "ERROR: Could not start " + command.program);
    batch_.gameMissing = true;
  }
  return true;
}

// Returns 0 when the process could not be started and 1 once it has ended. The host keeps the
// window busy on the process's wait handle until HasEnded reports true.
int CBenchmarkDlg::RunAndWait(const run::GameCommand& command) {
  std::unique_ptr<platform::Process> game =
      platform::Process::Start(command.program, command.arguments);
  if (!game) return 0;
  host().WaitWhileBusy(game->waitHandle(), [&game] { return game->HasEnded(); });
  return 1;
}

// Rows from every map accumulate in batch_.rows. The write error on the temporary log is reported
// only once per batch.
void CBenchmarkDlg::ParseRunLog() {
  results::RunContext context;
  context.timedemo = m_bTimedemo != 0;
  context.build = m_strGameVersion;
  context.testType = m_strTestType;
  context.resolution = m_strResolution;
  context.map = m_strMap;
  context.detailLevel = m_nDetailLevel;
  context.bots = m_strBots;
  std::string tempLog = platform::FormatPath("%s\\%s", {m_strInstallFolder, results::kTempLogName});
  results::RunLogOutcome outcome = results::ParseRunLog(
      results::GameLogPath(m_strGameFolder, context.timedemo), context, tempLog);
  batch_.rows.insert(batch_.rows.end(), outcome.rows.begin(), outcome.rows.end());
  if (!outcome.written && !batch_.tempLogFailed) {
    batch_.tempLogFailed = true;
    ui::AfxMessageBox(host(), "ERROR: Could not write " + tempLog);
  }
}

void CBenchmarkDlg::ShowResults() {
  // Set both before and after the dialog, so the working directory is the install folder whatever
  // the dialog leaves behind.
  platform::ChangeDirectory(m_strInstallFolder);
  results::CResultsDlg dialog(host());
  dialog.SetDetailIniPaths(m_strPerformanceIni, m_strPerformanceUserIni, m_strQualityIni,
                           m_strQualityUserIni);
  // Rows OXTMP_LOG could not take are shown all the same, each once.
  if (batch_.tempLogFailed) dialog.SetCollectedRows(std::move(batch_.rows));
  // Cleared before the dialog opens, so collected rows are handed over only once; a later
  // OnResults starts from an empty batch.
  batch_ = Batch{};
  dialog.DoModal();
  platform::ChangeDirectory(m_strInstallFolder);
}

void CBenchmarkDlg::OnResults() { ShowResults(); }

}  // namespace app
