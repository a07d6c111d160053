// The main window from start-up on: its first state, the games found in the registry and the
// two start-up failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/fixture.h"
#include "platform/files.h"

namespace olvex::testing {
namespace {

using namespace app;

// Shown when the registry gives no usable install folder. The tests compare it exactly, so any
// change to the wording must be made here as well.
constexpr const char* kNoInstallMessage =
    "ERROR: Cannot find Olvex's install directory.\nPlease reinstall Olvex and try again.";
// Shown when no registry key yields a game with a version. When it comes together with the
// install-folder message, it comes second.
constexpr const char* kNoGameMessage =
    "Olvex could not find any installed versions of UT200x on your computer.\n"
    "If you do not own the retail version, you may download the game demos from:\n\n"
    " https://www.epicgames.com/";

// Converts dialog units to pixels the way the test Host does, so the size checks follow the host's
// base units instead of fixed pixel counts.
const ui::BaseUnits kUnits;  // the test Host's 6 x 13

TEST_F(MainWindowTest, FreshWindowHoldsTheDefaultSettings) {
  // OpenDefault opens the window on the fixture's default game, so every control below shows its
  // state before any user action.
  CBenchmarkDlg& window = OpenDefault();

  EXPECT_EQ(window.m_nDetailLevel, 2);
  for (int id : {IDC_DETAIL_PERFORMANCE, IDC_DETAIL_QUALITY, IDC_DETAIL_CUSTOM}) {
    EXPECT_EQ(window.Item(id).GetCheck(), 0) << id;
  }
  EXPECT_EQ(window.Item(IDC_DETAIL_CURRENT).GetCheck(), 1);
  EXPECT_EQ(window.m_strBots, "12");
  EXPECT_EQ(window.Item(IDC_BOTS).GetWindowText(), "12");
  EXPECT_EQ(window.m_bFullscreen, 1);
  EXPECT_EQ(window.Item(IDC_FULLSCREEN).GetCheck(), 1);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(window.m_abResolution[i], 0) << i;
    EXPECT_EQ(window.Item(IDC_RES_640 + i).GetCheck(), 0) << i;
  }
  EXPECT_EQ(window.m_bTimedemo, 0);
  EXPECT_EQ(window.Item(IDC_TIMEDEMO).GetCheck(), 0);
  EXPECT_EQ(window.m_strTestType, "Custom");
  EXPECT_EQ(window.m_strMap, kMaps.front());
  EXPECT_EQ(window.Item(IDC_MAP).GetCurSel(), 0);
  EXPECT_EQ(window.m_batchList.GetCount(), 0);
  EXPECT_TRUE(window.m_strResolution.empty());

  // "1" bot is not offered.
  const std::vector<std::string> bots = {"16", "15", "14", "13", "12", "11", "10", "9",
                                         "8",  "7",  "6",  "5",  "4",  "3",  "2",  "0"};
  EXPECT_EQ(window.Item(IDC_BOTS).items(), bots);
  // Index 4 of the list above is "12", so the selection agrees with m_strBots and the box's text.
  EXPECT_EQ(window.Item(IDC_BOTS).GetCurSel(), 4);

  // With no run yet, Results starts disabled. The four ini controls also start disabled because
  // the Current detail level, not Custom, is chosen.
  EXPECT_FALSE(window.Item(IDC_RESULTS).IsWindowEnabled());
  for (int id : {IDC_CUSTOM_INI, IDC_BROWSE_INI, IDC_USER_INI, IDC_BROWSE_USER_INI}) {
    EXPECT_FALSE(window.Item(id).IsWindowEnabled()) << id;
  }
  EXPECT_TRUE(window.Item(IDC_BENCHMARK).IsWindowEnabled());

  EXPECT_FALSE(window.m_bExpanded);
  EXPECT_EQ(window.Item(IDC_EXPAND).GetWindowText(), ">");
  EXPECT_EQ(host.SystemMenuText(window, 16), "&About Olvex...");
  EXPECT_EQ(host.icon(window), 128);
  EXPECT_EQ(window.GetWindowText(), "Olvex  v2.0.0 (Unreal\xC2\xAE Tournament 200x Benchmark)");
  EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(MainWindowTest, OpensCollapsedByThePanelWidthAndCentred) {
  CBenchmarkDlg& window = OpenDefault();
  ui::Rect rect = window.GetWindowRect();
  // 224 dialog units right of x = 302 are the panel: 336 pixels at 1.5 pixels a unit.
  EXPECT_EQ(rect.Width(), kUnits.ToPixelsX(526) - 336);
  // Only the width loses the panel. The height is the full 204 units.
  EXPECT_EQ(rect.Height(), kUnits.ToPixelsY(204));
  EXPECT_TRUE(host.centered(window));
  // Centring is checked twice: once through the host's record, and once through the left edge,
  // which must sit at half the spare screen width.
  EXPECT_EQ(rect.left, (host.screen.Width() - rect.Width()) / 2);
}

TEST_F(MainWindowTest, QuitEscapeAndTheCloseBoxCancel) {
  std::string game = machine.MakeGame("UT2004", kMaps);
  machine.WriteRegistry(machine.installFolder(), {{"UT2004", "3369", game}});
  // Each way of closing must end the dialog with IDCANCEL, the same result Quit gives.
  const std::vector<std::pair<const char*, std::function<void()>>> closers = {
      {"Quit", [&] { host.Click(dlg(), ui::IDCANCEL); }},
      {"Escape", [&] { host.PressEscape(dlg()); }},
      {"close box", [&] { host.SysCommand(dlg(), ui::kScClose); }},
  };
  for (const auto& [name, close] : closers) {
    SCOPED_TRACE(name);
    // The window is opened afresh for every closer, because the previous pass ended the dialog.
    ASSERT_TRUE(Open());
    close();
    EXPECT_TRUE(dlg().ended());
    EXPECT_EQ(dlg().result(), ui::IDCANCEL);
  }
}

// --- Game detection ---

struct DetectionCase {
  // This is both the suffix of the generated test name and, through PrintTo, the text shown on
  // failure.
  const char* name;
  // A game's folder is made (holding one map named after it) unless it is empty.
  std::vector<GameEntry> games;
  // These are the expected box labels and the two parallel arrays, in the order the window lists
  // them: retail before demo, and UT2004 before UT2003 within each.
  std::vector<std::string> labels;
  std::vector<std::string> versions;
  std::vector<std::string> folders;
};

// Prints only the case name, so gtest's failure output shows the name instead of the contents of
// the vectors.
void PrintTo(const DetectionCase& test, std::ostream* out) { *out << test.name; }

class DetectionTest : public MainWindowTest, public ::testing::WithParamInterface<DetectionCase> {};

TEST_P(DetectionTest, ListsTheGamesFoundNewestFirst) {
  const DetectionCase& test = GetParam();
  std::vector<GameEntry> games = test.games;
  for (GameEntry& game : games) {
    // A null or empty folder is passed on untouched. The registry then holds no path or an empty
    // one, and the window must still keep the key.
    if (game.folder && !game.folder->empty()) {
      // Swaps the short name for the full path MakeGame returns. For example, "r4" becomes the
      // machine path of a game whose only map is DM-r4.ut2.
      game.folder = machine.MakeGame(*game.folder, {"DM-" + *game.folder + ".ut2"});
    }
  }
  machine.WriteRegistry(machine.installFolder(), games);
  ASSERT_TRUE(Open());

  EXPECT_EQ(dlg().Item(IDC_VERSION).items(), test.labels);
  EXPECT_EQ(dlg().Item(IDC_VERSION).GetCurSel(), 0);
  EXPECT_EQ(dlg().m_astrGameVersions, test.versions);
  std::vector<std::string> folders;
  for (const std::string& folder : test.folders) {
    // The expected folders get the same translation. An empty one stays empty, because the window
    // stores it that way.
    folders.push_back(folder.empty() ? folder : machine.Path(folder));
  }
  EXPECT_EQ(dlg().m_astrGameFolders, folders);
  EXPECT_EQ(dlg().m_strGameFolder, folders.front());
  EXPECT_EQ(dlg().m_strGameVersion, test.versions.front());
  // The map selector holds the first entry's maps.
  std::vector<std::string> maps;
  // An entry without a folder has no maps, so both the selector and m_strMap are expected empty.
  if (!test.folders.front().empty()) maps.push_back("DM-" + test.folders.front() + ".ut2");
  EXPECT_EQ(dlg().Item(IDC_MAP).items(), maps);
  EXPECT_EQ(dlg().m_strMap, maps.empty() ? "" : maps.front());
  EXPECT_TRUE(host.messageBoxes().empty());
}

// The short folder names also name each game's single map, so the map selector shows which entry
// was taken first.
const GameEntry kDemo3{"UT2003Demo", "2206", "d3"};
const GameEntry kDemo4{"UT2004-Demo", "3334", "d4"};
const GameEntry kRetail3{"UT2003", "2225", "r3"};
const GameEntry kRetail4{"UT2004", "3369", "r4"};

// Keys with an empty or missing version are dropped. Keys with an empty or missing folder are
// kept, with an empty path.
INSTANTIATE_TEST_SUITE_P(
    Registry, DetectionTest,
    ::testing::Values(
        DetectionCase{"AllFour",
                      {kDemo3, kDemo4, kRetail3, kRetail4},
                      {"UT2004 v3369", "UT2003 v2225", "UT2004 Demo", "UT2003 Demo"},
                      {"3369", "2225", "3334", "2206"},
                      {"r4", "r3", "d4", "d3"}},
        // The order of the keys in the registry does not matter.
        DetectionCase{"AllFourWrittenBackwards",
                      {kRetail4, kRetail3, kDemo4, kDemo3},
                      {"UT2004 v3369", "UT2003 v2225", "UT2004 Demo", "UT2003 Demo"},
                      {"3369", "2225", "3334", "2206"},
                      {"r4", "r3", "d4", "d3"}},
        DetectionCase{"DemosOnly",
                      {kDemo3, kDemo4},
                      {"UT2004 Demo", "UT2003 Demo"},
                      {"3334", "2206"},
                      {"d4", "d3"}},
        DetectionCase{"RetailUT2003AndDemoUT2004",
                      {kDemo4, kRetail3},
                      {"UT2003 v2225", "UT2004 Demo"},
                      {"2225", "3334"},
                      {"r3", "d4"}},
        DetectionCase{"EmptyVersionSkipped",
                      {kRetail3, {"UT2004", "", "r4"}},
                      {"UT2003 v2225"},
                      {"2225"},
                      {"r3"}},
        DetectionCase{"MissingVersionSkipped",
                      {kDemo3, {"UT2004", std::nullopt, "r4"}},
                      {"UT2003 Demo"},
                      {"2206"},
                      {"d3"}},
        DetectionCase{"EmptyFolderAccepted",
                      {kRetail3, {"UT2004", "3369", ""}},
                      {"UT2004 v3369", "UT2003 v2225"},
                      {"3369", "2225"},
                      {"", "r3"}},
        // Blanks and backslashes (ordinary characters here) survive the registry file.
        DetectionCase{"FolderWithBlanksAndBackslash",
                      {{"UT2004", "3369", "Games\\\\UT 2004"}},
                      {"UT2004 v3369"},
                      {"3369"},
                      {"Games\\\\UT 2004"}},
        DetectionCase{"MissingFolderAccepted",
                      {kDemo4, {"UT2004", "3369", std::nullopt}},
                      {"UT2004 v3369", "UT2004 Demo"},
                      {"3369", "3334"},
                      {"", "d4"}}),
    [](const ::testing::TestParamInfo<DetectionCase>& info) { return info.param.name; });

// --- Start-up failures ---

TEST_F(MainWindowTest, NoInstallFolderShowsTheMessageAndStillFindsTheGames) {
  std::string game = machine.MakeGame("UT2004", kMaps);
  // std::nullopt writes no install-folder value, which produces the first message even though a
  // game is registered.
  machine.WriteRegistry(std::nullopt, {{"UT2004", "3369", game}});
  // A results log of the same name in the folder we happen to be in is not ours to empty.
  std::string elsewhere = machine.MakeFolder("elsewhere");
  std::string foreignLog = machine.WriteFile("elsewhere/OXTMP_LOG", "someone's data");
  // Starting in an unrelated folder shows that, without an install folder, the window leaves an
  // OXTMP_LOG in the current directory alone.
  ASSERT_TRUE(platform::ChangeDirectory(elsewhere));

  host.ExpectMessageBox(kNoInstallMessage);
  // Open reports false because the dialog ends with IDCANCEL after the message, yet the version
  // box and the map were still filled.
  EXPECT_FALSE(Open());
  EXPECT_EQ(dlg().result(), ui::IDCANCEL);
  ASSERT_EQ(host.messageBoxes().size(), 1u);
  EXPECT_EQ(host.messageBoxes()[0].caption, "Olvex");
  EXPECT_EQ(host.messageBoxes()[0].buttons, ui::Buttons::kOk);
  EXPECT_EQ(host.messageBoxes()[0].icon, ui::Icon::kNone);
  // The rest of the initialisation ran.
  EXPECT_EQ(dlg().Item(IDC_VERSION).items(), std::vector<std::string>{"UT2004 v3369"});
  EXPECT_EQ(dlg().m_strMap, kMaps.front());
  EXPECT_EQ(ReadFile(foreignLog), "someone's data");
}

TEST_F(MainWindowTest, NoInstallFolderAndNoGameShowBothMessagesInOrder) {
  machine.WriteRegistry(std::nullopt, {});
  // Both boxes are queued before Open, in the order they must appear.
  host.ExpectMessageBox(kNoInstallMessage).ExpectMessageBox(kNoGameMessage);
  EXPECT_FALSE(Open());
  EXPECT_EQ(dlg().result(), ui::IDCANCEL);
}

TEST_F(MainWindowTest, NoGameShowsTheMessageAndCancels) {
  // Keys without a version are no installation.
  machine.WriteRegistry(machine.installFolder(),
                        {{"UT2004", "", machine.MakeGame("UT2004", kMaps)},
                         {"UT2003", std::nullopt, machine.MakeGame("UT2003", kMaps)}});
  host.ExpectMessageBox(kNoGameMessage);
  EXPECT_FALSE(Open());
  EXPECT_EQ(dlg().result(), ui::IDCANCEL);
  ASSERT_EQ(host.messageBoxes().size(), 1u);
  EXPECT_EQ(host.messageBoxes()[0].caption, "Olvex");
  EXPECT_TRUE(dlg().Item(IDC_MAP).items().empty());
}

TEST_F(MainWindowTest, AnInstallFolderThatCannotBeEnteredIsAsGoodAsNone) {
  std::string game = machine.MakeGame("UT2004", kMaps);
  std::string elsewhere = machine.MakeFolder("elsewhere");
  std::string foreignLog = machine.WriteFile("elsewhere/OXTMP_LOG", "someone's data");
  const std::string file = machine.WriteFile("a-file", "x");
  // Three install folders that cannot be entered: a path that does not exist, a regular file, and
  // a device. Each must be treated like having no install folder at all.
  for (const std::string& folder : {machine.Path("gone"), file, std::string("/dev/null")}) {
    SCOPED_TRACE(folder);
    machine.WriteRegistry(folder, {{"UT2004", "3369", game}});
    // The directory is reset every pass, so the check that it stayed put is made afresh for each
    // folder.
    ASSERT_TRUE(platform::ChangeDirectory(elsewhere));
    host.ExpectMessageBox(kNoInstallMessage);
    EXPECT_FALSE(Open());
    EXPECT_EQ(dlg().result(), ui::IDCANCEL);
    EXPECT_EQ(ReadFile(foreignLog), "someone's data");
    // A failed change of folder must leave the current directory where it was, so a foreign
    // OXTMP_LOG there keeps its contents.
    EXPECT_TRUE(SameFolder(platform::CurrentDirectory(), elsewhere));
  }
}

// --- The install folder ---

TEST_F(MainWindowTest, EmptiesTheResultsLogAndWorksInTheInstallFolder) {
  std::string game = machine.MakeGame("UT2004", kMaps);
  machine.WriteRegistry(machine.installFolder(), {{"UT2004", "3369", game}});
  std::string log = machine.installFolder() + "/OXTMP_LOG";
  // Runs once with an old log present and once without. Either way the log must end up existing
  // and empty.
  for (bool present : {true, false}) {
    SCOPED_TRACE(present ? "log left from before" : "no log yet");
    if (present) machine.WriteFile("Olvex/OXTMP_LOG", "DM-Antalus.ut2\n12\nold results\n");
    ASSERT_TRUE(platform::ChangeDirectory(machine.MakeFolder("elsewhere")));
    ASSERT_TRUE(Open());
    EXPECT_EQ(ReadFile(log), "");
    EXPECT_EQ(dlg().m_strInstallFolder, machine.installFolder());
    // The window works from its install folder whatever folder it was started in, which is why the
    // log is emptied there.
    EXPECT_TRUE(SameFolder(platform::CurrentDirectory(), machine.installFolder()));
    // The log is removed between passes, so the second pass really starts without one.
    std::filesystem::remove(log);
  }
}

TEST(ReadRegistryString, GivesTheValueOrNothing) {
  Machine machine;
  std::string fits(259, 'f');  // with its NUL, just fills the 260-byte buffer
  std::string tooLong(260, 't');
  // In .reg syntax a backslash in a value is doubled, so C:\\Games\\UT2004 in the file reads back
  // with single backslashes.
  machine.WriteFile("registry.reg",
                    "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Test]\n"
                    "\"Fits\"=\"" +
                        fits + "\"\n\"TooLong\"=\"" + tooLong +
                        "\"\n\"Path\"=\"C:\\\\Games\\\\UT2004\"\n\"Empty\"=\"\"\n");
  struct Case {
    const char* key;
    const char* value;
    std::string expected;
  };
  // A value that is too long, empty, or missing, and a missing key, all return an empty string.
  // For example, TooLong's 260 characters need 261 bytes with the NUL, one more than the buffer
  // holds.
  const Case cases[] = {
      {"SOFTWARE\\Test", "Path", "C:\\Games\\UT2004"},
      {"SOFTWARE\\Test", "Fits", fits},
      {"SOFTWARE\\Test", "TooLong", ""},
      {"SOFTWARE\\Test", "Empty", ""},
      {"SOFTWARE\\Test", "Missing", ""},
      {"SOFTWARE\\Missing", "Path", ""},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(CBenchmarkDlg::ReadRegistryString(test.key, test.value), test.expected)
        << test.key << " " << test.value;
  }
}

}  // namespace
}  // namespace olvex::testing
