// The file helper on a real folder, with the things a name can be besides a file.
#ifndef _WIN32
#include "platform/text_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/promptly.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using olvex::testing::ReadFile;
using namespace std::string_literals;
using olvex::testing::Promptly;
using platform::PathKind;
using Lines = std::vector<std::string>;

// These are the nine modes the refusal checks try, so a refused name is refused whether it is
// opened for reading, writing, reading and writing, or appending.
constexpr const char* kAllModes[] = {"r", "rb", "w", "wb", "a", "ab", "r+", "w+", "a+"};

class TextFileTest : public ::testing::Test {
 protected:
  // EXPECT_EQ rather than ASSERT_EQ because gtest's ASSERT macros only work in functions returning
  // void; a failed mkfifo is recorded and the path is still returned.
  std::string Fifo(const std::string& name) {
    std::string path = (dir_ / name).string();
    EXPECT_EQ(mkfifo(path.c_str(), 0644), 0);
    return path;
  }
  std::string Folder(const std::string& name) {
    fs::create_directory(dir_ / name);
    return (dir_ / name).string();
  }
  // lstat does not follow links, so a symlink to a pipe does not count; tests call this after the
  // refusals to show the pipe was neither removed nor replaced by a regular file.
  static bool IsFifo(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
  }
  // Every way in refuses `path`, without waiting.
  static void ExpectRefusedEverywhere(const std::string& path) {
    for (const char* mode : kAllModes) {
      SCOPED_TRACE(mode);
      std::FILE* file = Promptly([&] { return platform::OpenRegularFile(path, mode); });
      EXPECT_EQ(file, nullptr);
      // A file that opened despite the expectation is closed here, so one failing mode does not
      // leak its stream into the rounds for the later modes.
      if (file) std::fclose(file);
    }
    // A refused read gives no value at all, which is different from an empty string.
    EXPECT_FALSE(Promptly([&] { return platform::ReadFileBytes(path, 1024); }));
    EXPECT_FALSE(Promptly([&] { return platform::TruncateFile(path); }));
    EXPECT_FALSE(Promptly([&] { return platform::WriteTextFile(path, "x\n"); }));
    EXPECT_FALSE(Promptly([&] { return platform::AppendTextFile(path, "x\n"); }));
    EXPECT_FALSE(Promptly([&] { return platform::ReplaceFileBytes(path, "x"); }));
  }

  // gtest builds a new fixture for each test, so each test constructs its own TempDir and can
  // reuse names such as "file.txt".
  olvex::testing::TempDir dir_{"olvex-text-file-"};
};

// --- What a name is ---

TEST_F(TextFileTest, KindOfEachThingANameCanBe) {
  const std::string file = dir_.Write("file.txt", "abc");
  const std::string fifo = Fifo("pipe");
  const std::string folder = Folder("folder");
  fs::create_symlink(file, dir_ / "link-to-file");
  fs::create_symlink(fifo, dir_ / "link-to-pipe");
  // The link points at a name that is never created.
  fs::create_symlink(dir_ / "gone", dir_ / "dangling");

  EXPECT_EQ(platform::KindOf(file), PathKind::kRegularFile);
  EXPECT_EQ(platform::KindOf((dir_ / "link-to-file").string()), PathKind::kRegularFile);
  EXPECT_EQ(platform::KindOf(folder), PathKind::kFolder);
  EXPECT_EQ(platform::KindOf(fifo), PathKind::kSpecial);
  EXPECT_EQ(platform::KindOf((dir_ / "link-to-pipe").string()), PathKind::kSpecial);
  EXPECT_EQ(platform::KindOf("/dev/null"), PathKind::kSpecial);
  EXPECT_EQ(platform::KindOf("/dev/zero"), PathKind::kSpecial);
  EXPECT_EQ(platform::KindOf((dir_ / "missing").string()), PathKind::kMissing);
  EXPECT_EQ(platform::KindOf((dir_ / "dangling").string()), PathKind::kMissing);
  // A path that goes below a regular file, as if the file were a folder, counts as missing.
  EXPECT_EQ(platform::KindOf((dir_ / "file.txt" / "below").string()), PathKind::kMissing);
  EXPECT_EQ(platform::KindOf(""), PathKind::kMissing);
  // The s literal keeps the NUL, so this name is one byte longer than `file`; reading it as a C
  // string would cut it short and wrongly find file.txt.
  EXPECT_EQ(platform::KindOf(file + "\0"s), PathKind::kMissing);
}

// --- OpenRegularFile ---

TEST_F(TextFileTest, RegularFileOpensInEveryMode) {
  const std::string path = dir_.Write("file.txt", "abc");
  // The modes starting with w are left out here because they empty the file; the next test covers
  // them.
  for (const char* mode : {"r", "rb", "a", "ab", "r+", "a+"}) {
    SCOPED_TRACE(mode);
    std::FILE* file = platform::OpenRegularFile(path, mode);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::fclose(file), 0);
    EXPECT_EQ(ReadFile(path), "abc");  // neither reading nor appending empties it
  }
  std::FILE* file = platform::OpenRegularFile(path, "r");
  ASSERT_NE(file, nullptr);
  char buffer[8] = {};
  // The zero-filled 8-byte buffer takes the 3 bytes and still ends in a NUL, so EXPECT_STREQ can
  // compare it.
  EXPECT_EQ(std::fread(buffer, 1, sizeof buffer, file), 3u);
  EXPECT_STREQ(buffer, "abc");
  std::fclose(file);
  // Reads block as usual once open: O_NONBLOCK is gone.
  file = platform::OpenRegularFile(path, "r");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(fcntl(fileno(file), F_GETFL) & O_NONBLOCK, 0);
  // The stream's descriptor is also close-on-exec.
  EXPECT_NE(fcntl(fileno(file), F_GETFD) & FD_CLOEXEC, 0);
  std::fclose(file);
}

TEST_F(TextFileTest, WriteModesEmptyAFileAndCreateAMissingOne) {
  for (const char* mode : {"w", "wb", "w+"}) {
    SCOPED_TRACE(mode);
    // The file is rewritten with "old contents" in each round, so each mode starts from the same
    // file.
    const std::string path = dir_.Write("file.txt", "old contents");
    std::FILE* file = platform::OpenRegularFile(path, mode);
    ASSERT_NE(file, nullptr);
    // The file is already empty right after the open, before anything is written.
    EXPECT_EQ(ReadFile(path), "");
    std::fputs("new", file);
    EXPECT_EQ(std::fclose(file), 0);
    EXPECT_EQ(ReadFile(path), "new");
  }
  for (const char* mode : {"w", "a"}) {
    SCOPED_TRACE(mode);
    // This gives the names "new-w" and "new-a", so each mode must create its own file.
    const std::string path = (dir_ / ("new-"s + mode)).string();
    std::FILE* file = platform::OpenRegularFile(path, mode);
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_EQ(platform::KindOf(path), PathKind::kRegularFile);
  }
}

TEST_F(TextFileTest, MissingFileDoesNotOpenForReading) {
  const std::string path = (dir_ / "missing.txt").string();
  for (const char* mode : {"r", "rb", "r+"}) {
    EXPECT_EQ(platform::OpenRegularFile(path, mode), nullptr) << mode;
  }
  EXPECT_FALSE(platform::ReadFileBytes(path, 1024));
  EXPECT_EQ(platform::KindOf(path), PathKind::kMissing);  // reading made nothing
  // In a folder that is not there nothing can be made either.
  const std::string deeper = (dir_ / "gone" / "file.txt").string();
  EXPECT_FALSE(platform::TruncateFile(deeper));
  EXPECT_FALSE(platform::WriteTextFile(deeper, "x"));
  EXPECT_FALSE(platform::AppendTextFile(deeper, "x"));
}

TEST_F(TextFileTest, FolderIsRefused) {
  const std::string folder = Folder("folder");
  ExpectRefusedEverywhere(folder);
  // The refusals left the folder as a folder.
  EXPECT_EQ(platform::KindOf(folder), PathKind::kFolder);
}

TEST_F(TextFileTest, FifoIsRefusedWithoutWaiting) {
  // No writer and no reader: a plain open would block for ever.
  const std::string fifo = Fifo("pipe");
  ExpectRefusedEverywhere(fifo);
  // The name is still a pipe, so no write mode replaced it with a regular file.
  EXPECT_TRUE(IsFifo(fifo));
}

TEST_F(TextFileTest, FifoWithAReaderIsRefusedToo) {
  // With a reader there, a write open succeeds; the check after it still refuses.
  const std::string fifo = Fifo("pipe");
  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ExpectRefusedEverywhere(fifo);
  char byte;
  // A non-blocking read returns 0 once no writer has it open, or -1 if one still did with nothing
  // in it; either way no byte arrived.
  EXPECT_LE(read(reader, &byte, 1), 0);  // nothing was written into it
  close(reader);
  EXPECT_TRUE(IsFifo(fifo));
}

TEST_F(TextFileTest, TruncateRefusesAFifo) {
  // The pipe carries the same name the program's log file gets in TruncateEmptiesOrCreates.
  const std::string fifo = Fifo("OXTMP_LOG");
  EXPECT_FALSE(Promptly([&] { return platform::TruncateFile(fifo); }));
  EXPECT_TRUE(IsFifo(fifo));
}

TEST_F(TextFileTest, LinkToAFifoIsRefused) {
  const std::string fifo = Fifo("pipe");
  fs::create_symlink(fifo, dir_ / "link");
  // The link leads to the pipe, and the pipe is refused just as when it is named directly.
  ExpectRefusedEverywhere((dir_ / "link").string());
}

TEST_F(TextFileTest, DevicesAreRefused) {
  // /dev/zero never ends; /dev/null would swallow what is written and read as empty.
  ExpectRefusedEverywhere("/dev/zero");
  ExpectRefusedEverywhere("/dev/null");
  EXPECT_EQ(platform::KindOf("/dev/null"), PathKind::kSpecial);  // still the device
}

TEST_F(TextFileTest, PathWithANulIsRefused) {
  dir_.Write("file.txt", "abc");
  // Cut at the NUL, the name would reach file.txt (or make "new").
  for (const std::string& path :
       {(dir_ / "file.txt").string() + "\0.bak"s, (dir_ / "new").string() + "\0"s}) {
    // The first name has text after the NUL; the second ends at it.
    ExpectRefusedEverywhere(path);
  }
  // Neither cut name was touched: file.txt keeps its bytes and "new" was never made.
  EXPECT_EQ(ReadFile((dir_ / "file.txt").string()), "abc");
  EXPECT_EQ(platform::KindOf((dir_ / "new").string()), PathKind::kMissing);
}

TEST_F(TextFileTest, EmptyPathAndBadModesAreRefused) {
  const std::string path = dir_.Write("file.txt", "abc");
  EXPECT_EQ(platform::OpenRegularFile("", "r"), nullptr);
  EXPECT_EQ(platform::OpenRegularFile("", "w"), nullptr);
  // None of these is among the nine accepted modes; "rt" and "b" are refused as well.
  for (const char* mode : {"", "x", "rw", "wx", "rt", "b"}) {
    EXPECT_EQ(platform::OpenRegularFile(path, mode), nullptr) << mode;
  }
  EXPECT_EQ(platform::OpenRegularFile(path, nullptr), nullptr);
  // No rejected mode got far enough to empty the file.
  EXPECT_EQ(ReadFile(path), "abc");
}

// --- ReadFileBytes ---

TEST_F(TextFileTest, ReadsAFileWholeInBinary) {
  // The bytes hold CR LF, a NUL the s suffix keeps, and bytes above 0x7F; all of them must come
  // back unchanged.
  const std::string bytes = "line\r\nbinary \0\xff\x80 bytes\n\r"s;
  const std::string path = dir_.Write("file.bin", bytes);
  // The flag starts true, so the test sees that ReadFileBytes clears it.
  bool truncated = true;
  EXPECT_EQ(platform::ReadFileBytes(path, 1024, &truncated), bytes);
  EXPECT_FALSE(truncated);
  EXPECT_EQ(platform::ReadFileBytes(dir_.Write("empty", ""), 1024, &truncated), "");
  EXPECT_FALSE(truncated);
}

TEST_F(TextFileTest, FileLongerThanTheCapGivesItsBeginning) {
  std::string bytes;
  // The 200000 bytes cycle through a to z, so a prefix compare catches bytes out of place.
  for (int i = 0; i < 200000; ++i) bytes += static_cast<char>('a' + i % 26);
  const std::string path = dir_.Write("long", bytes);
  struct Case {
    std::size_t cap;
    bool truncated;
  };
  // The caps run from 0 to one past the length: truncated holds exactly when the cap is below
  // 200000, and a cap equal to the length is not truncation.
  for (Case test : {Case{0, true}, Case{1, true}, Case{65536, true}, Case{65537, true},
                    Case{199999, true}, Case{200000, false}, Case{200001, false}}) {
    SCOPED_TRACE(test.cap);
    // The flag starts as the opposite of what is expected, so a call that left it untouched fails.
    bool truncated = !test.truncated;
    std::optional<std::string> got = platform::ReadFileBytes(path, test.cap, &truncated);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, bytes.substr(0, test.cap));
    EXPECT_EQ(truncated, test.truncated);
  }
  EXPECT_EQ(platform::ReadFileBytes(path, 10), bytes.substr(0, 10));  // no flag wanted

  // Lines: the cap may end in the middle of one, which then counts as a last line.
  const std::string text = dir_.Write("lines", "first\r\nsecond\r\nthird\r\n");
  // A cap of 10 gives "first\r\nsec": the first line ends at its CR LF and "sec" is the unfinished
  // last line.
  EXPECT_EQ(platform::SplitLines(platform::ReadFileBytes(text, 10).value_or("")),
            (Lines{"first", "sec"}));
  EXPECT_EQ(platform::SplitLines(platform::ReadFileBytes(text, 1 << 20).value_or("")),
            (Lines{"first", "second", "third"}));
}

TEST_F(TextFileTest, FileTheSystemSizesAsEmptyIsReadToItsEnd) {
  // /proc files are regular files of size 0 that have contents.
  if (platform::KindOf("/proc/self/status") != PathKind::kRegularFile) GTEST_SKIP();
  // The cap is 1 << 20, that is 1048576 bytes, well past what the file holds.
  std::optional<std::string> status = platform::ReadFileBytes("/proc/self/status", 1 << 20);
  ASSERT_TRUE(status);
  EXPECT_NE(status->find("Pid:"), std::string::npos);
}

TEST_F(TextFileTest, LinkToAFileIsFollowed) {
  const std::string path = dir_.Write("file.txt", "abc\n");
  fs::create_symlink(path, dir_ / "link");
  // Reading through the link gives the target's bytes.
  EXPECT_EQ(platform::ReadFileBytes((dir_ / "link").string(), 1024), "abc\n");
}

// --- SplitLines ---

struct SplitCase {
  // The name labels the case in failure messages.
  const char* name;
  std::string text;
  Lines lines;
};

TEST(SplitLinesTest, LineEndsOfEveryKind) {
  // A final line end closes the last line without adding an empty one after it, so "\n" is one
  // empty line and "" is none.
  const SplitCase cases[] = {
      {"empty", "", {}},
      {"one LF", "\n", {""}},
      {"one CR LF", "\r\n", {""}},
      {"LF", "a\nb\n", {"a", "b"}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"mixed", "a\r\nb\nc\r\n", {"a", "b", "c"}},
      {"no final LF", "a\nb", {"a", "b"}},
      {"no final CR LF", "a\r\nb", {"a", "b"}},
      {"empty lines inside", "a\n\n\r\nb\n", {"a", "", "", "b"}},
      {"only the CR before LF goes", "a\r\r\nb\rc\n", {"a\r", "b\rc"}},
      {"lone CR at the end stays", "a\r", {"a\r"}},
      {"NUL and high bytes kept", "a\0b\n\xff\n"s, {"a\0b"s, "\xff"}},
      {"blanks kept", "  a b  \n", {"  a b  "}},
  };
  for (const SplitCase& test : cases) {
    EXPECT_EQ(platform::SplitLines(test.text), test.lines) << test.name;
    // The first lines only, when fewer are wanted.
    for (std::size_t most = 0; most <= test.lines.size(); ++most) {
      // `most` runs from 0 to the full count, and each result must be that prefix; for example,
      // "a\nb\n" with most 1 gives {"a"}.
      EXPECT_EQ(platform::SplitLines(test.text, most),
                Lines(test.lines.begin(), test.lines.begin() + static_cast<long>(most)))
          << test.name << ", " << most;
    }
  }
}

// --- TruncateFile, WriteTextFile, AppendTextFile ---

TEST_F(TextFileTest, TruncateEmptiesOrCreates) {
  // The file starts with one line, "row|\n", which truncation must remove.
  const std::string path = dir_.Write("OXTMP_LOG", "row|\n");
  EXPECT_TRUE(platform::TruncateFile(path));
  EXPECT_EQ(ReadFile(path), "");
  const std::string fresh = (dir_ / "fresh").string();
  // A missing file is created empty.
  EXPECT_TRUE(platform::TruncateFile(fresh));
  EXPECT_EQ(ReadFile(fresh), "");
}

TEST_F(TextFileTest, WriteReplacesAndAppendAdds) {
  // The 500 bytes are longer than what replaces them, so any leftover tail would show in the read.
  const std::string path = dir_.Write("file.txt", std::string(500, 'x'));
  EXPECT_TRUE(platform::WriteTextFile(path, "one\n"));
  EXPECT_EQ(ReadFile(path), "one\n");  // nothing of the longer file is left
  EXPECT_TRUE(platform::AppendTextFile(path, "two\n"));
  EXPECT_TRUE(platform::AppendTextFile(path, ""));
  // The NUL is written as well; the text is not cut at it.
  EXPECT_TRUE(platform::AppendTextFile(path, "three\0\n"s));
  EXPECT_EQ(ReadFile(path), "one\ntwo\nthree\0\n"s);  // bytes as given, LF as LF here

  const std::string created = (dir_ / "created").string();
  EXPECT_TRUE(platform::AppendTextFile(created, ""));  // an empty append still creates
  EXPECT_EQ(ReadFile(created), "");
  EXPECT_TRUE(platform::AppendTextFile(created, "a\n"));
  EXPECT_EQ(ReadFile(created), "a\n");
}

TEST_F(TextFileTest, WriteFailsOnAFullDevice) {
  // A failing write or close is reported. /dev/full is a device, so it is refused up front
  // anyway; the result is the same false.
  if (platform::KindOf("/dev/full") == PathKind::kMissing) GTEST_SKIP();
  // Refused up front or failing on write, the call returns false either way.
  EXPECT_FALSE(platform::WriteTextFile("/dev/full", "x"));
}

// --- ReplaceFileBytes ---

// The names in the test's folder, sorted: what a replacement leaves behind.
std::vector<std::string> Names(const fs::path& folder) {
  // directory_iterator gives no fixed order, hence the sort below.
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(TextFileTest, ReplaceWritesTheBytesWholeAndLeavesNothingBeside) {
  const std::string path = dir_.Write("results.olvex", std::string(500, 'x'));
  // A mode that differs from the default is set so the replacement's mode can be checked against
  // it.
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  // The bytes hold a NUL, CR LF and a high byte.
  const std::string binary = "\0\r\n\x3A\xFF"s;
  EXPECT_TRUE(platform::ReplaceFileBytes(path, binary));
  EXPECT_EQ(ReadFile(path), binary);  // binary: no line-end translation, nothing left over
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  // The 07777 mask keeps the permission, setuid, setgid and sticky bits and drops the file-type
  // bits.
  EXPECT_EQ(info.st_mode & 07777, 0640u);  // the old file's permissions carry over

  EXPECT_TRUE(platform::ReplaceFileBytes(path, ""));
  EXPECT_EQ(ReadFile(path), "");
  const std::string fresh = (dir_ / "fresh.olvex").string();
  EXPECT_TRUE(platform::ReplaceFileBytes(fresh, "new"));
  EXPECT_EQ(ReadFile(fresh), "new");
  // Only the two target names remain: nothing else was left in the folder.
  EXPECT_EQ(Names(dir_.path()), (Lines{"fresh.olvex", "results.olvex"}));
}

TEST_F(TextFileTest, ReplaceThroughALinkReplacesItsFile) {
  const std::string target = dir_.Write("real/results.olvex", "old");
  fs::create_symlink(target, dir_ / "link.olvex");
  EXPECT_TRUE(platform::ReplaceFileBytes((dir_ / "link.olvex").string(), "new"));
  // The link is still a link, not a regular file put in its place.
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.olvex"));
  EXPECT_EQ(ReadFile(target), "new");
  // Nothing was left beside the target in its own folder.
  EXPECT_EQ(Names(dir_ / "real"), (Lines{"results.olvex"}));
}

TEST_F(TextFileTest, ReplaceInAFolderThatIsNotThereFails) {
  EXPECT_FALSE(platform::ReplaceFileBytes((dir_ / "gone" / "results.olvex").string(), "x"));
  EXPECT_FALSE(platform::ReplaceFileBytes("", "x"));
  // The failed calls created nothing in the folder.
  EXPECT_TRUE(Names(dir_.path()).empty());
}

}  // namespace
#endif
