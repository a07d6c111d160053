// The results window's "&Save Log..." and "&Load Log...": the file dialogs, the messages,
// the flags, the files on disk, and files that are not what they claim to be.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/text_file.h"
#include "results/results_dlg.h"
#include "results/results_file.h"
#include "support/file_size_limit.h"
#include "support/promptly.h"
#include "support/temp_dir.h"
#include "support/test_host.h"

namespace olvex::testing {
namespace {

namespace fs = std::filesystem;
using results::CResultsDlg;
using results::IDC_DISMISS;
using results::IDC_LOAD_LOG;
using results::IDC_RESULTS_LIST;
using results::IDC_SAVE_LOG;

// The same confirmation text the window shows before unsaved rows are lost.
constexpr const char* kQuestion =
    "You have not submitted or saved your benchmark.\n"
    "Closing this dialog will erase the benchmark data.\n"
    "Are you sure you want to close this dialog?";
// Passed verbatim to the file dialog for both saving and loading.
constexpr const char* kFilter = "Olvex Results File (*.olvex)|*.olvex||";

// Two records written out by hand, in Map order: "DM" (12 bots, High, 1024x768, frame rates
// unavailable, score 40.25, build 3369, Timedemo) and "DM-Rankin.ut2" (0 bots, Low, 640x480,
// 27.5 / 51.25 / 108.5, score 51.75, build 3186, UT2003 Botmatch).
constexpr const char* kTwoRecordsHex =
    "7E873A0000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "460000003C0000003B0000000000000000804C400000000000804C400000000000804C400000000000905840"
    "630D000042000000"
    "7E87678C9BA8A5A3A868AFAE6C3A000000000000000000000000000000000000000000000000000000000000"
    "3A0000003A0000003A00000000000000006055400000000000505B400000000000D064400000000000705B40"
    "AC0C00003A000000";

// Both buttons ask alike; only the mode differs.
void ExpectResultsFileDialog(const ui::FileDialogRequest& request, bool open) {
  // Save and load differ only in `open`. Default extension, initial name, flags and filter must
  // match exactly.
  EXPECT_EQ(request.open, open);
  EXPECT_EQ(request.defaultExtension, "olvex");
  EXPECT_EQ(request.initialName, "results");
  EXPECT_EQ(request.flags, 6u);
  EXPECT_EQ(request.filter, kFilter);
}

// Converts two hex digits at a time; an odd trailing digit is ignored.
std::string FromHex(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  }
  return bytes;
}

class ResultsFileWindowTest : public ::testing::Test {
 protected:
  // Same reset as the other window tests: the sort state is process-wide and would otherwise carry
  // over from earlier tests.
  void SetUp() override {
    fs::current_path(dir.path());
    results::g_nSortColumn = -1;
    results::g_bSortAscending = true;
  }
  // A window opened on OXTMP_LOG holding `log`.
  std::unique_ptr<CResultsDlg> Open(const std::string& log) {
    dir.Write("OXTMP_LOG", log);
    auto dlg = std::make_unique<CResultsDlg>(host);
    EXPECT_TRUE(host.Open(*dlg));
    return dlg;
  }
  std::vector<std::string> Column(const CResultsDlg& dlg, int column) const {
    std::vector<std::string> cells;
    for (int row = 0; row < dlg.m_list.GetItemCount(); ++row) {
      cells.push_back(dlg.m_list.GetItemText(row, column));
    }
    return cells;
  }
  // Queues the path the fake file dialog will answer with; it has to be queued before the click
  // that opens the dialog.
  void Save(CResultsDlg& dlg, const std::string& path) {
    host.ExpectFileDialog(path);
    host.Click(dlg, IDC_SAVE_LOG);
  }
  void Load(CResultsDlg& dlg, const std::string& path) {
    host.ExpectFileDialog(path);
    host.Click(dlg, IDC_LOAD_LOG);
  }
  std::string Path(std::string_view relative) const { return (dir / relative).string(); }

  TempDir dir{"olvex-results-file-"};
  ScopedWorkingDirectory cwd;
  TestHost host;
};

constexpr const char* kOneRow = "DM-A.ut2|1|Low|640x480|1|20|3|4|3369|Custom|\n";

TEST_F(ResultsFileWindowTest, SavedRowsComeBackInMapOrderAndNoLongerSubmittable) {
  // Forty-three bytes, the longest Map the record keeps whole, so the save and load below must
  // carry it unchanged.
  const std::string longMap(43, 'L');
  auto first = Open(
      "DM-Rankin.ut2|12|Low|640x480|27.46|51.85|108.35|51.889|3369|Custom|\n"
      "Olvex-Rankin|-1|Current|1024x768|-1|-1|-1|40.25|3369|Timedemo|\n"
      "AS-Convoy.ut2|0|High|1600x1200|12|30.5|inf|31|3186|UT2003 Flyby|\n" +
      longMap + "|8|Custom|800x600|1|2|3|4|2225|Olvex 2003|\n");
  // Sorting by Avg FPS first shows that the saved file follows the list's current order rather
  // than the log's order.
  host.ClickColumn(*first, IDC_RESULTS_LIST, 5);  // the file keeps the list's order
  std::vector<std::string> listOrder = Column(*first, 0);
  fs::create_directory(dir / "saved");
  const std::string file = Path("saved/run.olvex");
  Save(*first, file);

  // Choosing a file in another folder must not leave the process's working directory there.
  // OXTMP_LOG is found relative to it.
  EXPECT_TRUE(fs::equivalent(platform::CurrentDirectory(), dir.path()));
  ASSERT_EQ(host.fileDialogs().size(), 1u);
  ExpectResultsFileDialog(host.fileDialogs()[0], false);
  // A successful save clears the unsaved flag but does not touch submittability.
  EXPECT_FALSE(first->m_bUnsaved);
  EXPECT_TRUE(first->m_bSubmittable);

  std::string bytes = ReadFile(file).value_or("");
  // Every record is exactly 96 bytes, four rows give 384, and nothing else is written.
  ASSERT_EQ(bytes.size(), 4 * 96u);
  for (std::size_t i = 0; i < listOrder.size(); ++i) {
    std::string map;
    // Reads each record's Map by hand. The bytes run up to the terminator 58, and 58 is subtracted
    // from each, following the Map layout that results_file_test.cpp checks.
    for (std::size_t k = i * 96; static_cast<unsigned char>(bytes[k]) != 58; ++k) {
      map += static_cast<char>(bytes[k] - 58);
    }
    EXPECT_EQ(map, listOrder[i]) << i;
  }
  host.Click(*first, IDC_DISMISS);  // saved: no question
  EXPECT_TRUE(first->ended());
  EXPECT_TRUE(host.messageBoxes().empty());

  // A second window opened on an empty log, so every row it shows comes from the file.
  auto second = Open("");
  Load(*second, file);
  EXPECT_TRUE(fs::equivalent(platform::CurrentDirectory(), dir.path()));
  ASSERT_EQ(host.fileDialogs().size(), 2u);
  ExpectResultsFileDialog(host.fileDialogs()[1], true);
  // Loaded rows are sorted by Map text, not kept in the file's Avg FPS order. Figures come back
  // with six decimals; "inf" stays "inf"; Bots and Build stay integers.
  EXPECT_EQ(Column(*second, 0),
            (std::vector<std::string>{"AS-Convoy.ut2", "DM-Rankin.ut2", longMap, "Olvex-Rankin"}));
  EXPECT_EQ(Column(*second, 1), (std::vector<std::string>{"0", "12", "8", "-1"}));
  EXPECT_EQ(Column(*second, 2), (std::vector<std::string>{"High", "Low", "Custom", "Current"}));
  EXPECT_EQ(Column(*second, 3),
            (std::vector<std::string>{"1600x1200", "640x480", "800x600", "1024x768"}));
  EXPECT_EQ(Column(*second, 4),
            (std::vector<std::string>{"12.000000", "27.460000", "1.000000", "-1.000000"}));
  EXPECT_EQ(Column(*second, 6),
            (std::vector<std::string>{"inf", "108.350000", "3.000000", "-1.000000"}));
  EXPECT_EQ(Column(*second, 7),
            (std::vector<std::string>{"31.000000", "51.889000", "4.000000", "40.250000"}));
  EXPECT_EQ(Column(*second, 8), (std::vector<std::string>{"3186", "3369", "2225", "3369"}));
  EXPECT_EQ(Column(*second, 9),
            (std::vector<std::string>{"UT2003 Flyby", "Custom", "Olvex 2003", "Timedemo"}));
  // A loaded file makes the results unsubmittable.
  EXPECT_FALSE(second->m_bSubmittable);
  EXPECT_TRUE(second->m_bUnsaved);  // loading leaves it as it was
}

// Loading the hand-built bytes and saving them again must reproduce all 192 bytes unchanged.
TEST_F(ResultsFileWindowTest, FilesBuiltByHandLoadAndSaveByteForByte) {
  const std::string records = FromHex(kTwoRecordsHex);
  ASSERT_EQ(records.size(), 192u);
  const std::string in = dir.Write("in.olvex", records);
  auto dlg = Open("");
  Load(*dlg, in);
  ASSERT_EQ(dlg->m_list.GetItemCount(), 2);
  const std::vector<std::string> dm = {"DM",        "12",        "High",      "1024x768",
                                       "-1.000000", "-1.000000", "-1.000000", "40.250000",
                                       "3369",      "Timedemo"};
  const std::vector<std::string> rankin = {
      "DM-Rankin.ut2", "0",          "Low",       "640x480", "27.500000",
      "51.250000",     "108.500000", "51.750000", "3186",    "UT2003 Botmatch"};
  EXPECT_EQ(dlg->m_list.rows()[0].cells, dm);
  EXPECT_EQ(dlg->m_list.rows()[1].cells, rankin);

  const std::string out = Path("out.olvex");
  Save(*dlg, out);
  EXPECT_EQ(ReadFile(out), records);
}

// A dialog answered with nothing (nullopt) means cancel: no file is written, no row is added, no
// message is shown, and both flags stay as they were.
TEST_F(ResultsFileWindowTest, CancelledDialogsChangeNothing) {
  auto dlg = Open(kOneRow);
  host.ExpectFileDialog(std::nullopt);
  host.Click(*dlg, IDC_SAVE_LOG);
  host.ExpectFileDialog(std::nullopt);
  host.Click(*dlg, IDC_LOAD_LOG);
  EXPECT_TRUE(dlg->m_bUnsaved);
  EXPECT_TRUE(dlg->m_bSubmittable);
  EXPECT_EQ(dlg->m_list.GetItemCount(), 1);
  EXPECT_EQ(fs::directory_iterator(dir.path())->path().filename(), "OXTMP_LOG");
  EXPECT_TRUE(host.messageBoxes().empty());
}

// The old 500-byte file is cut to nothing, and an empty save still counts as saved.
TEST_F(ResultsFileWindowTest, AnEmptyListSavesAnEmptyFile) {
  auto dlg = Open("");
  dir.Write("old.olvex", std::string(500, 'x'));
  Save(*dlg, Path("old.olvex"));
  EXPECT_EQ(ReadFile(Path("old.olvex")), "");
  EXPECT_FALSE(dlg->m_bUnsaved);
}

// Only whole 96-byte records load. 95 bytes give none, 200 give two, and 96*37+5 random bytes give
// 37. Any bytes at all decode without a message.
TEST_F(ResultsFileWindowTest, AnyContentLoadsItsWholeRecords) {
  // A fixed seed keeps the noise the same on every run.
  std::mt19937 random(2004);
  std::string noise(96 * 37 + 5, '\0');
  for (char& byte : noise) byte = static_cast<char>(random());
  struct Case {
    const char* name;
    std::string bytes;
    int rows;
  };
  const Case cases[] = {
      {"empty", "", 0},
      {"95 bytes", FromHex(kTwoRecordsHex).substr(0, 95), 0},
      {"200 bytes", FromHex(kTwoRecordsHex) + "12345678", 2},
      {"random bytes", noise, 37},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto dlg = Open(kOneRow);  // loaded rows join the rows already shown
    Load(*dlg, dir.Write("case.olvex", c.bytes));
    EXPECT_EQ(dlg->m_list.GetItemCount(), 1 + c.rows);
    EXPECT_FALSE(dlg->m_bSubmittable);  // even when the file held no record
    EXPECT_TRUE(dlg->m_bUnsaved);
    EXPECT_TRUE(host.messageBoxes().empty());
  }
}

// The file helper's pause, for as long as it lives.
class ReadPause {
 public:
  explicit ReadPause(std::function<void(const std::string&)> pause) {
    platform::SetReadPauseForTesting(std::move(pause));
  }
  ~ReadPause() { platform::SetReadPauseForTesting(nullptr); }
};

// The hook runs once the file's size is known, and each case changes the file at that moment. A
// cut to 144 bytes leaves one whole record (DM-B). Growth adds DM-E. Removal or renaming still
// reads the already-open file. Growth past the limit is refused with a message.
TEST_F(ResultsFileWindowTest, AFileChangedAfterItsSizeIsKnownLoadsWhatIsThereAndIsLeftAlone) {
  auto row = [](const char* map) -> results::ResultRow {
    return {map, "1", "Low", "640x480", "1", "20", "3", "4", "3369", "Custom"};
  };
  const std::string threeRecords =
      results::EncodeResultsFile({row("DM-B.ut2"), row("DM-C.ut2"), row("DM-D.ut2")});
  const std::string oneMore = results::EncodeResultsFile({row("DM-E.ut2")});
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> change;
    std::vector<std::string> maps;  // the list afterwards
    std::string message;
  };
  const std::string kTooLarge = "ERROR: The file is too large to be an Olvex results file.";
  const Case cases[] = {
      {"cut to a record and a half",
       [](const std::string& path) { fs::resize_file(path, 144); },
       {"DM-A.ut2", "DM-B.ut2"},
       ""},
      {"emptied", [](const std::string& path) { fs::resize_file(path, 0); }, {"DM-A.ut2"}, ""},
      {"grown by a record",
       [&](const std::string&) { dir.Write("changing.olvex", threeRecords + oneMore); },
       {"DM-A.ut2", "DM-B.ut2", "DM-C.ut2", "DM-D.ut2", "DM-E.ut2"},
       ""},
      {"removed",
       [](const std::string& path) { fs::remove(path); },
       {"DM-A.ut2", "DM-B.ut2", "DM-C.ut2", "DM-D.ut2"},
       ""},
      {"replaced by another file",  // the one already open is read to its end
       [&](const std::string& path) { fs::rename(dir.Write("other.olvex", oneMore), path); },
       {"DM-A.ut2", "DM-B.ut2", "DM-C.ut2", "DM-D.ut2"},
       ""},
      {"grown past the largest results file",
       [](const std::string& path) { fs::resize_file(path, results::kMaxResultsFileBytes + 1); },
       {"DM-A.ut2"},
       kTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rewritten for every case, since the previous case may have cut, removed or replaced it.
    const std::string file = dir.Write("changing.olvex", threeRecords);
    auto dlg = Open(kOneRow);
    std::optional<std::string> left;  // what the file holds once changed
    int pauses = 0;
    ReadPause pause([&](const std::string& path) {
      // Only reads of this file count; any other path passes through the hook untouched.
      if (path != file) return;
      ++pauses;
      c.change(path);
      // Records what the file holds after the change, so the load can be shown to have written
      // nothing to it.
      left = ReadFile(path);
    });
    host.ExpectFileDialog(file);
    if (!c.message.empty()) host.ExpectMessageBox(c.message);
    host.Click(*dlg, IDC_LOAD_LOG);
    // The load reached the point after sizing exactly once.
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(Column(*dlg, 0), c.maps);  // the row shown before is still there
    EXPECT_TRUE(dlg->m_bUnsaved);
    EXPECT_EQ(ReadFile(file), left);  // nothing written to it
  }
}

// Each path is refused with its own message, and the list and both flags stay as they were.
// Reading a FIFO with no writer, or /dev/zero, would wait or never end, so those must be refused
// at opening.
TEST_F(ResultsFileWindowTest, FilesThatCannotBeResultsAreRefusedWithAMessage) {
#ifndef _WIN32
  ASSERT_EQ(mkfifo(Path("pipe.olvex").c_str(), 0644), 0);
#endif
  fs::create_directory(dir / "folder.olvex");
  // One byte over the limit, enough to be refused by size alone.
  dir.Write("huge.olvex", std::string(results::kMaxResultsFileBytes + 1, '\x3A'));
  struct Case {
    std::string path;
    const char* message;
  };
  const Case cases[] = {
      {Path("missing.olvex"), "ERROR: Could not read the file size."},
      {Path("folder.olvex"), "ERROR: Could not open the file."},
#ifndef _WIN32
      {Path("pipe.olvex"), "ERROR: Could not open the file."},
      {"/dev/zero", "ERROR: Could not open the file."},
#endif
      {Path("huge.olvex"), "ERROR: The file is too large to be an Olvex results file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto dlg = Open(kOneRow);
    host.ExpectFileDialog(c.path).ExpectMessageBox(c.message);
    Promptly([&] { host.Click(*dlg, IDC_LOAD_LOG); });
    EXPECT_EQ(dlg->m_list.GetItemCount(), 1);
    // Unlike a successful load, a refused one leaves the results submittable.
    EXPECT_TRUE(dlg->m_bSubmittable);
    EXPECT_TRUE(dlg->m_bUnsaved);
    ASSERT_FALSE(host.messageBoxes().empty());
    EXPECT_EQ(host.messageBoxes().back().caption, "Olvex");
    EXPECT_EQ(host.messageBoxes().back().buttons, ui::Buttons::kOk);
  }
}

TEST_F(ResultsFileWindowTest, TheLargestFileAcceptedLoadsWithinASecond) {
  std::vector<results::ResultRow> rows;
  // The largest number of whole records that fit under the byte limit.
  const std::size_t count = results::kMaxResultsFileBytes / 96;  // 43,690 records
  std::mt19937 random(3369);
  for (std::size_t i = 0; i < count; ++i) {
    rows.push_back({"DM-" + std::to_string(random()), "12", "Low", "640x480", "1", "2", "3", "4",
                    "3369", "Custom"});
  }
  std::string bytes = results::EncodeResultsFile(rows);
  bytes.resize(results::kMaxResultsFileBytes, '\x3A');  // 64 bytes of a partial record
  const std::string file = dir.Write("max.olvex", bytes);
  auto dlg = Open("");
  auto start = std::chrono::steady_clock::now();
  Load(*dlg, file);
  auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(dlg->m_list.GetItemCount(), static_cast<int>(count));
  EXPECT_LT(elapsed, std::chrono::seconds(1));
  EXPECT_TRUE(host.messageBoxes().empty());
  // Sorted once by Map text.
  for (int row = 1; row < dlg->m_list.GetItemCount(); row += 997) {
    EXPECT_FALSE(
        ui::ItemLess(dlg->m_list.GetItemText(row, 0), dlg->m_list.GetItemText(row - 1, 0)));
  }
}

// Three targets that cannot be written: a file inside a missing folder, a directory, and a FIFO.
// Each gives a message naming the path and leaves the rows unsaved.
TEST_F(ResultsFileWindowTest, AFailedSaveKeepsTheOldFileAndTheRowsUnsaved) {
  const std::string missingFolder = Path("gone/run.olvex");
  fs::create_directory(dir / "folder.olvex");
#ifndef _WIN32
  ASSERT_EQ(mkfifo(Path("pipe.olvex").c_str(), 0644), 0);
#endif
  for (const std::string& path : {missingFolder, Path("folder.olvex"),
#ifndef _WIN32
                                  Path("pipe.olvex")
#endif
       }) {
    SCOPED_TRACE(path);
    auto dlg = Open(kOneRow);
    host.ExpectFileDialog(path).ExpectMessageBox("ERROR: Could not write " + path);
    Promptly([&] { host.Click(*dlg, IDC_SAVE_LOG); });
    EXPECT_TRUE(dlg->m_bUnsaved);
    EXPECT_TRUE(fs::equivalent(platform::CurrentDirectory(), dir.path()));
    // Because the save failed, closing still asks before the rows are lost.
    host.ExpectMessageBox(kQuestion, ui::IDNO);  // the rows are still at risk
    host.Click(*dlg, IDC_DISMISS);
    EXPECT_FALSE(dlg->ended());
  }
  // The missing folder is not created, and the directory and FIFO survive as they were.
  EXPECT_FALSE(fs::exists(dir / "gone"));
  EXPECT_TRUE(fs::is_directory(dir / "folder.olvex"));
  EXPECT_TRUE(fs::is_fifo(dir / "pipe.olvex"));
}

#ifndef _WIN32
// A write cut short by a file size limit leaves the existing file's bytes in place and no other
// file behind.
TEST_F(ResultsFileWindowTest, AFullDiskLeavesTheOldFileAsItWas) {
  const std::string old = std::string(96, '\x3B');
  const std::string file = dir.Write("results.olvex", old);
  auto dlg = Open(
      "DM-A.ut2|1|Low|640x480|1|20|3|4|3369|Custom|\n"
      "DM-B.ut2|1|Low|640x480|1|20|3|4|3369|Custom|\n");
  {
    FileSizeLimit limit(100);  // room for one record, not two
    host.ExpectFileDialog(file).ExpectMessageBox("ERROR: Could not write " + file);
    host.Click(*dlg, IDC_SAVE_LOG);
  }
  // The old 96 bytes are untouched even though the new data would have been 192.
  EXPECT_EQ(ReadFile(file), old);
  EXPECT_TRUE(dlg->m_bUnsaved);
  std::vector<std::string> left;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
    left.push_back(entry.path().filename().string());
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"OXTMP_LOG", "results.olvex"}));  // no leftovers

  // Once the limit's scope has ended, the same save replaces the old file with both records.
  Save(*dlg, file);  // with room again it works, over the old file
  EXPECT_EQ(ReadFile(file).value_or("").size(), 192u);
  EXPECT_FALSE(dlg->m_bUnsaved);
}
#endif

// A start-up file is loaded instead of OXTMP_LOG. The log keeps its row, and the loaded records
// make the results unsubmittable.
TEST_F(ResultsFileWindowTest, AStartUpFileReplacesTheTemporaryLog) {
  const std::string file = dir.Write("start.olvex", FromHex(kTwoRecordsHex));
  dir.Write("OXTMP_LOG", kOneRow);
  CResultsDlg dlg(host);
  dlg.m_strStartupFile = file;
  ASSERT_TRUE(host.Open(dlg));
  EXPECT_EQ(Column(dlg, 0), (std::vector<std::string>{"DM", "DM-Rankin.ut2"}));
  EXPECT_EQ(ReadFile(Path("OXTMP_LOG")), kOneRow);  // neither read nor emptied
  EXPECT_FALSE(dlg.m_bSubmittable);
}

}  // namespace
}  // namespace olvex::testing
