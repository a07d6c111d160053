// The batch panel's list: the editing buttons and the list files.
#include "app/batch_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/fixture.h"
#include "platform/files.h"
#include "support/promptly.h"

namespace olvex::testing {
namespace {

using namespace app;
using Lines = std::vector<std::string>;

// Both the load and the save file dialogs must ask with exactly this filter, as the request checks
// below compare it byte for byte.
constexpr const char* kListFilter = "Text File (*.txt)|*.txt||";
// Lists are written as text files of the platform.
#ifdef _WIN32
constexpr const char* kLineBreak = "\r\n";
#else
// Used at the save round trip to build the exact bytes expected on disk, one break after every
// line including the last.
constexpr const char* kLineBreak = "\n";
#endif

// Every batch test starts from the default main window, whose batch list is empty until a test
// fills it.
class BatchListTest : public MainWindowTest {
 protected:
  void SetUp() override { OpenDefault(); }

  // The file dialog's answer is queued before the click, since the click opens that dialog
  // straight away.
  void Load(const std::string& path) {
    host.ExpectFileDialog(path);
    host.Click(dlg(), IDC_LOAD_LIST);
  }
};

// --- A&dd, Remo&ve, Clear List ---

TEST_F(BatchListTest, AddAppendsTheMapSelectsItAndRefusesADuplicate) {
  // After ChooseZeroBots the list holds the seven kFlyby lines and the test type reads "UT2003
  // Flyby", so the appended map lands at index 7.
  ChooseZeroBots();
  host.SelectText(dlg(), IDC_MAP, "DM-Rankin.ut2");
  host.Click(dlg(), IDC_ADD);
  Lines expected = kFlyby;
  expected.push_back("DM-Rankin.ut2");
  EXPECT_EQ(BatchLines(), expected);
  EXPECT_EQ(dlg().m_batchList.GetCurSel(), 7);
  EXPECT_EQ(dlg().m_strTestType, "Custom");

  ChooseZeroBots();
  host.Select(dlg(), IDC_BATCH_LIST, 2);
  // Both maps are already among the kFlyby lines, so each click only shows the message and leaves
  // the list, the selection and the preset type as they were.
  for (const char* map : {"DM-Antalus.ut2", "DOM-Suntemple.ut2"}) {
    host.SelectText(dlg(), IDC_MAP, map);
    host.ExpectMessageBox(std::string(map) + " is already in the list!");
    host.Click(dlg(), IDC_ADD);
    EXPECT_EQ(BatchLines(), kFlyby);
    EXPECT_EQ(dlg().m_batchList.GetCurSel(), 2);
    EXPECT_EQ(dlg().m_strTestType, "UT2003 Flyby");
    // Guarded so that back() is never called on an empty vector.
    ASSERT_FALSE(host.messageBoxes().empty());
    EXPECT_EQ(host.messageBoxes().back().caption, "Olvex");
  }
}

// Loading compares names without regard to case (see the OtherCaseAndDuplicate load case), but
// A&dd does not, so the lowercase line does not block the mixed-case name.
TEST_F(BatchListTest, AddComparesNamesExactly) {
  // A loaded line may differ from the selector's name in case only; A&dd still adds the name.
  host.Click(dlg(), IDC_EXPAND);
  Load(machine.WriteFile("lower.txt", "dm-antalus.ut2\n"));
  ASSERT_EQ(BatchLines(), Lines{"dm-antalus.ut2"});
  host.SelectText(dlg(), IDC_MAP, "DM-Antalus.ut2");
  host.Click(dlg(), IDC_ADD);
  EXPECT_EQ(BatchLines(), (Lines{"dm-antalus.ut2", "DM-Antalus.ut2"}));
}

TEST_F(MainWindowTest, AddWithoutAMapDoesNothing) {
  // The only registered game is made with an empty list, so the map selector has nothing for A&dd
  // to take.
  machine.WriteRegistry(machine.installFolder(),
                        {{"UT2004", "3369", machine.MakeGame("UT2004", {})}});
  ASSERT_TRUE(Open());
  ChooseZeroBots();
  host.Click(dlg(), IDC_ADD);
  EXPECT_EQ(BatchLines(), kFlyby);
  EXPECT_EQ(dlg().m_strTestType, "UT2003 Flyby");
  // The single message box is the one ChooseZeroBots raises; A&dd adds none.
  EXPECT_EQ(host.messageBoxes().size(), 1u);
}

TEST_F(BatchListTest, RemoveDeletesTheSelectedLineAndClearDeletesAll) {
  ChooseZeroBots();
  host.Select(dlg(), IDC_BATCH_LIST, 1);
  host.Click(dlg(), IDC_REMOVE);
  Lines expected = kFlyby;
  expected.erase(expected.begin() + 1);
  EXPECT_EQ(BatchLines(), expected);
  // Once its line is removed, no line stays selected.
  EXPECT_EQ(dlg().m_batchList.GetCurSel(), ui::kLbErr);
  EXPECT_EQ(dlg().m_strTestType, "Custom");

  // Nothing selected: no line goes, but the list counts as edited.
  ChooseZeroBots();
  host.Click(dlg(), IDC_REMOVE);
  EXPECT_EQ(BatchLines(), kFlyby);
  EXPECT_EQ(dlg().m_strTestType, "Custom");

  ChooseZeroBots();
  host.Click(dlg(), IDC_CLEAR);
  EXPECT_TRUE(BatchLines().empty());
  EXPECT_EQ(dlg().m_strTestType, "Custom");
}

TEST_F(BatchListTest, MoveUpAndDownKeepTheMovedLineSelected) {
  struct Case {
    int button;
    int selected;  // -1: none
    int swapped;   // the other line of the swap; -1: nothing moves
    int selectedAfter;
  };
  const Case cases[] = {
      {IDC_MOVE_UP, 1, 0, 0},    {IDC_MOVE_UP, 6, 5, 5},      {IDC_MOVE_UP, 0, -1, 0},
      {IDC_MOVE_UP, -1, -1, -1}, {IDC_MOVE_DOWN, 0, 1, 1},    {IDC_MOVE_DOWN, 5, 6, 6},
      {IDC_MOVE_DOWN, 6, -1, 6}, {IDC_MOVE_DOWN, -1, -1, -1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(::testing::Message()
                 << (test.button == IDC_MOVE_UP ? "up" : "down") << " from " << test.selected);
    // A preset list: a move is no edit that makes the test "Custom".
    ChooseZeroBots();
    if (test.selected >= 0) host.Select(dlg(), IDC_BATCH_LIST, test.selected);
    host.Click(dlg(), test.button);
    Lines expected = kFlyby;
    // Mirrors the move on the expected copy: the selected line trades places with its neighbour.
    if (test.swapped >= 0) std::swap(expected[test.selected], expected[test.swapped]);
    EXPECT_EQ(BatchLines(), expected);
    EXPECT_EQ(dlg().m_batchList.GetCurSel(), test.selectedAfter);
    EXPECT_EQ(dlg().m_strTestType, "UT2003 Flyby");
  }
}

// --- &Load List... ---

struct LoadCase {
  const char* name;
  std::string bytes;
  Lines expected;  // after loading onto a list holding DM-Rankin.ut2
};

// Lets gtest print a case by its name rather than its bytes, some of which are 100000 characters
// long.
void PrintTo(const LoadCase& test, std::ostream* out) { *out << test.name; }

class LoadListTest : public BatchListTest, public ::testing::WithParamInterface<LoadCase> {};

// DM-Rankin.ut2 is already listed, so the expected lines show the file's lines going in front of
// it. A single rejected line then empties everything, and no case raises a message box.
TEST_P(LoadListTest, PutsTheFileFirstThenValidates) {
  const LoadCase& test = GetParam();
  AddToBatch({"DM-Rankin.ut2"});
  Load(machine.WriteFile("lists/list.txt", test.bytes));
  EXPECT_EQ(BatchLines(), test.expected);
  EXPECT_EQ(dlg().m_strTestType, "Custom");
  EXPECT_EQ(host.messageBoxes().size(), 0u);
}

// Far longer than any map name; used both as a whole line and inside a map name, and both cases
// end with an empty list.
const std::string kLong(100000, 'A');

// TextAfterNul passes an explicit length of 21 (14 for the map, 1 NUL, 4 for "junk", 2 for CR LF)
// so the bytes after the NUL reach the file; a plain C string would stop at the NUL. Each case's
// name becomes the instantiated test's name.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadListTest,
    ::testing::Values(LoadCase{"CrLf",
                               "DM-Antalus.ut2\r\nCTF-Face3.ut2\r\n",
                               {"DM-Antalus.ut2", "CTF-Face3.ut2", "DM-Rankin.ut2"}},
                      LoadCase{"Lf",
                               "DM-Antalus.ut2\nCTF-Face3.ut2\n",
                               {"DM-Antalus.ut2", "CTF-Face3.ut2", "DM-Rankin.ut2"}},
                      LoadCase{"NoFinalLineBreak",
                               "DM-Antalus.ut2\r\nCTF-Face3.ut2",
                               {"DM-Antalus.ut2", "CTF-Face3.ut2", "DM-Rankin.ut2"}},
                      LoadCase{"EmptyFile", "", {"DM-Rankin.ut2"}},
                      // Validation ignores case and takes no notice of duplicates.
                      LoadCase{"OtherCaseAndDuplicate",
                               "dm-antalus.ut2\nDM-Rankin.ut2\n",
                               {"dm-antalus.ut2", "DM-Rankin.ut2", "DM-Rankin.ut2"}},
                      // One unknown line empties the whole list, the lines from before included.
                      LoadCase{"UnknownSecondLine", "DM-Antalus.ut2\nDM-Nowhere.ut2\n", {}},
                      LoadCase{"NoExtension", "DM-Antalus\n", {}},
                      LoadCase{"BlankLineInside", "DM-Antalus.ut2\n\nCTF-Face3.ut2\n", {}},
                      LoadCase{"TrailingBlank", "DM-Antalus.ut2 \n", {}},
                      LoadCase{"TextAfterNul",
                               std::string("DM-Antalus.ut2\0junk\r\n", 21),
                               {"DM-Antalus.ut2", "DM-Rankin.ut2"}},
                      LoadCase{"OnlyNuls", std::string("\0\0\0", 3), {}},
                      LoadCase{"VeryLongLine", kLong + "\nDM-Antalus.ut2\n", {}},
                      LoadCase{"VeryLongMapName", "DM-Antalus.ut2\nDM-" + kLong + ".ut2\n", {}}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

TEST_F(BatchListTest, LoadAsksForATextFileAndReturnsToTheInstallFolder) {
  AddToBatch({"DM-Rankin.ut2"});
  Load(machine.WriteFile("lists/list.txt", "CTF-Face3.ut2\n"));
  ASSERT_EQ(host.fileDialogs().size(), 1u);
  const ui::FileDialogRequest& request = host.fileDialogs()[0];
  EXPECT_TRUE(request.open);
  EXPECT_EQ(request.filter, kListFilter);
  EXPECT_EQ(request.defaultExtension, "");
  EXPECT_EQ(request.initialName, "");
  // The open dialog carries the overwrite-prompt flag as well, the same flags the save dialog
  // uses.
  EXPECT_EQ(request.flags, unsigned{ui::kOfnHideReadOnly | ui::kOfnOverwritePrompt});
  EXPECT_EQ(request.owner, nullptr);
  // The working folder must be the install folder again once the file dialog has returned.
  EXPECT_TRUE(SameFolder(platform::CurrentDirectory(), machine.installFolder()));
}

TEST_F(BatchListTest, LoadCancelledChangesNothingAndUnreadableFileAddsNothing) {
  ChooseZeroBots();
  host.ExpectFileDialog(std::nullopt);
  host.Click(dlg(), IDC_LOAD_LIST);
  EXPECT_EQ(BatchLines(), kFlyby);
  // A cancelled dialog leaves even the preset test type untouched.
  EXPECT_EQ(dlg().m_strTestType, "UT2003 Flyby");
  EXPECT_TRUE(SameFolder(platform::CurrentDirectory(), machine.installFolder()));

  // A confirmed name that cannot be read: no lines, yet the list counts as loaded.
  for (const std::string& path : {machine.Path("lists/missing.txt"), machine.MakeFolder("dir")}) {
    SCOPED_TRACE(path);
    ChooseZeroBots();
    // The missing file and the folder both give the same outcome as each other.
    Load(path);
    EXPECT_EQ(BatchLines(), kFlyby);
    EXPECT_EQ(dlg().m_strTestType, "Custom");
  }
  EXPECT_EQ(host.messageBoxes().size(), 3u);  // the three zero-bots messages only
}

TEST_F(BatchListTest, LoadOfADeviceOrAPipeReturnsAtOnceWithNothing) {
  // /dev/zero never ends and a pipe without a writer blocks the open: neither is a list.
  machine.MakeFolder("lists");
  const std::string fifo = machine.Path("lists/pipe.txt");
  // The FIFO has no writer, so a plain open of it would block.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  AddToBatch({"DM-Rankin.ut2"});
  for (const std::string& path : {std::string("/dev/zero"), fifo}) {
    SCOPED_TRACE(path);
    // The reader itself must give a false result for both paths, apart from what the Load button
    // does.
    EXPECT_FALSE(Promptly([&] { return ReadBatchListFile(path); }));
    Promptly([&] { Load(path); });
    // Nothing is added, yet the list counts as loaded, as with a missing file, and no message box
    // appears.
    EXPECT_EQ(BatchLines(), Lines{"DM-Rankin.ut2"});
    EXPECT_EQ(dlg().m_strTestType, "Custom");
    EXPECT_TRUE(SameFolder(platform::CurrentDirectory(), machine.installFolder()));
  }
  EXPECT_TRUE(host.messageBoxes().empty());
}

// --- &Save List... ---

TEST_F(BatchListTest, SavingAnEmptyListOnlySaysSo) {
  host.Click(dlg(), IDC_EXPAND);
  host.ExpectMessageBox("The list is empty!\nThere's nothing to save.");
  host.Click(dlg(), IDC_SAVE_LIST);
  // The empty list is reported before any file dialog opens.
  EXPECT_TRUE(host.fileDialogs().empty());
  ASSERT_EQ(host.messageBoxes().size(), 1u);
  EXPECT_EQ(host.messageBoxes()[0].caption, "Olvex");
}

TEST_F(BatchListTest, SaveAndLoadRoundTripTheList) {
  const Lines lines = {"DM-Rankin.ut2", "CTF-Face3.ut2", "DM-Antalus.ut2", "DOM-Suntemple.ut2"};
  AddToBatch(lines);
  // Saving over a longer file leaves nothing of it.
  std::string path = machine.WriteFile("lists/saved.txt", std::string(500, 'x') + "\n");

  host.ExpectFileDialog(path);
  host.Click(dlg(), IDC_SAVE_LIST);
  std::string written;
  // The expected file holds each line followed by the platform's break, which also proves the old
  // 500-byte line is gone.
  for (const std::string& line : lines) written += line + kLineBreak;
  EXPECT_EQ(ReadFile(path), written);
  EXPECT_TRUE(SameFolder(platform::CurrentDirectory(), machine.installFolder()));
  ASSERT_EQ(host.fileDialogs().size(), 1u);
  const ui::FileDialogRequest& request = host.fileDialogs()[0];
  EXPECT_FALSE(request.open);
  // The save dialog differs from the load one: it is a save dialog that offers "customlist" and
  // appends "txt" when the name has no extension.
  EXPECT_EQ(request.defaultExtension, "txt");
  EXPECT_EQ(request.initialName, "customlist");
  EXPECT_EQ(request.filter, kListFilter);
  EXPECT_EQ(request.flags, unsigned{ui::kOfnHideReadOnly | ui::kOfnOverwritePrompt});
  EXPECT_EQ(request.owner, nullptr);
  // Saving leaves the list as it was.
  EXPECT_EQ(BatchLines(), lines);

  // Clearing first means the reload lands on an empty list, so the lines come back in the same
  // order with nothing after them.
  host.Click(dlg(), IDC_CLEAR);
  Load(path);
  EXPECT_EQ(BatchLines(), lines);
}

TEST_F(BatchListTest, SaveCancelledOrUnwritableKeepsTheList) {
  AddToBatch({"DM-Rankin.ut2"});
  host.ExpectFileDialog(std::nullopt);
  host.Click(dlg(), IDC_SAVE_LIST);
  EXPECT_EQ(BatchLines(), Lines{"DM-Rankin.ut2"});
  EXPECT_TRUE(SameFolder(platform::CurrentDirectory(), machine.installFolder()));

  // A folder that is not there cannot take the file; the user hears of it.
  std::string path = machine.Path("no such folder/list.txt");
  // The answers are used in order: first the path for the file dialog, then the error message once
  // the write fails.
  host.ExpectFileDialog(path).ExpectMessageBox("ERROR: Could not write " + path);
  host.Click(dlg(), IDC_SAVE_LIST);
  // The failed save creates no file.
  EXPECT_FALSE(ReadFile(path));
  EXPECT_EQ(BatchLines(), Lines{"DM-Rankin.ut2"});
  EXPECT_TRUE(SameFolder(platform::CurrentDirectory(), machine.installFolder()));
}

TEST_F(BatchListTest, SaveToAPipeOrADeviceSaysSoAtOnce) {
  machine.MakeFolder("lists");
  const std::string fifo = machine.Path("lists/pipe.txt");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  AddToBatch({"DM-Rankin.ut2"});
  for (const std::string& path : {fifo, std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(Promptly([&] { return WriteBatchListFile(path, {"DM-Rankin.ut2"}); }));
    host.ExpectFileDialog(path).ExpectMessageBox("ERROR: Could not write " + path);
    Promptly([&] { host.Click(dlg(), IDC_SAVE_LIST); });
    EXPECT_EQ(BatchLines(), Lines{"DM-Rankin.ut2"});
    EXPECT_TRUE(SameFolder(platform::CurrentDirectory(), machine.installFolder()));
  }
  EXPECT_EQ(host.messageBoxes().size(), 2u);
  // The failed save leaves the FIFO in place rather than replacing it with a regular file.
  struct stat info {};
  ASSERT_EQ(stat(fifo.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

}  // namespace
}  // namespace olvex::testing
