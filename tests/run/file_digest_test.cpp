#include "run/file_digest.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "run/md5.h"
#include "support/temp_dir.h"
#include "support/test_host.h"

namespace run {
namespace {

namespace fs = std::filesystem;

constexpr const char* kEmptyDigest = "d41d8cd98f00b204e9800998ecf8427e";

class FileDigestTest : public ::testing::Test {
 protected:
  // Expects the could-not-open box for `path`, as the user sees it.
  void ExpectCouldNotOpen(const std::string& path) {
    const std::string text = "ERROR: Could not open " + path;
    host_.ExpectMessageBox(text);
    FileDigest digest(path, host_);
    ASSERT_EQ(host_.messageBoxes().size(), 1u);
    EXPECT_EQ(host_.messageBoxes()[0].text, text);
    EXPECT_EQ(host_.messageBoxes()[0].caption, "Olvex");
    EXPECT_EQ(host_.messageBoxes()[0].buttons, ui::Buttons::kOk);
    EXPECT_TRUE(digest.isError());
    EXPECT_EQ(digest.digest(), "");
    for (const char* any :
         {kEmptyDigest, "00000000000000000000000000000000", "900150983cd24fb0d6963f7d28e17f72"}) {
      EXPECT_FALSE(digest.matches(any)) << any;
    }
  }

  static std::string OneShot(const std::string& content) {
    MD5 md5;
    md5.update(reinterpret_cast<const unsigned char*>(content.data()),
               static_cast<unsigned>(content.size()));
    md5.finalize();
    return md5.hex_digest();
  }

  olvex::testing::TempDir dir_{"olvex-file-digest-"};
  olvex::testing::TestHost host_;
};

TEST_F(FileDigestTest, FilesDigestAsTheirContentsWithoutAMessage) {
  // Sizes around the block (64) and read chunk (1024) boundaries, and one past the 64 KiB
  // stream buffer. Bytes include CR LF and NUL: the file is read in binary.
  for (std::size_t size : {0, 1, 63, 64, 65, 1023, 1024, 1025, 4096, 65536 + 1000}) {
    SCOPED_TRACE("size " + std::to_string(size));
    std::string content;
    for (std::size_t i = 0; i < size; ++i) content += "ab\r\n\0xyz"[i % 8];
    const std::string path = dir_.Write("file" + std::to_string(size), content);
    FileDigest digest(path, host_);
    EXPECT_FALSE(digest.isError());
    EXPECT_EQ(digest.digest(), OneShot(content));
    EXPECT_TRUE(digest.matches(OneShot(content)));
  }
  EXPECT_TRUE(host_.messageBoxes().empty());
}

TEST_F(FileDigestTest, KnownDigestsAndExactMatching) {
  FileDigest empty(dir_.Write("empty.ini", ""), host_);
  EXPECT_EQ(empty.digest(), kEmptyDigest);

  FileDigest abc(dir_.Write("abc.ini", "abc"), host_);
  EXPECT_EQ(abc.digest(), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_TRUE(abc.matches("900150983cd24fb0d6963f7d28e17f72"));
  EXPECT_FALSE(abc.matches("900150983CD24FB0D6963F7D28E17F72"));  // case-sensitive
  EXPECT_FALSE(abc.matches("900150983cd24fb0d6963f7d28e17f7"));   // a prefix is not enough
  EXPECT_FALSE(abc.matches("900150983cd24fb0d6963f7d28e17f72 "));
}

TEST_F(FileDigestTest, MissingFile) { ExpectCouldNotOpen((dir_ / "no such.ini").string()); }

TEST_F(FileDigestTest, MissingFolder) {
  ExpectCouldNotOpen((dir_ / "gone" / "OlvexQuality.ini").string());
}

TEST_F(FileDigestTest, FolderIsAFileThatCannotBeOpened) {
  // It opens on Linux but every read fails: not the digest of an empty file.
  fs::create_directories(dir_ / "folder.ini");
  ExpectCouldNotOpen((dir_ / "folder.ini").string());
}

TEST_F(FileDigestTest, PipeIsNotWaitedFor) {
  // Opening a pipe without a writer would block for ever.
  const std::string path = (dir_ / "pipe.ini").string();
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  ExpectCouldNotOpen(path);
}

TEST_F(FileDigestTest, FileWithoutReadPermission) {
  const std::string path = dir_.Write("locked", "secret");
  fs::permissions(path, fs::perms::none);
  // Root reads any file, so the digest is taken as an ordinary user ("nobody").
  const bool root = geteuid() == 0;
  if (root) {
    fs::permissions(dir_.path(), fs::perms::all);
    ASSERT_EQ(seteuid(65534), 0);
  }
  ExpectCouldNotOpen(path);
  if (root) {
    ASSERT_EQ(seteuid(0), 0);
  }
}

TEST_F(FileDigestTest, RemovedFileIsCaughtOnTheNextDigest) {
  const std::string path = dir_.Write("OlvexPerformance.ini", "abc");
  EXPECT_FALSE(FileDigest(path, host_).isError());
  fs::remove(path);
  ExpectCouldNotOpen(path);
}

}  // namespace
}  // namespace run
