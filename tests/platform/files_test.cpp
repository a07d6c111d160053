// Working directory and directory listings on a real folder.
#ifndef _WIN32
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using platform::kDdlDirectory;
using platform::kDdlExclusive;
using platform::kDdlHidden;
using platform::kDdlReadOnly;

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

void Touch(const fs::path& path, mode_t mode = 0644) {
  std::ofstream(path) << "x";
  ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

// A folder of maps as a game has them, with the odd cases beside:
//   Alpha.ut2, X.UT2, ReadOnly.ut2 (0444), .hidden.ut2, notes.txt, pipe.ut2 (a FIFO),
//   Sub.ut2/ and Other/ (folders), .git/ (a hidden folder).
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Touch(root_ / "Alpha.ut2");
    Touch(root_ / "X.UT2");
    Touch(root_ / "ReadOnly.ut2", 0444);
    Touch(root_ / ".hidden.ut2");
    Touch(root_ / "notes.txt");
    ASSERT_EQ(mkfifo((root_ / "pipe.ut2").c_str(), 0644), 0);
    fs::create_directory(root_ / "Sub.ut2");
    fs::create_directory(root_ / "Other");
    fs::create_directory(root_ / ".git");
  }

  std::vector<std::string> List(const char* wildcard, unsigned attributes) {
    return Sorted(platform::ListDirectory(
        platform::FormatPath("%s\\%s", {root_.path().string(), wildcard}, '/'), attributes));
  }

  olvex::testing::TempDir root_{"olvex-files-"};
  // Tests move into the folder; back out before it is removed.
  olvex::testing::ScopedWorkingDirectory startFolder_;
};

using Names = std::vector<std::string>;

TEST_F(FilesTest, ListingFiltersByAttributes) {
  struct Case {
    const char* wildcard;
    unsigned attributes;
    Names expected;
  };
  const std::vector<Case> cases = {
      {"*.ut2", 0, {"Alpha.ut2", "X.UT2"}},
      {"*.UT2", 0, {"Alpha.ut2", "X.UT2"}},
      {"?.ut2", 0, {"X.UT2"}},
      {"*.ut2", kDdlReadOnly, {"Alpha.ut2", "ReadOnly.ut2", "X.UT2"}},
      {"*.ut2", kDdlReadOnly | kDdlDirectory, {"Alpha.ut2", "ReadOnly.ut2", "X.UT2", "[Sub.ut2]"}},
      {"*.ut2", kDdlHidden, {".hidden.ut2", "Alpha.ut2", "X.UT2"}},
      {"*.ut2", kDdlExclusive | kDdlReadOnly, {"ReadOnly.ut2"}},
      {"*.ut2", kDdlExclusive | kDdlHidden, {".hidden.ut2"}},
      {"*", kDdlExclusive | kDdlDirectory, {"[.]", "[..]", "[Other]", "[Sub.ut2]"}},
      {"*",
       kDdlExclusive | kDdlDirectory | kDdlHidden,
       {".hidden.ut2", "[.git]", "[.]", "[..]", "[Other]", "[Sub.ut2]"}},
      {"*",
       kDdlDirectory,
       {"Alpha.ut2", "X.UT2", "[.]", "[..]", "[Other]", "[Sub.ut2]", "notes.txt"}},
      {"*.*", 0, {"Alpha.ut2", "X.UT2", "notes.txt"}},
      {"*.txt", kDdlDirectory, {"notes.txt"}},
      {"nothing*", kDdlDirectory | kDdlReadOnly | kDdlHidden, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.wildcard) + " / " + std::to_string(c.attributes));
    EXPECT_EQ(List(c.wildcard, c.attributes), Sorted(c.expected));
  }
}

TEST_F(FilesTest, ReadOnlyIsThePermissionNotWhoAsks) {
  // Owner write cleared but group and others may write: still read-only, as root too.
  Touch(root_ / "Shared.ut2", 0466);
  EXPECT_EQ(List("Shared.ut2", 0), Names{});
  EXPECT_EQ(List("Shared.ut2", kDdlReadOnly), Names{"Shared.ut2"});
  // A folder without write permission is still listed as a folder.
  ASSERT_EQ(chmod((root_ / "Other").c_str(), 0555), 0);
  EXPECT_EQ(List("Other", kDdlDirectory), Names{"[Other]"});
}

TEST_F(FilesTest, NamesWithALineBreakOrAnOptionMarkAreNotListed) {
  // They would break a batch list line, the timedemo script or the game's map address.
  for (const char* name : {"DM-A\nquit.ut2", "DM-B\r.ut2", "DM-C?game=x.ut2", "DM-D\x01.ut2"}) {
    Touch(root_ / name);
  }
  fs::create_directory(root_ / "DM-Folder?");
  // Quotes, blanks, backslashes and letters of any script are names like any other.
  const std::string fine = "DM-\xc3\xa9t\xc3\xa9 \"q\" 'a' \\ | * [1] & co.ut2";
  Touch(root_ / fine);
  EXPECT_EQ(List("DM-*", kDdlDirectory), Names{fine});
}

TEST_F(FilesTest, PatternsThatListNothing) {
  EXPECT_EQ(platform::ListDirectory((root_ / "Missing" / "*.ut2").string(), kDdlDirectory),
            Names{});
  EXPECT_EQ(platform::ListDirectory((root_ / "Alpha.ut2" / "*").string(), kDdlDirectory), Names{});
  EXPECT_EQ(platform::ListDirectory(root_.path().string() + "/", kDdlDirectory), Names{});
  EXPECT_EQ(platform::ListDirectory(root_.path().string() + "/*.ut2"s + '\0' + "x", 0), Names{});
  // A backslash is part of a name here, not a separator.
  EXPECT_EQ(platform::ListDirectory(root_.path().string() + "\\*.ut2", 0), Names{});
}

TEST_F(FilesTest, PatternWithoutFolderListsTheWorkingDirectory) {
  ASSERT_TRUE(platform::ChangeDirectory(root_.path().string()));
  EXPECT_EQ(Sorted(platform::ListDirectory("*.ut2", kDdlReadOnly)),
            (Names{"Alpha.ut2", "ReadOnly.ut2", "X.UT2"}));
  EXPECT_EQ(Sorted(platform::ListDirectory("Sub.ut2/*", kDdlDirectory)), (Names{"[..]", "[.]"}));
  EXPECT_EQ(Sorted(platform::ListDirectory("/", 0)), Names{});
}

TEST_F(FilesTest, ChangeAndReadTheWorkingDirectory) {
  ASSERT_TRUE(platform::ChangeDirectory(root_.path().string()));
  EXPECT_EQ(platform::CurrentDirectory(), root_.path().string());
  EXPECT_FALSE(platform::ChangeDirectory((root_ / "Missing").string()));
  EXPECT_FALSE(platform::ChangeDirectory((root_ / "Alpha.ut2").string()));
  EXPECT_FALSE(platform::ChangeDirectory(""));
  EXPECT_FALSE(platform::ChangeDirectory("Sub.ut2"s + '\0' + "x"));
  EXPECT_EQ(platform::CurrentDirectory(), root_.path().string());  // unchanged by the failures

  // Deeper than any first guess at a buffer size.
  fs::path deep = root_.path();
  for (int i = 0; i < 30; ++i) deep /= "a-rather-long-folder-name";
  fs::create_directories(deep);
  ASSERT_TRUE(platform::ChangeDirectory(deep.string()));
  EXPECT_EQ(platform::CurrentDirectory(), deep.string());
  ASSERT_TRUE(platform::ChangeDirectory(".."));
  EXPECT_EQ(platform::CurrentDirectory(), deep.parent_path().string());
}

}  // namespace
#endif  // _WIN32
