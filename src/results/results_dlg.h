// The results window: a batch's result rows as a sortable ten-column list, and the hub for
// saving, loading, comparing and submitting them.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system_info.h"
#include "results/result_row.h"
#include "ui/dialog.h"

namespace report {
struct ResultsPageInput;
}

namespace results {

inline constexpr int IDD_RESULTS = 130;
inline constexpr int IDC_COMPARE = 1027;
inline constexpr int IDC_RESULTS_LIST = 1033;
inline constexpr int IDC_DISMISS = 1034;
inline constexpr int IDC_VIEW_GRAPHS = 1035;
inline constexpr int IDC_SAVE_LOG = 1050;
inline constexpr int IDC_LOAD_LOG = 1051;

// Makes Olvex's install folder (as the registry names it) the working directory. When it is
// empty or cannot be entered, shows the install-folder message and gives false.
bool EnterInstallFolder(ui::Host& host, const std::string& folder);

// The sort state outlives one results window: the column sorted last and its direction.
extern int g_nSortColumn;
extern bool g_bSortAscending;

class CResultsDlg : public ui::Dialog {
 public:
  explicit CResultsDlg(ui::Host& host);
  static const ui::DialogTemplate& Template();

  // In the order the main window passes them.
  void SetDetailIniPaths(std::string performanceIni, std::string performanceUserIni,
                         std::string qualityIni, std::string qualityUserIni);
  // Shows these rows instead of reading OXTMP_LOG (which is still emptied): the run driver
  // hands over what it collected when OXTMP_LOG could not take every row.
  void SetCollectedRows(std::vector<ResultRow> rows) { collectedRows_ = std::move(rows); }
  // Fills m_astrFields from one OXTMP_LOG line.
  void SplitResultLine(std::string_view line);
  // Opens the window on a results file instead of OXTMP_LOG (which is then neither read nor
  // emptied), its rows counting as saved. Makes Olvex's install folder from the registry the
  // working directory, so `fileName` must not be relative to the directory it leaves. False
  // after the install-folder message when that folder is missing or cannot be entered: the
  // window must not be shown then.
  bool SetStartupFile(std::string fileName);

  // Writes every row of the list, top row first, as the results file at `path`, replacing
  // it whole only once everything is written; clears m_bUnsaved. False after the failure
  // message, with the old file and m_bUnsaved as they were.
  bool SaveResultsFile(const std::string& path);
  // Adds the rows of the results file at `path` to the list and clears m_bSubmittable.
  // False after a failure message, with nothing added and the flags as they were.
  bool LoadResultsFile(const std::string& path);

  bool m_bUnsaved = true;
  bool m_bSubmittable = true;
  std::string m_strStartupFile;
  std::string m_strPerformanceIni;
  std::string m_strQualityIni;
  std::string m_strPerformanceUserIni;
  std::string m_strQualityUserIni;
  std::array<std::string, kFieldCount> m_astrFields;
  ui::Control& m_list;
  // The machine's description for the results page; tests put in their own facts.
  std::function<platform::SystemInfo()> m_probeSystem = platform::ProbeSystem;

  void OnColumnClick(int column);
  void OnDismiss();
  // The comparison page of the selected rows, shown in the browser window.
  void OnCompare();
  // The results page with its submission form, shown in the browser window; the results
  // then count as seen, so "&Dismiss" no longer asks.
  void OnViewGraphs();
  // What the results page shows of these rows: a fresh probe of the machine and, when the
  // results may be submitted, fresh digests of the files the form vouches for.
  report::ResultsPageInput ResultsPageInput(std::vector<ResultRow> rows);
  void OnLoadLog();
  void OnSaveLog();

 protected:
  bool OnInitDialog() override;
  // Enter, Escape and the close box: the same question as "&Dismiss" when rows would be lost.
  void OnOK() override;
  void OnCancel() override;

 private:
  // True when the window may close: nothing unsaved, or the user said so.
  bool ConfirmClose();
  void AddRows(std::vector<ResultRow> rows);
  // The list's rows in display order, all of them or the selected ones.
  std::vector<ResultRow> ListRows(bool selectedOnly) const;
  // Writes `page` to OXTMP_HTM; false after the message when it could not.
  bool WriteTempPage(const std::string& page);
  // The results file dialog; the working directory is put back afterwards, wherever the
  // dialog left it. The chosen path, or nothing when cancelled.
  std::optional<std::string> RunResultsFileDialog(bool open);

  std::optional<std::vector<ResultRow>> collectedRows_;
};

}  // namespace results
