// Preparing the main window: Olvex's install folder, the installed games and their maps.
#include "app/benchmark_dlg.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/text_file.h"
#include "results/results_dlg.h"
#include "ui/message_box.h"

namespace app {

namespace {

using platform::kOlvexKey;

// Pairs a registry key under HKEY_LOCAL_MACHINE with the text shown for that game in the version
// selector.
struct GameKey {
  const char* key;
  const char* label;  // the version string follows a label ending in "v"
};

// Detection order: every entry found goes to the front of the version selector.
constexpr GameKey kGameKeys[] = {
    {"SOFTWARE\\Unreal Technology\\Installed Apps\\UT2003Demo", "UT2003 Demo"},
    {"SOFTWARE\\Unreal Technology\\Installed Apps\\UT2004-Demo", "UT2004 Demo"},
    {"SOFTWARE\\Unreal Technology\\Installed Apps\\UT2003", "UT2003 v"},
    {"SOFTWARE\\Unreal Technology\\Installed Apps\\UT2004", "UT2004 v"},
};

constexpr const char* kMapPrefixes[] = {"AS-", "BR-", "CTF-", "DM-", "DOM-", "ONS-"};

// A case-sensitive prefix test: "DM-Antalus.ut2" passes, while "dm-antalus.ut2" and "Entry.ut2" do
// not; a name shorter than a prefix simply fails that prefix.
bool HasGameTypePrefix(const std::string& name) {
  for (std::string_view prefix : kMapPrefixes) {
    if (name.compare(0, prefix.size(), prefix) == 0) return true;
  }
  return false;
}

}  // namespace

std::string CBenchmarkDlg::ReadRegistryString(std::string_view subKey, std::string_view valueName) {
  // The results window opened on a file reads the install folder the same way.
  return platform::ReadRegistryString(subKey, valueName);
}

bool CBenchmarkDlg::OnInitDialog() {
  ui::Dialog::OnInitDialog();

  host().AppendSystemMenu(*this, IDM_ABOUTBOX, IDS_ABOUTBOX);
  host().SetIcon(*this, m_hIcon);
  EnableCustomIni(false);
  Item(IDC_RESULTS).EnableWindow(false);

  m_strInstallFolder = ReadRegistryString(kOlvexKey, "Folder");
  if (results::EnterInstallFolder(host(), m_strInstallFolder)) {
    // Each session starts with an empty temporary log for the runs to fill.
    platform::TruncateFile(results::kTempLogName);
  } else {
    EndDialog(ui::IDCANCEL);
  }

  DetectGames();
  if (Item(IDC_VERSION).GetCount() == 0) {
    ui::AfxMessageBox(host(),
                      "Olvex could not find any installed versions of UT200x on your computer.\n"
                      "If you do not own the retail version, you may download the game demos "
                      "from:\n\n https://www.epicgames.com/");
    EndDialog(ui::IDCANCEL);
    return true;
  }

  Item(IDC_VERSION).SetCurSel(0);
  // Index 0 refers to the same game in the selector and in both vectors, because DetectGames
  // inserts all three at the front together.
  FillMapList(m_astrGameFolders[0]);
  m_strGameFolder = m_astrGameFolders[0];
  m_strGameVersion = m_astrGameVersions[0];

  Item(IDC_MAP).SetCurSel(0);
  // Index 4 is "12", matching the starting value of m_strBots.
  Item(IDC_BOTS).SetCurSel(4);

  // Open collapsed, the batch panel hidden, in the middle of the screen.
  ResizeForPanel(false);
  // Centring happens after narrowing, so it is the collapsed size that gets centred.
  CenterWindow();

  // Relative file names used later then resolve against the install folder.
  platform::ChangeDirectory(m_strInstallFolder);
  return true;
}

// Later keys in kGameKeys end up first: with both the UT2003 and UT2004 retail games found, the
// selector reads "UT2004 v<version>" and then "UT2003 v<version>", and both vectors hold the same
// order. Keys with no Version value are skipped.
void CBenchmarkDlg::DetectGames() {
  ui::Control& versions = Item(IDC_VERSION);
  for (const GameKey& game : kGameKeys) {
    std::string version = ReadRegistryString(game.key, "Version");
    if (version.empty()) continue;
    std::string label = game.label;
    if (label.back() == 'v') label += version;
    m_astrGameVersions.insert(m_astrGameVersions.begin(), version);
    m_astrGameFolders.insert(m_astrGameFolders.begin(), ReadRegistryString(game.key, "Folder"));
    versions.InsertString(0, label);
  }
}

void CBenchmarkDlg::OnVersionChanged() {
  int index = Item(IDC_VERSION).GetCurSel();
  // A selection of -1, or one beyond the vectors, leaves everything as it was.
  if (index < 0 || index >= static_cast<int>(m_astrGameFolders.size())) return;
  FillMapList(m_astrGameFolders[index]);
  m_strGameFolder = m_astrGameFolders[index];
  m_strGameVersion = m_astrGameVersions[index];
  // Timedemo is switched off on every version change, and its box is updated to match.
  if (m_bTimedemo) {
    m_bTimedemo = 0;
    UpdateData(false);
  }
}

void CBenchmarkDlg::FillMapList(const std::string& gameFolder) {
  ui::Control& maps = Item(IDC_MAP);
  maps.ResetContent();
  std::string pattern = platform::FormatPath("%s\\Maps\\*.ut2", {gameFolder});
  for (std::string& name :
       platform::ListDirectory(pattern, platform::kDdlReadOnly | platform::kDdlDirectory)) {
    maps.AddString(std::move(name));
  }
  // i advances only past names that are kept, because DeleteString shifts the following entries
  // down into slot i.
  for (int i = 0; i < maps.GetCount();) {
    if (HasGameTypePrefix(maps.GetText(i))) {
      ++i;
    } else {
      maps.DeleteString(i);
    }
  }
  maps.SetCurSel(0);
  // Reads the new selection into m_strMap before the batch list is checked.
  UpdateData(true);
  CheckBatchList();
}

// A single line missing from the new map list clears the whole batch list, not just that line.
void CBenchmarkDlg::CheckBatchList() {
  for (int i = 0; i < m_batchList.GetCount(); ++i) {
    if (!IsListedMap(m_batchList.GetText(i))) {
      m_batchList.ResetContent();
      return;
    }
  }
}

bool CBenchmarkDlg::IsListedMap(std::string_view line) const {
  return Item(IDC_MAP).FindStringExact(-1, line) != ui::kLbErr;
}

}  // namespace app
