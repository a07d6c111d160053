/*
 * Tests CheckDetailFiles, which hashes the ini pair chosen for a detail level and compares each
 * digest with a table row chosen by build family and level. On a mismatch or an unopenable file it
 * shows a message box and returns false. The fixture writes eight files with distinct contents
 * into a temporary folder. Tests then alter a byte, delete a file or put a folder in its place,
 * register each expected message with the host beforehand, and check the returned value and the
 * recorded boxes. The last test ties the default table to the data files in the source tree.
 */
#include "run/detail_integrity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "run/file_digest.h"
#include "support/temp_dir.h"
#include "support/test_host.h"

namespace run {
namespace {

namespace fs = std::filesystem;

// Fixture files hold RFC 1321 test inputs, so the expected digests are known by heart, and
// every row expects a different one: a check against the wrong row fails.
const std::map<std::string, std::string> kContents = {
    {"MinDetail.ini", "abc"},
    {"MinDetailUser.ini", "message digest"},
    {"MaxDetail.ini", "a"},
    {"MaxDetailUser.ini", ""},
    {"OlvexPerformance.ini", "abcdefghijklmnopqrstuvwxyz"},
    {"OlvexPerformanceUser.ini",
     "12345678901234567890123456789012345678901234567890123456789012345678901234567890"},
    {"OlvexQuality.ini", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"},
    {"OlvexQualityUser.ini", "abc"},
};

// Builds below "3000" use one family and the rest use the other, each with a performance pair and
// a quality pair of file name and digest. A message names the row's file name, not the path that
// was checked.
const DetailDigestTable kTable{
    .below3000 = {.performance = {{"MinDetail.ini", "900150983cd24fb0d6963f7d28e17f72"},
                                  {"MinDetailUser.ini", "f96b697d7cb7938d525a2f31aaf161d0"}},
                  .quality = {{"MaxDetail.ini", "0cc175b9c0f1b6a831c399e269772661"},
                              {"MaxDetailUser.ini", "d41d8cd98f00b204e9800998ecf8427e"}}},
    .from3000 = {.performance = {{"OlvexPerformance.ini", "c3fcd3d76192e4007dfb496cca67e13b"},
                                 {"OlvexPerformanceUser.ini", "57edf4a22be3c955ac49da2e2107b67a"}},
                 .quality = {{"OlvexQuality.ini", "d174ab98d277d9f5a5611c2c9f419d9f"},
                             {"OlvexQualityUser.ini", "900150983cd24fb0d6963f7d28e17f72"}}},
};

// Appended to a message for builds below "3000"; the next constant is used from "3000" on.
constexpr const char* kUt2003Trailer =
    "\n\nYou must restore backups of UT2003's original benchmark\n.ini files in order to "
    "benchmark UT2003 again.";
constexpr const char* kUt2004Trailer =
    "\n\nYou must either reinstall Olvex or restore backups of\nOlvex's original .ini files in "
    "order to benchmark UT2004\nagain.";

// The full text of a digest mismatch message: a fixed body naming the file, followed by the
// family's trailer.
std::string Modified(const std::string& fileName, const char* trailer) {
  return "RSA Data Security, Inc. MD5 Message-Digest Algorithm\n\nThe original " + fileName +
         " file has been modified.\nFor security reasons, this is not allowed.\n\nIf you wish "
         "to use non-standard .ini settings, choose\nthe \"Custom\" or \"Current\" detail "
         "level." +
         trailer;
}

class DetailIntegrityTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeFiles(); }

  // The folder emptied and all eight files written as the table expects them.
  void MakeFiles() {
    // Entries are removed recursively so that a folder put in place of a file, or a changed file,
    // from an earlier loop pass does not survive.
    for (const auto& entry : fs::directory_iterator(dir_.path())) fs::remove_all(entry.path());
    for (const auto& [name, content] : kContents) dir_.Write(name, content);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // One byte changed in place (or one added to an empty file): same name, other digest.
  void Change(const std::string& name) {
    // Flipping the lowest bit of the last byte keeps the size but changes the digest; an empty
    // file gets two bytes instead.
    std::string content = kContents.at(name);
    if (content.empty()) {
      content = "\r\n";
    } else {
      content.back() ^= 1;
    }
    dir_.Write(name, content);
  }

  // The table is passed explicitly here; the shipped-file test uses the overload without it.
  bool Check(int level, const char* build, const std::string& ini, const std::string& userIni) {
    return CheckDetailFiles(host_, level, build, Path(ini), Path(userIni), kTable);
  }

  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const auto& box : host_.messageBoxes()) texts.push_back(box.text);
    return texts;
  }

  olvex::testing::TempDir dir_{"olvex-detail-"};
  olvex::testing::TestHost host_;
};

struct LevelCase {
  int level;
  const char* build;
  const char* ini;
  const char* userIni;
  const char* trailer;
};

// Both families and both levels; "3000" itself and "10000" (below "3000" byte by byte).
const LevelCase kLevels[] = {
    {kDetailHighPerformance, "2206", "MinDetail.ini", "MinDetailUser.ini", kUt2003Trailer},
    {kDetailHighImageQuality, "2225", "MaxDetail.ini", "MaxDetailUser.ini", kUt2003Trailer},
    {kDetailHighPerformance, "10000", "MinDetail.ini", "MinDetailUser.ini", kUt2003Trailer},
    {kDetailHighPerformance, "3000", "OlvexPerformance.ini", "OlvexPerformanceUser.ini",
     kUt2004Trailer},
    {kDetailHighImageQuality, "3369", "OlvexQuality.ini", "OlvexQualityUser.ini", kUt2004Trailer},
};

TEST_F(DetailIntegrityTest, UnchangedFilesPassSilently) {
  for (const LevelCase& c : kLevels) {
    SCOPED_TRACE(std::string(c.build) + " " + c.ini);
    EXPECT_TRUE(Check(c.level, c.build, c.ini, c.userIni));
  }
  EXPECT_TRUE(host_.messageBoxes().empty());
}

// Correct files checked for the wrong level or family fail. The message names the table row's
// file, such as MaxDetail.ini when MinDetail files are checked at quality level. Build "3120"
// selects the newer family's performance row.
TEST_F(DetailIntegrityTest, FilesOfAnotherLevelOrBuildFamilyFail) {
  host_.ExpectMessageBox(Modified("MaxDetail.ini", kUt2003Trailer));
  EXPECT_FALSE(Check(kDetailHighImageQuality, "2206", "MinDetail.ini", "MinDetailUser.ini"));
  host_.ExpectMessageBox(Modified("OlvexPerformance.ini", kUt2004Trailer));
  EXPECT_FALSE(Check(kDetailHighPerformance, "3120", "MinDetail.ini", "MinDetailUser.ini"));
}

// Every file of every row is changed in turn. Each check runs twice to show that a failure is not
// remembered between calls. The slice from before isolates the two new boxes.
TEST_F(DetailIntegrityTest, ChangedFileShowsItsMessageWithTheTrailerOfTheBuild) {
  for (const LevelCase& c : kLevels) {
    for (const char* changed : {c.ini, c.userIni}) {
      SCOPED_TRACE(std::string(c.build) + " " + changed);
      MakeFiles();
      Change(changed);
      const std::string text = Modified(changed, c.trailer);
      const std::size_t before = host_.messageBoxes().size();
      // Nothing is remembered: the next map shows the same message again.
      for (int map = 0; map < 2; ++map) {
        host_.ExpectMessageBox(text);
        EXPECT_FALSE(Check(c.level, c.build, c.ini, c.userIni));
      }
      ASSERT_EQ(host_.messageBoxes().size(), before + 2);
      EXPECT_EQ(host_.messageBoxes()[before].caption, "Olvex");
      EXPECT_EQ(host_.messageBoxes()[before].buttons, ui::Buttons::kOk);
    }
  }
}

// The ini is judged first and the check stops there, so only one box appears.
TEST_F(DetailIntegrityTest, BothChangedShowsOnlyTheIniMessage) {
  Change("OlvexQuality.ini");
  Change("OlvexQualityUser.ini");
  host_.ExpectMessageBox(Modified("OlvexQuality.ini", kUt2004Trailer));
  EXPECT_FALSE(Check(kDetailHighImageQuality, "3186", "OlvexQuality.ini", "OlvexQualityUser.ini"));
  EXPECT_EQ(host_.messageBoxes().size(), 1u);
}

// Each file that cannot be opened gets its own message with the full path, ini first. A changed
// but openable ini shows no digest message when the user ini cannot be opened.
TEST_F(DetailIntegrityTest, FileThatCannotBeOpenedGivesOnlyItsOpenMessage) {
  struct Case {
    const char* what;
    std::vector<std::string> remove;  // files deleted
    std::vector<std::string> change;  // files changed
    std::vector<std::string> shown;   // paths named by the messages, in order
  };
  const std::vector<Case> cases = {
      {"ini deleted", {"OlvexPerformance.ini"}, {}, {"OlvexPerformance.ini"}},
      {"user ini deleted", {"OlvexPerformanceUser.ini"}, {}, {"OlvexPerformanceUser.ini"}},
      {"both deleted",
       {"OlvexPerformance.ini", "OlvexPerformanceUser.ini"},
       {},
       {"OlvexPerformance.ini", "OlvexPerformanceUser.ini"}},
      // Open errors are judged before digests.
      {"ini changed, user ini deleted",
       {"OlvexPerformanceUser.ini"},
       {"OlvexPerformance.ini"},
       {"OlvexPerformanceUser.ini"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeFiles();
    for (const auto& name : c.remove) fs::remove(dir_ / name);
    for (const auto& name : c.change) Change(name);
    std::vector<std::string> expected;
    for (const auto& name : c.shown) {
      expected.push_back("ERROR: Could not open " + Path(name));
      host_.ExpectMessageBox(expected.back());
    }
    const std::size_t before = host_.messageBoxes().size();
    EXPECT_FALSE(
        Check(kDetailHighPerformance, "3369", "OlvexPerformance.ini", "OlvexPerformanceUser.ini"));
    const std::vector<std::string> all = Shown();
    // Boxes shown before this case are skipped by starting the slice at before.
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()),
              expected);
  }
}

// A folder with the ini's name counts as a file that cannot be opened.
TEST_F(DetailIntegrityTest, FolderInPlaceOfTheIniCannotBeOpened) {
  fs::remove(dir_ / "MaxDetail.ini");
  fs::create_directory(dir_ / "MaxDetail.ini");
  host_.ExpectMessageBox("ERROR: Could not open " + Path("MaxDetail.ini"));
  EXPECT_FALSE(Check(kDetailHighImageQuality, "2225", "MaxDetail.ini", "MaxDetailUser.ini"));
  EXPECT_EQ(host_.messageBoxes().size(), 1u);
}

// Levels other than 0 and 1 return true without opening either file.
TEST_F(DetailIntegrityTest, CurrentAndCustomLevelsAreNeverChecked) {
  // Missing files prove nothing is opened: a read would show a message.
  for (int level : {2, 3, -1, 4}) {
    for (const char* build : {"2206", "3369"}) {
      EXPECT_TRUE(Check(level, build, "missing.ini", "missingUser.ini")) << level;
    }
  }
  EXPECT_TRUE(host_.messageBoxes().empty());
}

// The function returns a pointer into the table. "10000" and "29999" fall below "3000" byte by
// byte, while "9" and "3000a" do not. An unchecked level gives nullptr.
TEST(DetailDigestTableTest, BuildFamilyIsChosenByteByByte) {
  for (const char* build : {"", "2206", "2999", "10000", "29999"}) {
    EXPECT_EQ(SelectDetailDigests(kTable, build, kDetailHighPerformance),
              &kTable.below3000.performance)
        << build;
  }
  for (const char* build : {"3000", "3120", "3369", "9", "3000a"}) {
    EXPECT_EQ(SelectDetailDigests(kTable, build, kDetailHighImageQuality), &kTable.from3000.quality)
        << build;
  }
  EXPECT_EQ(SelectDetailDigests(kTable, "3369", 2), nullptr);
}

// The shipped files and the digests the program holds must move together.
TEST(DetailDigestTableTest, ShippedFilesMatchTheDefaultTable) {
  // Only the newer family's rows are read from the data folder in the source tree, and each must
  // open and match its digest. The two CheckDetailFiles calls then use the default table.
  const DetailDigestTable& table = DefaultDetailDigests();
  const std::string data = OLVEX_SOURCE_DIR "/data/Data/";
  olvex::testing::TestHost host;
  for (const DetailFileDigest* row :
       {&table.from3000.performance.ini, &table.from3000.performance.userIni,
        &table.from3000.quality.ini, &table.from3000.quality.userIni}) {
    FileDigest digest(data + row->fileName, host);
    EXPECT_FALSE(digest.isError()) << row->fileName;
    EXPECT_EQ(digest.digest(), row->md5) << row->fileName;
  }
  EXPECT_TRUE(CheckDetailFiles(host, kDetailHighPerformance, "3369", data + "OlvexPerformance.ini",
                               data + "OlvexPerformanceUser.ini"));
  EXPECT_TRUE(CheckDetailFiles(host, kDetailHighImageQuality, "3369", data + "OlvexQuality.ini",
                               data + "OlvexQualityUser.ini"));
  EXPECT_TRUE(host.messageBoxes().empty());
}

}  // namespace
}  // namespace run
