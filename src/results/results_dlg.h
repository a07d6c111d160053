// The results window: a batch's result rows as a sortable ten-column list, and the hub for
// saving, loading, comparing and submitting them.
#pragma once

#include <array>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "results/result_row.h"
#include "ui/dialog.h"

namespace results {

inline constexpr int IDD_RESULTS = 130;
inline constexpr int IDC_COMPARE = 1027;
inline constexpr int IDC_RESULTS_LIST = 1033;
inline constexpr int IDC_DISMISS = 1034;
inline constexpr int IDC_VIEW_GRAPHS = 1035;
inline constexpr int IDC_SAVE_LOG = 1050;
inline constexpr int IDC_LOAD_LOG = 1051;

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
  void SplitResultLine(const std::string& line);

  bool m_bUnsaved = true;
  bool m_bSubmittable = true;
  std::string m_strStartupFile;
  std::string m_strPerformanceIni;
  std::string m_strQualityIni;
  std::string m_strPerformanceUserIni;
  std::string m_strQualityUserIni;
  std::array<std::string, kFieldCount> m_astrFields;
  std::ofstream m_page;
  ui::Control& m_list;

  void OnColumnClick(int column);
  void OnDismiss();
  void OnCompare() {}     // the comparison page comes with the report pages
  void OnViewGraphs() {}  // likewise the results page
  void OnLoadLog() {}     // and results files
  void OnSaveLog() {}

 protected:
  bool OnInitDialog() override;
  // Enter, Escape and the close box: the same question as "&Dismiss" when rows would be lost.
  void OnOK() override;
  void OnCancel() override;

 private:
  // True when the window may close: nothing unsaved, or the user said so.
  bool ConfirmClose();
  void AddRows(std::vector<ResultRow> rows);

  std::optional<std::vector<ResultRow>> collectedRows_;
};

}  // namespace results
