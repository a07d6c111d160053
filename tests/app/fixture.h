// A throwaway machine for the main window's tests: a fresh temporary folder holding an Olvex
// install folder, game folders with their Maps, and the registry file that names them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/benchmark_dlg.h"
#include "support/temp_dir.h"
#include "support/test_host.h"

namespace olvex::testing {

// One game under "SOFTWARE\Unreal Technology\Installed Apps".
struct GameEntry {
  std::string key;                     // "UT2003Demo", "UT2004-Demo", "UT2003" or "UT2004"
  std::optional<std::string> version;  // no "Version" value at all when nothing
  std::optional<std::string> folder;   // no "Folder" value at all when nothing
};

// Points OLVEX_REGISTRY at a registry file in its folder. On destruction it puts the working
// directory and OLVEX_REGISTRY back as they were and removes the folder.
class Machine {
 public:
  Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  std::string root() const { return temp_.path().string(); }
  // Olvex's install folder, made by the constructor (named nowhere until WriteRegistry).
  const std::string& installFolder() const { return installFolder_; }
  std::string Path(std::string_view relative) const;

  // Makes a folder with its parents; returns its path.
  std::string MakeFolder(std::string_view relative) const;
  // Writes a file exactly as given (folders made as needed); returns its path.
  std::string WriteFile(std::string_view relative, std::string_view bytes) const;
  // A game folder whose Maps folder holds these (empty) files; returns its path.
  std::string MakeGame(std::string_view relative, const std::vector<std::string>& maps) const;

  // Writes the registry file: Olvex's key with "Folder" (the key left out when nothing) and
  // each game's key with the values it has.
  void WriteRegistry(const std::optional<std::string>& installFolder,
                     const std::vector<GameEntry>& games) const;

 private:
  TempDir temp_{"olvex-app-"};
  ScopedWorkingDirectory workingDirectory_;  // restored before the folder goes
  ScopedEnv registry_;
  std::string installFolder_;
};

// Whether two paths name the same folder (the temporary folder may be reached by a link).
bool SameFolder(const std::string& a, const std::string& b);

// Maps of the one game most tests install, in the order the map selector lists them: the
// seven flyby maps and one more.
inline const std::vector<std::string> kMaps = {
    "CTF-Citadel.ut2", "CTF-Face3.ut2",  "DM-Antalus.ut2", "DM-Asbestos.ut2",
    "DM-Inferno.ut2",  "DM-Phobos2.ut2", "DM-Rankin.ut2",  "DOM-Suntemple.ut2"};
// The flyby maps in the order the zero-bots rule adds them.
inline const std::vector<std::string> kFlyby = {
    "DM-Antalus.ut2", "DM-Asbestos.ut2", "CTF-Citadel.ut2",  "CTF-Face3.ut2",
    "DM-Inferno.ut2", "DM-Phobos2.ut2",  "DOM-Suntemple.ut2"};

inline constexpr const char* kZeroBotsMessage =
    "Zero bots are selected; flyby benchmark is enabled.\n\n"
    "Not many maps support automated flyby camera paths.\n"
    "Preset flyby-supported maps will be chosen for you.\n\n"
    "Otherwise, you'll need to manually control the view.";

// The main window on a machine. Members go in this order so that the window goes before the
// Host that checks its script, and the machine (restoring the working directory) goes last.
class MainWindowTest : public ::testing::Test {
 protected:
  // Installs UT2004 build 3369 with kMaps, writes the registry and opens the window.
  app::CBenchmarkDlg& OpenDefault();
  // Opens a new window on whatever the machine's registry says; false when it ended itself.
  bool Open();
  app::CBenchmarkDlg& dlg() { return *dlg_; }

  // The batch list's lines.
  std::vector<std::string> BatchLines() const;
  // Shows the batch panel (it must be hidden) and adds these maps one by one with A&dd.
  void AddToBatch(const std::vector<std::string>& maps);
  // Picks "0" bots, answering the flyby message: the panel shows the seven flyby maps.
  void ChooseZeroBots();

  Machine machine;
  TestHost host;
  std::unique_ptr<app::CBenchmarkDlg> dlg_;
};

}  // namespace olvex::testing
