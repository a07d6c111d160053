/*
 * Builds the results window and fills its ten-column list. OnInitDialog takes rows from the
 * startup file, from rows handed over, or from OXTMP_LOG, which it then empties. A column click
 * stores each row's SortKey as item data, negated for descending, and sorts on it. g_nSortColumn
 * and g_bSortAscending are shared by every window, so a later window continues the last direction.
 * Dismiss, OK and Cancel close only after ConfirmClose agrees.
 */
#include "results/results_dlg.h"

#include "platform/text_file.h"
#include "ui/message_box.h"

namespace results {

// -1 matches no column index, so the first click on any column sorts ascending.
int g_nSortColumn = -1;
bool g_bSortAscending = true;

namespace {

constexpr const char* kDismissQuestion =
    "You have not submitted or saved your benchmark.\n"
    "Closing this dialog will erase the benchmark data.\n"
    "Are you sure you want to close this dialog?";

struct ColumnLayout {
  const char* heading;  // string resources 102 to 111
  int width;
  ui::Align align;
};

// Entries follow the Field enum order, one column per field. Build and Type have width 0, so they
// take no room, but their text stays in the list for ListRows.
constexpr ColumnLayout kColumns[kFieldCount] = {
    {"Map", 142, ui::Align::kLeft},      {"Bots", 36, ui::Align::kCenter},
    {"Detail", 64, ui::Align::kCenter},  {"Resolution", 88, ui::Align::kCenter},
    {"Min FPS", 72, ui::Align::kCenter}, {"Avg FPS", 72, ui::Align::kCenter},
    {"Max FPS", 72, ui::Align::kCenter}, {"Score", 72, ui::Align::kCenter},
    {"Build", 0, ui::Align::kCenter},    {"Type", 0, ui::Align::kCenter},
};

}  // namespace

const ui::DialogTemplate& CResultsDlg::Template() {
  using ui::ControlKind;
  // Static, so it is built on the first call and the same layout serves every window.
  static const ui::DialogTemplate layout{
      IDD_RESULTS,
      "Olvex Results",
      442,
      129,
      "MS Sans Serif",
      8,
      {
          {ui::kIdStatic, ControlKind::kLabel, "Benchmark :", 8, 6, 41, 8},
          {IDC_RESULTS_LIST, ControlKind::kReportList, "", 8, 18, 425, 85,
           ui::kStyleMultiSelect | ui::kStyleShowSelAlways},
          {IDC_COMPARE, ControlKind::kPushButton, "&Compare Selected Maps", 7, 109, 96, 14},
          {IDC_VIEW_GRAPHS, ControlKind::kPushButton, "&View Graphs / Submit", 107, 109, 96, 14},
          {IDC_LOAD_LOG, ControlKind::kPushButton, "&Load Log...", 275, 109, 50, 14},
          {IDC_SAVE_LOG, ControlKind::kPushButton, "&Save Log...", 329, 109, 50, 14},
          {IDC_DISMISS, ControlKind::kPushButton, "&Dismiss", 383, 109, 50, 14},
          {ui::IDOK, ControlKind::kPushButton, "OK", -57, 7, 50, 14, ui::kStyleDefault},
          {ui::IDCANCEL, ControlKind::kPushButton, "Cancel", -57, 24, 50, 14},
      }};
  return layout;
}

// m_list is bound here, before any handler can run, so every handler may use it.
CResultsDlg::CResultsDlg(ui::Host& host)
    : ui::Dialog(host, Template()), m_list(Item(IDC_RESULTS_LIST)) {
  using ui::Event;
  On(IDC_RESULTS_LIST, Event::kColumnClick, &CResultsDlg::OnColumnClick);
  On(IDC_COMPARE, Event::kClicked, &CResultsDlg::OnCompare);
  On(IDC_VIEW_GRAPHS, Event::kClicked, &CResultsDlg::OnViewGraphs);
  On(IDC_LOAD_LOG, Event::kClicked, &CResultsDlg::OnLoadLog);
  On(IDC_SAVE_LOG, Event::kClicked, &CResultsDlg::OnSaveLog);
  On(IDC_DISMISS, Event::kClicked, &CResultsDlg::OnDismiss);
}

void CResultsDlg::SetDetailIniPaths(std::string performanceIni, std::string performanceUserIni,
                                    std::string qualityIni, std::string qualityUserIni) {
  m_strPerformanceIni = std::move(performanceIni);
  m_strPerformanceUserIni = std::move(performanceUserIni);
  m_strQualityIni = std::move(qualityIni);
  m_strQualityUserIni = std::move(qualityUserIni);
}

void CResultsDlg::SplitResultLine(std::string_view line) {
  m_astrFields = results::SplitResultLine(line);
}

bool CResultsDlg::OnInitDialog() {
  ui::Dialog::OnInitDialog();
  m_list.ModifyStyle(0, ui::kStyleSorted);
  for (const ColumnLayout& column : kColumns) {
    m_list.InsertColumn(-1, {column.heading, column.width, column.align});
  }
  // Opened on a file, the window shows that file alone: OXTMP_LOG belongs to the runs.
  if (!m_strStartupFile.empty()) {
    LoadResultsFile(m_strStartupFile);
    return true;
  }

  std::vector<ResultRow> rows;
  std::optional<std::string> bytes;
  // Rows handed over replace OXTMP_LOG's, which then need not be read at all.
  if (!collectedRows_) bytes = platform::ReadFileBytes(kTempLogName, platform::kMaxTextFileBytes);
  if (bytes) {
    platform::ForEachLine(*bytes, [&](std::string_view line) {
      // An empty line is no row to show, not a row of empty fields.
      if (!line.empty()) {
        SplitResultLine(line);
        rows.push_back(m_astrFields);
      }
      return true;
    });
  }
  // Emptied in both cases, so the next batch's window does not show this batch's rows again.
  platform::TruncateFile(kTempLogName);
  if (collectedRows_) rows = std::move(*collectedRows_);
  AddRows(std::move(rows));

  // Timedemo results cannot be submitted; the first row after sorting tells.
  if (m_list.GetItemCount() > 0 && m_list.GetItemText(0, 1) == "-1") m_bSubmittable = false;
  return true;
}

void CResultsDlg::AddRows(std::vector<ResultRow> rows) {
  std::vector<std::vector<std::string>> cells;
  cells.reserve(rows.size());
  for (ResultRow& row : rows) {
    // Each row's ten strings are moved, not copied, into the cells handed to the list.
    cells.emplace_back(std::make_move_iterator(row.begin()), std::make_move_iterator(row.end()));
  }
  m_list.InsertRows(std::move(cells));
}

void CResultsDlg::OnColumnClick(int column) {
  // Clicking the sorted column again flips the direction; any other column starts ascending.
  if (column == g_nSortColumn) {
    g_bSortAscending = !g_bSortAscending;
  } else {
    g_bSortAscending = true;
  }
  g_nSortColumn = column;
  for (int row = 0; row < m_list.GetItemCount(); ++row) {
    // SortKey never returns INT_MIN, so -key cannot overflow. Keys 10 and 20 become -10 and -20
    // when descending, which puts the 20 row first.
    int key = SortKey(m_list.GetItemText(row, column));
    m_list.SetItemData(row, g_bSortAscending ? key : -key);
  }
  // Plain three-way compare of item data, so rows with equal keys compare as equal.
  m_list.SortItems([](std::intptr_t a, std::intptr_t b) { return a < b ? -1 : (a > b ? 1 : 0); });
}

bool CResultsDlg::ConfirmClose() {
  // An empty list has nothing the warning could be about.
  if (!m_bUnsaved || m_list.GetItemCount() == 0) return true;
  // Only Yes closes. Any other answer keeps the window and its rows.
  return ui::AfxMessageBox(host(), kDismissQuestion, ui::Buttons::kYesNo) == ui::IDYES;
}

void CResultsDlg::OnDismiss() {
  // Dismiss ends the window like OK, with IDOK.
  if (ConfirmClose()) EndDialog(ui::IDOK);
}

void CResultsDlg::OnOK() {
  if (ConfirmClose()) EndDialog(ui::IDOK);
}

void CResultsDlg::OnCancel() {
  // Cancel still asks the same question as Dismiss, but ends with IDCANCEL.
  if (ConfirmClose()) EndDialog(ui::IDCANCEL);
}

}  // namespace results
