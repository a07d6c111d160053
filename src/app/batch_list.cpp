// The batch list buttons of the main window and the batch list file.
#include "app/batch_list.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/benchmark_dlg.h"
#include "platform/files.h"
#include "platform/text_file.h"
#include "ui/message_box.h"

namespace app {

namespace {

constexpr const char* kListFilter = "Text File (*.txt)|*.txt||";

}  // namespace

void BatchListLines::EndLine() {
  // Only the CR of the line end goes: one kept before a NUL belongs to the line.
  if (endsInCr_) line_.pop_back();
  lines_.push_back(std::move(line_));
  line_.clear();
  inLine_ = cut_ = endsInCr_ = false;
}

void BatchListLines::Add(std::string_view bytes) {
  for (char c : bytes) {
    if (c == '\n') {
      EndLine();
      continue;
    }
    inLine_ = true;
    if (c == '\0') cut_ = true;
    bool keep = !cut_ && line_.size() < kMaxBatchLineLength;
    if (keep) line_ += c;
    endsInCr_ = keep && c == '\r';
  }
}

std::vector<std::string> BatchListLines::Finish() {
  if (inLine_) EndLine();
  return std::exchange(lines_, {});
}

std::optional<std::vector<std::string>> ReadBatchListFile(
    const std::string& path, const std::function<bool(const std::string&)>& listed,
    std::size_t maxBytes) {
  // Streamed, so the bytes are never held whole. Only a regular file is read (a device such
  // as /dev/zero never ends, a pipe blocks the open).
  std::FILE* file = platform::OpenRegularFile(path, "rb");
  if (!file) return std::nullopt;
  BatchListLines lines;
  char buffer[4096];
  std::size_t read = 0, checked = 0;
  bool refused = false;
  while (!refused && read < maxBytes) {
    std::size_t got = std::fread(buffer, 1, std::min(sizeof buffer, maxBytes - read), file);
    if (got == 0) break;
    read += got;
    lines.Add(std::string_view(buffer, got));
    for (; listed && !refused && checked < lines.lines().size(); ++checked) {
      refused = !listed(lines.lines()[checked]);
    }
  }
  std::fclose(file);
  std::vector<std::string> result = lines.Finish();
  if (refused) result.resize(checked);  // up to the refused line, which is the last checked
  return result;
}

std::string BatchListText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    // A list line stops at a NUL, as it did when it was written as a C string.
    std::string_view kept = std::string_view(line).substr(0, line.find('\0'));
    text += kept;
    if (!platform::kTextModeWritesCr && !kept.empty() && kept.back() == '\r') text += '\r';
    text += '\n';
  }
  return text;
}

bool WriteBatchListFile(const std::string& path, const std::vector<std::string>& lines) {
  return platform::WriteTextFile(path, BatchListText(lines));
}

void CBenchmarkDlg::OnAdd() {
  if (m_strMap.empty()) return;
  for (int i = 0; i < m_batchList.GetCount(); ++i) {
    if (m_batchList.GetText(i) == m_strMap) {
      ui::AfxMessageBox(host(), m_strMap + " is already in the list!");
      return;
    }
  }
  m_batchList.SetCurSel(m_batchList.AddString(m_strMap));
  m_strTestType = "Custom";
}

void CBenchmarkDlg::OnRemove() {
  int selected = m_batchList.GetCurSel();
  if (selected != ui::kLbErr) m_batchList.DeleteString(selected);
  m_strTestType = "Custom";
}

void CBenchmarkDlg::OnClear() {
  m_batchList.ResetContent();
  m_strTestType = "Custom";
}

void CBenchmarkDlg::OnMoveUp() {
  int selected = m_batchList.GetCurSel();
  if (selected <= 0) return;
  std::string line = m_batchList.GetText(selected);
  m_batchList.DeleteString(selected);
  m_batchList.InsertString(selected - 1, line);
  m_batchList.SetCurSel(selected - 1);
}

void CBenchmarkDlg::OnMoveDown() {
  int selected = m_batchList.GetCurSel();
  if (selected < 0 || selected >= m_batchList.GetCount() - 1) return;
  std::string line = m_batchList.GetText(selected);
  m_batchList.DeleteString(selected);
  m_batchList.InsertString(selected + 1, line);
  m_batchList.SetCurSel(selected + 1);
}

void CBenchmarkDlg::OnLoadList() {
  platform::ChangeDirectory(m_strInstallFolder);
  ui::FileDialogRequest request;
  request.open = true;
  request.flags = ui::kOfnHideReadOnly | ui::kOfnOverwritePrompt;
  request.filter = kListFilter;
  std::optional<std::string> path = host().RunFileDialog(request);
  if (!path) {
    platform::ChangeDirectory(m_strInstallFolder);
    return;
  }
  m_strTestType = "Custom";
  auto listed = [this](const std::string& line) { return IsListedMap(line); };
  std::vector<std::string> lines =
      ReadBatchListFile(*path, listed).value_or(std::vector<std::string>{});
  for (size_t k = 0; k < lines.size(); ++k) {
    m_batchList.InsertString(static_cast<int>(k), std::move(lines[k]));
  }
  platform::ChangeDirectory(m_strInstallFolder);
  CheckBatchList();
}

void CBenchmarkDlg::OnSaveList() {
  if (m_batchList.GetCount() == 0) {
    ui::AfxMessageBox(host(), "The list is empty!\nThere's nothing to save.");
    return;
  }
  platform::ChangeDirectory(m_strInstallFolder);
  ui::FileDialogRequest request;
  request.open = false;
  request.defaultExtension = "txt";
  request.initialName = "customlist";
  request.flags = ui::kOfnHideReadOnly | ui::kOfnOverwritePrompt;
  request.filter = kListFilter;
  std::optional<std::string> path = host().RunFileDialog(request);
  if (path && !WriteBatchListFile(*path, m_batchList.items())) {
    // Saying nothing here would let the user believe the list was kept.
    ui::AfxMessageBox(host(), "ERROR: Could not write " + *path);
  }
  platform::ChangeDirectory(m_strInstallFolder);
}

}  // namespace app
