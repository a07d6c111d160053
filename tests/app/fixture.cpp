/*
 * Builds each test's throwaway machine and drives the main window. Machine makes its temporary
 * folder and an Olvex folder at construction, and points OLVEX_REGISTRY at a registry.reg file
 * there. WriteRegistry fills that file with Olvex's key and one key per game, and MakeGame adds a
 * game folder holding empty map files. MainWindowTest opens a CBenchmarkDlg through the TestHost
 * on whatever the registry then says, so the registry is written first and the window opened
 * after, the order OpenDefault keeps.
 */
#include "app/fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace olvex::testing {

namespace fs = std::filesystem;

namespace {

// A .reg string value: backslashes and quotes escaped.
std::string RegString(std::string_view text) {
  // Example: C:\a"b becomes "C:\\a\"b", with the surrounding quotes added.
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

// Until a test writes it, the registry file is missing: every value reads as empty.
Machine::Machine() : registry_("OLVEX_REGISTRY", Path("registry.reg")) {
  installFolder_ = MakeFolder("Olvex");
}

// The constructor's initializer can call this because temp_ is declared before registry_ and so is
// built first.
std::string Machine::Path(std::string_view relative) const { return (temp_ / relative).string(); }

std::string Machine::MakeFolder(std::string_view relative) const {
  std::string path = Path(relative);
  // An existing folder is not an error; this throws std::filesystem::filesystem_error when the
  // folder cannot be made.
  fs::create_directories(path);
  return path;
}

std::string Machine::WriteFile(std::string_view relative, std::string_view bytes) const {
  return temp_.Write(relative, bytes);
}

std::string Machine::MakeGame(std::string_view relative,
                              const std::vector<std::string>& maps) const {
  std::string folder = MakeFolder(relative);
  // Made even with no maps, so a game can have an empty Maps folder.
  MakeFolder(std::string(relative) + "/Maps");
  for (const std::string& map : maps) WriteFile(std::string(relative) + "/Maps/" + map, "");
  return folder;
}

void Machine::WriteRegistry(const std::optional<std::string>& installFolder,
                            const std::vector<GameEntry>& games) const {
  std::string text = "Windows Registry Editor Version 5.00\r\n\r\n";
  // nullopt leaves Olvex's key out; an empty string still writes "Folder"="".
  if (installFolder) {
    text += "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorlan\\Olvex]\r\n\"Folder\"=" +
            RegString(*installFolder) + "\r\n\r\n";
  }
  for (const GameEntry& game : games) {
    text +=
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Unreal Technology\\Installed Apps\\" + game.key + "]\r\n";
    if (game.version) text += "\"Version\"=" + RegString(*game.version) + "\r\n";
    if (game.folder) text += "\"Folder\"=" + RegString(*game.folder) + "\r\n";
    text += "\r\n";
  }
  // Each call replaces the whole file, so only the last registry written is in force.
  WriteFile("registry.reg", text);
}

bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code error;
  // The error_code overload returns false instead of throwing when a path does not exist.
  return fs::equivalent(a, b, error);
}

app::CBenchmarkDlg& MainWindowTest::OpenDefault() {
  std::string game = machine.MakeGame("UT2004", kMaps);
  machine.WriteRegistry(machine.installFolder(), {{"UT2004", "3369", game}});
  // EXPECT rather than ASSERT: a window that ended itself is still returned, and the test goes on.
  EXPECT_TRUE(Open()) << "the window ended itself";
  return dlg();
}

bool MainWindowTest::Open() {
  // Replaces any earlier window, so a test may call Open once per case.
  dlg_ = std::make_unique<app::CBenchmarkDlg>(host);
  return host.Open(*dlg_);
}

std::vector<std::string> MainWindowTest::BatchLines() const { return dlg_->m_batchList.items(); }

void MainWindowTest::AddToBatch(const std::vector<std::string>& maps) {
  // IDC_EXPAND toggles the panel, which is why it must start hidden.
  host.Click(dlg(), app::IDC_EXPAND);
  for (const std::string& map : maps) {
    host.SelectText(dlg(), app::IDC_MAP, map);
    host.Click(dlg(), app::IDC_ADD);
  }
}

void MainWindowTest::ChooseZeroBots() {
  // Queued before the selection, since choosing "0" shows the message at once.
  host.ExpectMessageBox(kZeroBotsMessage);
  host.SelectText(dlg(), app::IDC_BOTS, "0");
}

}  // namespace olvex::testing
