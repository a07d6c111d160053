// The main window: every benchmark setting lives here as a member, exchanged with the
// controls; the run driver, the log reader and the other windows read them directly.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/resource.h"
#include "results/result_row.h"
#include "run/command_line.h"
#include "ui/dialog.h"

namespace app {

class CBenchmarkDlg : public ui::Dialog {
 public:
  explicit CBenchmarkDlg(ui::Host& host);

  static const ui::DialogTemplate& Template();

  // The string value of a key under HKEY_LOCAL_MACHINE, or empty on any failure.
  static std::string ReadRegistryString(std::string_view subKey, std::string_view valueName);
  // Refills the map selector from the game folder's Maps folder.
  void FillMapList(const std::string& gameFolder);
  void ToggleBatchPanel();

  // The benchmark settings record, in its declaration order.
  std::string m_strInstallFolder;
  std::string m_strPerformanceIni;
  std::string m_strQualityIni;
  std::string m_strPerformanceUserIni;
  std::string m_strQualityUserIni;
  std::vector<std::string> m_astrGameFolders;
  std::vector<std::string> m_astrGameVersions;
  std::string m_strGameFolder;
  std::string m_strGameVersion;
  std::string m_strTestType = "Custom";
  std::string m_strResolution;
  bool m_bExpanded = false;
  ui::Control& m_progress;
  ui::Control& m_batchList;
  int m_bFullscreen = 1;
  std::string m_strMap;
  int m_nDetailLevel = 2;
  std::string m_strCustomIni;
  std::string m_strBots = "12";
  std::array<int, 5> m_abResolution{};
  std::string m_strUserIni;
  int m_bTimedemo = 0;
  int m_hIcon = IDR_MAINFRAME;

  // Handlers, named for what they answer.
  void OnSysCommand(int command) override;
  void OnPaint() override;
  int OnQueryDragIcon() const { return m_hIcon; }
  void OnFullscreen();
  void OnSettingChanged();  // a resolution box or the map selection
  void OnBotsChanged();
  void OnDetailPerformance();
  void OnDetailQuality();
  void OnDetailCurrent();
  void OnDetailCustom();
  void OnBrowseIni();
  void OnBrowseUserIni();
  void OnBenchmark();
  // One map at the current resolution: countdown, command line, integrity check, launch.
  // False when the map was abandoned before the start.
  bool RunMap();
  // Starts the game and waits for its end; 0 when it could not be started.
  int RunAndWait(const run::GameCommand& command);
  // Files the rows of the run just made in OXTMP_LOG.
  void ParseRunLog();
  void OnResults();
  void OnAbout();
  void OnVersionChanged();
  void OnTimedemo();

  // The batch list buttons.
  void OnAdd();
  void OnRemove();
  void OnClear();
  void OnMoveUp();
  void OnMoveDown();
  void OnLoadList();
  void OnSaveList();
  void ApplyPreset();

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(ui::DataExchange& dx) override;

 private:
  void DetectGames();
  void EnableCustomIni(bool enable);
  void BrowseIni(const char* filter, std::string& member);
  // Empties the batch list when one of its lines is not among the map selector's names.
  void CheckBatchList();
  // Whether the map selector lists this name (whole name, any case).
  bool IsListedMap(std::string_view line) const;
  // Widens the window by the batch panel's width about its centre, kept inside the screen's
  // work area, or narrows it back: to where it was before widening when it has not been
  // moved since, else about its centre.
  void ResizeForPanel(bool show);
  run::GameSettings CurrentGameSettings() const;
  // Creates or empties the run's game log; false when it cannot be.
  bool EmptyGameLog();
  void ShowResults();

  // What one batch collected: the rows (kept in case OXTMP_LOG cannot take them), whether
  // OXTMP_LOG failed, and whether the game could not be started (which ends the batch).
  struct Batch {
    std::vector<results::ResultRow> rows;
    bool tempLogFailed = false;
    bool gameMissing = false;
  };
  Batch batch_;

  // Where the window was before the panel widened it, and where the widening put it.
  std::optional<ui::Rect> m_rectBeforePanel;
  ui::Rect m_rectWithPanel;
};

// The seven flyby maps the zero-bots rule puts in the batch list.
extern const std::array<const char*, 7> kFlybyMaps;

}  // namespace app
