// The results window's pages: the results page with its submission form and graphs, and
// the comparison page, each written into OXTMP_HTM and shown in the browser window.
#include "platform/executable.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "report/browser_dlg.h"
#include "report/online.h"
#include "report/pages.h"
#include "results/results_dlg.h"
#include "run/file_digest.h"
#include "ui/message_box.h"

namespace results {

namespace {

// A digest as the form posts it: empty when the file could not be read (the digest has
// shown its message then).
std::string PostedDigest(const run::FileDigest& digest) {
  return digest.isError() ? std::string() : digest.digest();
}

}  // namespace

std::vector<ResultRow> CResultsDlg::ListRows(bool selectedOnly) const {
  std::vector<ResultRow> rows;
  rows.reserve(m_list.rows().size());
  for (const ui::ListRow& listRow : m_list.rows()) {
    if (selectedOnly && !listRow.selected) continue;
    ResultRow row;
    for (int column = 0; column < kFieldCount && column < int(listRow.cells.size()); ++column) {
      row[column] = listRow.cells[column];
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

bool CResultsDlg::WriteTempPage(const std::string& page) {
  if (platform::WriteTextFile(report::kTempPageName, page)) return true;
  // Shown anyway, the browser would bring up whatever the file held before.
  ui::AfxMessageBox(host(), "ERROR: Could not write " +
                                platform::FormatPath("%s\\%s", {platform::CurrentDirectory(),
                                                                report::kTempPageName}));
  return false;
}

report::ResultsPageInput CResultsDlg::ResultsPageInput(std::vector<ResultRow> rows) {
  report::ResultsPageInput input;
  input.system = m_probeSystem();
  input.rows = std::move(rows);
  input.submittable = m_bSubmittable;
  input.onlineHost = report::OnlineHost();
  if (m_bSubmittable) {
    // Only the first row's detail level tells which files were in use. Both are digested
    // before either is used, so each missing one shows its own message.
    const std::string detail = input.rows.empty() ? std::string() : input.rows[0][kDetail];
    if (detail == "Low" || detail == "High") {
      const bool low = detail == "Low";
      run::FileDigest ini(low ? m_strPerformanceIni : m_strQualityIni, host());
      run::FileDigest usr(low ? m_strPerformanceUserIni : m_strQualityUserIni, host());
      input.iniHash = PostedDigest(ini);
      input.usrHash = PostedDigest(usr);
    } else {
      input.iniHash = input.usrHash = "N/A";
    }
    // Olvex's own executable, wherever it was started from.
    input.exeHash = PostedDigest(run::FileDigest(platform::ExecutablePath(), host()));
  }
  return input;
}

void CResultsDlg::OnViewGraphs() {
  report::CBrowserDlg browser(host());
  // Written whole or reported as not written: the browser must not show a stale page.
  if (!WriteTempPage(report::ResultsPage(ResultsPageInput(ListRows(false))))) return;
  browser.DoModal();
  m_bUnsaved = false;
}

void CResultsDlg::OnCompare() {
  std::vector<int> selected = m_list.GetSelectedRows();
  if (selected.empty()) {
    ui::AfxMessageBox(host(), "No items were selected!\n");
    return;
  }
  if (selected.size() < 2) {
    ui::AfxMessageBox(host(), "You must select at least two maps to compare!\n");
    return;
  }
  report::CBrowserDlg browser(host());
  const std::vector<ResultRow> rows = ListRows(true);
  // The list's first row decides the sections, whether it is selected or not.
  ResultRow first;
  for (int column = 0; column < kFieldCount; ++column)
    first[column] = m_list.GetItemText(0, column);
  if (!WriteTempPage(report::ComparisonPage(rows, report::IsTimedemoRow(first)))) return;
  browser.DoModal();
}

}  // namespace results
