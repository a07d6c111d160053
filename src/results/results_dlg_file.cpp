// The results window's files: "&Save Log...", "&Load Log..." and the file it is opened on.
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/registry.h"
#include "platform/text_file.h"
#include "results/results_dlg.h"
#include "results/results_file.h"
#include "ui/message_box.h"

namespace results {

namespace {

constexpr const char* kResultsFilter = "Olvex Results File (*.olvex)|*.olvex||";

constexpr const char* kNoFileSize = "ERROR: Could not read the file size.";
constexpr const char* kNoOpen = "ERROR: Could not open the file.";
constexpr const char* kTooLarge = "ERROR: The file is too large to be an Olvex results file.";
// The same words as a batch list that could not be saved.
constexpr const char* kNoWrite = "ERROR: Could not write ";

}  // namespace

bool CResultsDlg::SetStartupFile(std::string fileName) {
  m_strStartupFile = std::move(fileName);
  m_bUnsaved = false;  // a file opened from outside needs no saving
  return EnterInstallFolder(host(), platform::ReadRegistryString(platform::kOlvexKey, "Folder"));
}

bool EnterInstallFolder(ui::Host& host, const std::string& folder) {
  // The temporary files, the pages and the Data files are all named relative to it: a
  // folder that cannot be entered is as good as none, and working on in whatever folder
  // Olvex was started from could empty someone else's OXTMP_LOG.
  if (!folder.empty() && platform::ChangeDirectory(folder)) return true;
  ui::AfxMessageBox(host,
                    "ERROR: Cannot find Olvex's install directory.\n"
                    "Please reinstall Olvex and try again.");
  return false;
}

std::optional<std::string> CResultsDlg::RunResultsFileDialog(bool open) {
  ui::FileDialogRequest request;
  request.open = open;
  request.defaultExtension = "olvex";
  request.initialName = "results";
  request.flags = ui::kOfnHideReadOnly | ui::kOfnOverwritePrompt;
  request.filter = kResultsFilter;
  request.owner = this;
  // The dialog may leave the working directory in the folder it chose from; the relative
  // names of the temporary files need it where it was.
  std::string workingDirectory = platform::CurrentDirectory();
  std::optional<std::string> path = host().RunFileDialog(request);
  if (!workingDirectory.empty()) platform::ChangeDirectory(workingDirectory);
  return path;
}

void CResultsDlg::OnSaveLog() {
  if (std::optional<std::string> path = RunResultsFileDialog(false)) SaveResultsFile(*path);
}

void CResultsDlg::OnLoadLog() {
  if (std::optional<std::string> path = RunResultsFileDialog(true)) LoadResultsFile(*path);
}

bool CResultsDlg::SaveResultsFile(const std::string& path) {
  // Written aside and put in place whole: a failed save must not cost the old file, and
  // rows that were not written must still count as unsaved.
  if (!platform::ReplaceFileBytes(path, EncodeResultsFile(ListRows(false)))) {
    ui::AfxMessageBox(host(), kNoWrite + path);
    return false;
  }
  m_bUnsaved = false;
  return true;
}

bool CResultsDlg::LoadResultsFile(const std::string& path) {
  m_list.ModifyStyle(0, ui::kStyleSorted);
  if (platform::KindOf(path) == platform::PathKind::kMissing) {
    ui::AfxMessageBox(host(), kNoFileSize);
    return false;
  }
  // Folders, pipes and devices are refused here without blocking.
  bool tooLarge = false;
  std::optional<std::string> bytes = platform::ReadFileBytes(path, kMaxResultsFileBytes, &tooLarge);
  if (!bytes) {
    ui::AfxMessageBox(host(), kNoOpen);
    return false;
  }
  if (tooLarge) {
    ui::AfxMessageBox(host(), kTooLarge);
    return false;
  }
  AddRows(DecodeResultsFile(*bytes));
  m_bSubmittable = false;  // results from a file are never submitted, even none
  return true;
}

}  // namespace results
