// The map selector: which files of a game's Maps folder it offers, and what picking another
// game version does to it, to the batch list and to the timedemo box.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "app/fixture.h"

namespace olvex::testing {
namespace {

using namespace app;

// Kept are names with an upper-case game-type prefix and a hyphen, ending in .ut2 in any case.
// Dropped are lower- or mixed-case prefixes, a missing hyphen, no prefix and other extensions.
// Sorting ignores case, so DM-bolt falls between DM-Antalus and DM-Caps.
TEST_F(MainWindowTest, OffersOnlyMapsWithAGameTypePrefixSortedIgnoringCase) {
  std::string game = machine.MakeGame(
      "UT2004",
      {"DM-Curse.ut2", "dm-lower.ut2", "Dm-Mixed.ut2", "NoPrefix.ut2", "ASConvoy.ut2",
       "DM-bolt.ut2", "ONS-Torlan.ut2", "DOM-Core.ut2", "CTF-Face3.ut2", "BR-Anubis.ut2",
       "AS-Convoy.ut2", "DM-Antalus.ut2", "DM-Caps.UT2", "DM-Readme.txt", "DM-Old.ut2.bak"});
  // A read-only map is listed too; a folder that looks like a map is not a map.
  std::string readOnly = machine.WriteFile("UT2004/Maps/ONS-ReadOnly.ut2", "");
  // Mode 0444 makes the map read-only; asserted so that a failed chmod cannot pass unnoticed.
  ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
  machine.MakeFolder("UT2004/Maps/DM-Folder.ut2");
  machine.WriteRegistry(machine.installFolder(), {{"UT2004", "3369", game}});
  ASSERT_TRUE(Open());

  const std::vector<std::string> expected = {
      "AS-Convoy.ut2", "BR-Anubis.ut2", "CTF-Face3.ut2", "DM-Antalus.ut2",   "DM-bolt.ut2",
      "DM-Caps.UT2",   "DM-Curse.ut2",  "DOM-Core.ut2",  "ONS-ReadOnly.ut2", "ONS-Torlan.ut2"};
  EXPECT_EQ(dlg().Item(IDC_MAP).items(), expected);
  // The first map is selected, and m_strMap follows it.
  EXPECT_EQ(dlg().Item(IDC_MAP).GetCurSel(), 0);
  EXPECT_EQ(dlg().m_strMap, "AS-Convoy.ut2");
}

// Without maps the selector stays empty with no selection, yet the game folder is still taken and
// no message appears.
TEST_F(MainWindowTest, NoMapsLeavesTheSelectorAndTheMapEmpty) {
  struct Case {
    const char* name;
    std::vector<std::string> maps;
    bool mapsFolder;
  };
  const Case cases[] = {
      {"no Maps folder", {}, false},
      {"empty Maps folder", {}, true},
      {"nothing with a prefix", {"Entry.ut2", "dm-lower.ut2"}, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // This inner machine hides the fixture's, and its registry is the one Open reads while it
    // lives.
    Machine machine;  // a machine of its own for each case
    std::string game =
        test.mapsFolder ? machine.MakeGame("UT2004", test.maps) : machine.MakeFolder("UT2004");
    machine.WriteRegistry(machine.installFolder(), {{"UT2004", "3369", game}});
    ASSERT_TRUE(Open());
    EXPECT_TRUE(dlg().Item(IDC_MAP).items().empty());
    EXPECT_EQ(dlg().Item(IDC_MAP).GetCurSel(), ui::kLbErr);
    EXPECT_EQ(dlg().m_strMap, "");
    EXPECT_EQ(dlg().m_strGameFolder, game);
    EXPECT_TRUE(host.messageBoxes().empty());
  }
}

// Two games: UT2004 (entry 0) and UT2003 (entry 1), sharing some maps.
class VersionChangeTest : public MainWindowTest {
 protected:
  // UT2003 is written first, yet the tests expect UT2004 as entry 0 and as the starting folder.
  void SetUp() override {
    ut2004 = machine.MakeGame("UT2004", kMaps);
    ut2003 = machine.MakeGame("UT2003", kMaps2003);
    // Gives UT2004 a recording under Demos.
    machine.WriteFile("UT2004/Demos/Bench.demo4", "demo");
    machine.WriteRegistry(machine.installFolder(),
                          {{"UT2003", "2225", ut2003}, {"UT2004", "3369", ut2004}});
  }

  // CTF-Face3 and DM-Antalus are in both games; DM-Gael is only in UT2003, and DM-Rankin only in
  // UT2004.
  const std::vector<std::string> kMaps2003 = {"CTF-Face3.ut2", "DM-Antalus.ut2", "DM-Gael.ut2"};
  std::string ut2004, ut2003;
};

TEST_F(VersionChangeTest, RefillsTheMapsAndTakesTheEntrysFolderAndVersion) {
  ASSERT_TRUE(Open());
  ASSERT_EQ(dlg().m_strGameFolder, ut2004);
  // A map other than the first, so that the reset to entry 0 after the switch is visible.
  host.SelectText(dlg(), IDC_MAP, "DM-Rankin.ut2");

  host.Select(dlg(), IDC_VERSION, 1);
  EXPECT_EQ(dlg().Item(IDC_MAP).items(), kMaps2003);
  EXPECT_EQ(dlg().Item(IDC_MAP).GetCurSel(), 0);
  EXPECT_EQ(dlg().m_strMap, "CTF-Face3.ut2");
  EXPECT_EQ(dlg().m_strGameFolder, ut2003);
  EXPECT_EQ(dlg().m_strGameVersion, "2225");

  host.Select(dlg(), IDC_VERSION, 0);
  EXPECT_EQ(dlg().Item(IDC_MAP).items(), kMaps);
  EXPECT_EQ(dlg().m_strMap, kMaps.front());
  EXPECT_EQ(dlg().m_strGameFolder, ut2004);
  EXPECT_EQ(dlg().m_strGameVersion, "3369");
  EXPECT_TRUE(host.messageBoxes().empty());
}

// The batch survives a version change only when every line is among UT2003's maps. DM-Rankin is
// not, so any list holding it is emptied, while an empty list is kept.
TEST_F(VersionChangeTest, EmptiesTheBatchListOnlyWhenALineIsMissing) {
  struct Case {
    std::vector<std::string> lines;
    bool kept;
  };
  const Case cases[] = {
      {{"DM-Antalus.ut2", "CTF-Face3.ut2"}, true},
      {{"DM-Antalus.ut2", "DM-Rankin.ut2", "CTF-Face3.ut2"}, false},
      {{"DM-Rankin.ut2"}, false},
      {{}, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(::testing::PrintToString(test.lines));
    // A fresh window for each case starts with the panel hidden, as AddToBatch needs.
    ASSERT_TRUE(Open());
    AddToBatch(test.lines);
    host.Select(dlg(), IDC_VERSION, 1);
    EXPECT_EQ(BatchLines(), test.kept ? test.lines : std::vector<std::string>{});
    // Emptying the list does not collapse the panel.
    EXPECT_TRUE(dlg().m_bExpanded);
  }
}

// A list loaded from a file keeps its own spelling, and lines that differ from UT2003's maps only
// in case still count as present.
TEST_F(VersionChangeTest, BatchLinesMatchTheNewMapsIgnoringCase) {
  std::string list = machine.WriteFile("lists/lower.txt", "dm-antalus.ut2\nCTF-FACE3.UT2\n");
  ASSERT_TRUE(Open());
  host.Click(dlg(), IDC_EXPAND);
  // The file dialog's answer is queued before the click that opens it.
  host.ExpectFileDialog(list);
  host.Click(dlg(), IDC_LOAD_LIST);
  ASSERT_EQ(BatchLines(), (std::vector<std::string>{"dm-antalus.ut2", "CTF-FACE3.UT2"}));

  host.Select(dlg(), IDC_VERSION, 1);
  EXPECT_EQ(BatchLines(), (std::vector<std::string>{"dm-antalus.ut2", "CTF-FACE3.UT2"}));
}

// Changing version switches timedemo off, check box included, and the selector lists UT2003's maps
// again, showing the first.
TEST_F(VersionChangeTest, SwitchesTimedemoOffAndShowsTheFirstMap) {
  ASSERT_TRUE(Open());
  host.Click(dlg(), IDC_TIMEDEMO);
  ASSERT_EQ(dlg().m_bTimedemo, 1);

  host.Select(dlg(), IDC_VERSION, 1);
  EXPECT_EQ(dlg().m_bTimedemo, 0);
  EXPECT_EQ(dlg().Item(IDC_TIMEDEMO).GetCheck(), 0);
  EXPECT_EQ(dlg().Item(IDC_MAP).items(), kMaps2003);
  EXPECT_EQ(dlg().Item(IDC_MAP).GetWindowText(), "CTF-Face3.ut2");
  EXPECT_EQ(dlg().m_strMap, "CTF-Face3.ut2");
}

}  // namespace
}  // namespace olvex::testing
