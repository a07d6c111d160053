// The "Timedemo" box: which recordings the map selector lists for each game generation, the
// builds that are refused, the folder without recordings, and what happens to the batch list.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/fixture.h"
#include "app/preset_dlg.h"

namespace olvex::testing {
namespace {

using namespace app;
using Lines = std::vector<std::string>;

// Shown when a demo build's box is ticked. The box is then unticked, and the batch and selector
// are left as they were.
constexpr const char* kRetailOnly =
    "Timedemo benchmarks are only available in retail versions of UT200x.";

// Builds the no-recordings message from the game folder and the folder searched for this build
// (Demos or System). It must match the shown text byte for byte.
std::string NoDemos(const std::string& gameFolder, const char* demoFolder) {
  return "There are no demo recornings found in\n" + gameFolder + "/" + demoFolder;
}

class TimedemoTest : public MainWindowTest {
 protected:
  // A game of `build` with kMaps and these files (paths inside the game folder).
  void OpenOn(const std::string& build, const Lines& files = {}) {
    // The game folder is always named Game and registered under the UT2004 key, so only the build
    // decides which generation's recordings are searched for.
    game = machine.MakeGame("Game", kMaps);
    for (const std::string& file : files) machine.WriteFile("Game/" + file, "recording");
    // Each call writes the registry anew, so a later OpenOn in the same test replaces the previous
    // build.
    machine.WriteRegistry(machine.installFolder(), {{"UT2004", build, game}});
    ASSERT_TRUE(Open());
  }
  // The batch panel shown with two maps in it, so that emptying it shows.
  void FillBatch() { AddToBatch({"DM-Rankin.ut2", "CTF-Face3.ut2"}); }
  // Reads the control's own tick. Tests also check m_bTimedemo, and both must agree.
  bool Checked() { return dlg().Item(IDC_TIMEDEMO).GetCheck() != 0; }
  const Lines& Listed() { return dlg().Item(IDC_MAP).items(); }

  std::string game;
};

TEST_F(TimedemoTest, ListsTheRecordingsOfTheBuildsGeneration) {
  // Everything both generations could hold, in both places.
  const Lines files = {"Demos/Match.demo4",  "Demos/alpha.demo4", "Demos/Old.dem",
                       "Demos/CAPS.DEMO4",   "Demos/notes.txt",   "Demos/Match.demo4.bak",
                       "System/Antalus.dem", "System/b.DEM",      "System/UT2004.exe",
                       "System/Rankin.demo4"};
  // For builds at "3000" or above, only .demo4 names in Demos count, whatever the extension's
  // case; otherwise only .dem names in System. The .bak and .txt files and the executable are
  // never listed. Both lists are sorted without regard to case.
  const Lines demo4 = {"alpha.demo4", "CAPS.DEMO4", "Match.demo4"};
  const Lines dem = {"Antalus.dem", "b.DEM"};
  // Builds are texts compared byte by byte with "3000".
  const struct {
    const char* build;
    const Lines& listed;
  } cases[] = {{"3369", demo4}, {"3186", demo4}, {"3000", demo4}, {"999", demo4},
               {"2225", dem},   {"2999", dem},   {"10000", dem}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.build);
    Machine machine;  // a machine of its own for each case
    std::string game = machine.MakeGame("Game", kMaps);
    for (const std::string& file : files) machine.WriteFile("Game/" + file, "recording");
    machine.WriteRegistry(machine.installFolder(), {{"UT2004", test.build, game}});
    ASSERT_TRUE(Open());
    FillBatch();

    host.Click(dlg(), IDC_TIMEDEMO);
    EXPECT_EQ(Listed(), test.listed);
    EXPECT_EQ(dlg().Item(IDC_MAP).GetCurSel(), 0);
    EXPECT_EQ(dlg().m_strMap, test.listed.front());
    EXPECT_EQ(dlg().m_bTimedemo, 1);
    EXPECT_TRUE(Checked());
    // Ticking the box empties the batch FillBatch put there, so no map names are left among the
    // recordings.
    EXPECT_TRUE(BatchLines().empty());
    EXPECT_TRUE(host.messageBoxes().empty());
  }
}

TEST_F(TimedemoTest, ReadOnlyRecordingsAndMatchingFoldersAreListedToo) {
  OpenOn("3369", {"Demos/Mine.demo4"});
  std::string readOnly = machine.WriteFile("Game/Demos/Shipped.demo4", "recording");
  // Removing owner write makes Shipped.demo4 read-only, and it must still be listed.
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  // A folder whose name ends in .demo4 is listed too, in brackets.
  machine.MakeFolder("Game/Demos/Folder.demo4");
  host.Click(dlg(), IDC_TIMEDEMO);
  // The sorted map box puts the bracket before the letters.
  EXPECT_EQ(Listed(), (Lines{"[Folder.demo4]", "Mine.demo4", "Shipped.demo4"}));
}

TEST_F(TimedemoTest, TheDemoVersionsAreRefusedAndNothingElseChanges) {
  // Exact texts: a build that only begins like a demo build is a retail one.
  for (const char* build : {"3120", "3334", "2206"}) {
    SCOPED_TRACE(build);
    OpenOn(build, {"Demos/Match.demo4", "System/Match.dem"});
    FillBatch();
    host.SelectText(dlg(), IDC_MAP, "DM-Rankin.ut2");

    // The message is queued before the click because handling the click raises it.
    host.ExpectMessageBox(kRetailOnly);
    host.Click(dlg(), IDC_TIMEDEMO);
    EXPECT_EQ(dlg().m_bTimedemo, 0);
    EXPECT_FALSE(Checked());
    EXPECT_EQ(BatchLines(), (Lines{"DM-Rankin.ut2", "CTF-Face3.ut2"}));
    EXPECT_EQ(Listed(), kMaps);
    EXPECT_EQ(dlg().Item(IDC_MAP).GetWindowText(), "DM-Rankin.ut2");
    EXPECT_EQ(dlg().m_strMap, "DM-Rankin.ut2");
  }
  // Near misses of the demo builds count as retail. "31200" and "333" compare at or above "3000"
  // and list Match.demo4, while "2206 " compares below and lists Match.dem, one entry each.
  for (const char* build : {"31200", "333", "2206 "}) {
    SCOPED_TRACE(build);
    OpenOn(build, {"Demos/Match.demo4", "System/Match.dem"});
    host.Click(dlg(), IDC_TIMEDEMO);
    EXPECT_EQ(dlg().m_bTimedemo, 1);
    EXPECT_EQ(Listed().size(), 1u);
  }
}

TEST_F(TimedemoTest, NoRecordingsSaysWhereItLookedAndGoesBackToTheMaps) {
  // What the demo folder can be instead of a folder of recordings.
  const struct {
    const char* name;
    const char* build;
    const char* folder;
    std::function<void(Machine&)> make;
  } cases[] = {
      {"no Demos folder", "3369", "Demos", [](Machine&) {}},
      {"empty Demos folder", "3369", "Demos", [](Machine& m) { m.MakeFolder("Game/Demos"); }},
      {"only UT2003 recordings", "3369", "Demos",
       [](Machine& m) { m.WriteFile("Game/Demos/Old.dem", "recording"); }},
      {"Demos is a file", "3369", "Demos", [](Machine& m) { m.WriteFile("Game/Demos", "x"); }},
      {"Demos is a link to itself", "3369", "Demos",
       [](Machine& m) {
         // A Demos link that points to itself cannot be resolved, so nothing can be listed and it
         // counts as holding no recordings.
         std::filesystem::create_directory_symlink("Demos", m.Path("Game/Demos"));
       }},
      {"no recordings in System", "2225", "System",
       [](Machine& m) {
         // A UT2003 build searches System. The .demo4 under Demos is ignored, and the executable
         // in System is no recording.
         m.WriteFile("Game/System/UT2003.exe", "game");
         m.WriteFile("Game/Demos/New.demo4", "recording");
       }},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    Machine machine;
    std::string game = machine.MakeGame("Game", kMaps);
    test.make(machine);
    machine.WriteRegistry(machine.installFolder(), {{"UT2004", test.build, game}});
    ASSERT_TRUE(Open());
    FillBatch();
    host.SelectText(dlg(), IDC_MAP, "DM-Rankin.ut2");

    host.ExpectMessageBox(NoDemos(game, test.folder));
    host.Click(dlg(), IDC_TIMEDEMO);
    // Unlike a demo-build refusal, this case unticks the box, lists the maps again with the first
    // selected instead of DM-Rankin, and leaves the batch emptied.
    EXPECT_EQ(dlg().m_bTimedemo, 0);
    EXPECT_FALSE(Checked());
    EXPECT_EQ(Listed(), kMaps);
    EXPECT_EQ(dlg().Item(IDC_MAP).GetCurSel(), 0);
    EXPECT_EQ(dlg().m_strMap, kMaps.front());
    EXPECT_TRUE(BatchLines().empty());
    EXPECT_TRUE(host.ScriptDone());
  }
}

TEST_F(TimedemoTest, NoRecordingsAndNoReadableMapsLeavesTheSelectorEmptyWithoutMore) {
  std::string game = machine.MakeFolder("Game");
  // The folder holds no Demos either, so the no-recordings message comes first, and going back to
  // the maps then finds none.
  std::filesystem::create_directory_symlink("Maps", game + "/Maps");  // cannot be listed
  machine.WriteRegistry(machine.installFolder(), {{"UT2004", "3369", game}});
  ASSERT_TRUE(Open());
  host.ExpectMessageBox(NoDemos(game, "Demos"));
  host.Click(dlg(), IDC_TIMEDEMO);
  EXPECT_TRUE(Listed().empty());
  EXPECT_EQ(dlg().m_strMap, "");
  EXPECT_FALSE(Checked());
  // The empty map list raises no second message box.
  EXPECT_EQ(host.messageBoxes().size(), 1u);
}

TEST_F(TimedemoTest, UncheckingEmptiesTheBatchAndListsTheMapsAgain) {
  OpenOn("3369", {"Demos/Match.demo4", "Demos/Other.demo4"});
  host.Click(dlg(), IDC_EXPAND);
  host.Click(dlg(), IDC_TIMEDEMO);
  host.SelectText(dlg(), IDC_MAP, "Other.demo4");
  host.Click(dlg(), IDC_ADD);
  ASSERT_EQ(BatchLines(), Lines{"Other.demo4"});

  // Unticking the box empties the batch again, since the recordings in it are no maps.
  host.Click(dlg(), IDC_TIMEDEMO);
  EXPECT_EQ(dlg().m_bTimedemo, 0);
  EXPECT_TRUE(BatchLines().empty());
  EXPECT_EQ(Listed(), kMaps);
  EXPECT_EQ(dlg().m_strMap, kMaps.front());
  EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(TimedemoTest, TheBatchListTakesRecordingsWhateverTheirNames) {
  const Lines odd = {"Blank name.demo4", "Quote \"q\" 'a'.demo4", "D\xC3\xA9j\xC3\xA0 vu.demo4",
                     "\xD0\x91\xD0\xBE\xD0\xB9.demo4"};
  Lines files;
  for (const std::string& name : odd) files.push_back("Demos/" + name);
  OpenOn("3369", files);
  host.Click(dlg(), IDC_EXPAND);
  host.Click(dlg(), IDC_TIMEDEMO);
  // Every odd name is listed. Each is then picked by its exact text, so blanks, quotes and
  // multibyte letters must survive the selector.
  ASSERT_EQ(Listed().size(), odd.size());
  for (const std::string& name : odd) {
    host.SelectText(dlg(), IDC_MAP, name);
    host.Click(dlg(), IDC_ADD);
  }
  EXPECT_EQ(BatchLines(), odd);

  // A saved list of recordings loads back while the recordings are listed.
  std::string list = machine.Path("demos.txt");
  // Save and Load are given the same path, and Clear runs between them, so the lines that come
  // back can only come from the file.
  host.ExpectFileDialog(list);
  host.Click(dlg(), IDC_SAVE_LIST);
  host.Click(dlg(), IDC_CLEAR);
  host.ExpectFileDialog(list);
  host.Click(dlg(), IDC_LOAD_LIST);
  EXPECT_EQ(BatchLines(), odd);
}

TEST_F(TimedemoTest, APresetFindsNoMapAmongTheRecordings) {
  OpenOn("3369", {"Demos/Match.demo4"});
  host.Click(dlg(), IDC_EXPAND);
  host.Click(dlg(), IDC_TIMEDEMO);
  // Adds the selected entry, here the only recording, to the batch.
  host.Click(dlg(), IDC_ADD);
  // The chooser is answered with Use. No preset map is among the recordings, so the message
  // appears, the batch keeps Match.demo4 and the test type stays Custom.
  host.ExpectModal([this](ui::Dialog& chooser) { host.Click(chooser, IDC_PRESET_USE); });
  host.ExpectMessageBox(
      "One or more of the required maps for this test isn't installed on this UT version.");
  host.Click(dlg(), IDC_PRESETS);
  EXPECT_EQ(BatchLines(), Lines{"Match.demo4"});
  EXPECT_EQ(dlg().m_strTestType, "Custom");
}

// Two games: UT2004 with recordings (entry 0) and UT2003 with its own (entry 1).
class TimedemoVersionTest : public MainWindowTest {
 protected:
  void SetUp() override {
    ut2004 = machine.MakeGame("UT2004", kMaps);
    machine.WriteFile("UT2004/Demos/New.demo4", "recording");
    ut2003 = machine.MakeGame("UT2003", {"DM-Antalus.ut2", "DM-Inferno.ut2"});
    machine.WriteFile("UT2003/System/Old.dem", "recording");
    // The registry lists UT2003 first, yet the window puts UT2004 at entry 0, newest first.
    machine.WriteRegistry(machine.installFolder(),
                          {{"UT2003", "2225", ut2003}, {"UT2004", "3369", ut2004}});
    ASSERT_TRUE(Open());
  }
  std::string ut2004, ut2003;
};

TEST_F(TimedemoVersionTest, AnotherVersionLeavesTimedemoAndDropsTheRecordings) {
  host.Click(dlg(), IDC_EXPAND);
  host.Click(dlg(), IDC_TIMEDEMO);
  ASSERT_EQ(dlg().Item(IDC_MAP).items(), Lines{"New.demo4"});
  host.Click(dlg(), IDC_ADD);
  ASSERT_EQ(BatchLines(), Lines{"New.demo4"});

  // Choosing entry 1 switches to UT2003. That unticks the box, lists UT2003's maps with the first
  // selected, and empties the batch of UT2004 recordings.
  host.Select(dlg(), IDC_VERSION, 1);
  EXPECT_EQ(dlg().m_bTimedemo, 0);
  EXPECT_EQ(dlg().Item(IDC_TIMEDEMO).GetCheck(), 0);
  EXPECT_EQ(dlg().Item(IDC_MAP).items(), (Lines{"DM-Antalus.ut2", "DM-Inferno.ut2"}));
  EXPECT_EQ(dlg().m_strMap, "DM-Antalus.ut2");
  EXPECT_TRUE(BatchLines().empty());

  // The box then lists the selected version's recordings, from its own folder.
  host.Click(dlg(), IDC_TIMEDEMO);
  // Old.dem comes from UT2003/System, which shows the search follows the newly selected version's
  // folder.
  EXPECT_EQ(dlg().Item(IDC_MAP).items(), Lines{"Old.dem"});
  EXPECT_EQ(dlg().m_strGameFolder, ut2003);
  EXPECT_TRUE(host.messageBoxes().empty());
}

}  // namespace
}  // namespace olvex::testing
