/*
 * Checks the MD5 class against known digests, feeding each input three ways: in one update,
 * through the constructor that takes a `FILE*`, and in two updates split at every position. The
 * calls must come in the order update, finalize, then hex_digest. The `FILE*` constructor needs no
 * finalize: it reads from the stream's current position to its end, closes the stream and leaves
 * the digest ready. Misuse is checked as well: hex_digest before finalize, and update or finalize
 * after finalize. Each is reported on std::cerr and leaves the digest as it was.
 */
#include "run/md5.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

namespace run {
namespace {

// The reference digest for the other paths: the whole text in one update, then finalize.
std::string OneShot(const std::string& text) {
  MD5 md5;
  md5.update(reinterpret_cast<const unsigned char*>(text.data()),
             static_cast<unsigned>(text.size()));
  md5.finalize();
  return md5.hex_digest();
}

// An anonymous temporary file holding `text`, positioned at `offset`.
std::FILE* FileWith(const std::string& text, long offset = 0) {
  // Returns null when no temporary file can be made; callers assert on it before use.
  std::FILE* file = std::tmpfile();
  if (file == nullptr) return nullptr;
  std::fwrite(text.data(), 1, text.size(), file);
  // Moves the stream to `offset` after writing so that a test can show reading starts from there,
  // not from the start of the file.
  std::fseek(file, offset, SEEK_SET);
  return file;
}

// Redirects std::cerr into a string for the lifetime of the object.
class CerrCapture {
 public:
  // Relies on `captured_` being declared before `old_`: members are built in declaration order, so
  // the string stream exists when its buffer is swapped in.
  CerrCapture() : old_(std::cerr.rdbuf(captured_.rdbuf())) {}
  // Runs before the members are destroyed, so std::cerr never points at a buffer that has gone.
  ~CerrCapture() { std::cerr.rdbuf(old_); }
  std::string text() const { return captured_.str(); }

 private:
  std::ostringstream captured_;
  std::streambuf* old_;
};

struct Case {
  std::string input;
  const char* digest;
};

// The test suite of RFC 1321, then lengths around the padding boundaries (56 bytes leave no
// room for the length, 64 fill a block), checked against an independent implementation.
const Case kCases[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
    {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
    {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
    {std::string(57, 'a'), "652b906d60af96844ebd21b674f35e93"},
    {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
    {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
    {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
    {std::string(119, 'a'), "8a7bd0732ed6a28ce75f6dabc90e1613"},
    {std::string(120, 'a'), "5f61c0ccad4cac44c75ff505e1f1e537"},
    {std::string(128, 'a'), "e510683b3f5ffe4093d021808bc6ff70"},
};

TEST(MD5Test, KnownDigestsFromBytesFromAFileAndInPieces) {
  for (const Case& c : kCases) {
    // The input text goes into the trace, so a failure names the case that broke.
    SCOPED_TRACE("input of " + std::to_string(c.input.size()) + " bytes: " + c.input);
    EXPECT_EQ(OneShot(c.input), c.digest);

    std::FILE* file = FileWith(c.input);
    ASSERT_NE(file, nullptr);
    // Only the constructor runs here; no finalize is called before hex_digest.
    MD5 fromFile(file);
    EXPECT_EQ(fromFile.hex_digest(), c.digest);
    EXPECT_FALSE(fromFile.read_failed());

    // Every split point: the buffered part and the direct blocks must join seamlessly.
    for (std::size_t split = 1; split < c.input.size(); ++split) {
      MD5 md5;
      const auto* bytes = reinterpret_cast<const unsigned char*>(c.input.data());
      md5.update(bytes, static_cast<unsigned>(split));
      md5.update(bytes + split, static_cast<unsigned>(c.input.size() - split));
      md5.finalize();
      // ASSERT stops the case at the first bad split rather than printing one failure for every
      // split point.
      ASSERT_EQ(md5.hex_digest(), c.digest) << "split at " << split;
    }
  }
}

TEST(MD5Test, FileIsReadFromItsCurrentPositionAndClosed) {
  // Offset 10 skips the ten characters of "skip this:", so only "abc" is digested.
  std::FILE* file = FileWith("skip this:abc", 10);
  ASSERT_NE(file, nullptr);
  // The descriptor number is taken before the constructor runs, because the FILE cannot be asked
  // for it once it is closed; F_GETFD then returns -1 for a closed descriptor.
  const int fd = fileno(file);
  MD5 md5(file);
  EXPECT_EQ(md5.hex_digest(), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(fcntl(fd, F_GETFD), -1) << "the digest must close the file it was given";
}

TEST(MD5Test, FileLongerThanOneChunk) {
  // 2500 bytes: two full 1024-byte reads and a short one.
  std::string text;
  // Gives varied byte values rather than one repeated character; 2500 is 2 × 1024 + 452.
  for (int i = 0; i < 2500; ++i) text += static_cast<char>(i * 7 + 3);
  std::FILE* file = FileWith(text);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(MD5(file).hex_digest(), OneShot(text));
}

TEST(MD5Test, HexDigestIsStableAcrossCalls) {
  MD5 md5;
  md5.update(reinterpret_cast<const unsigned char*>("abc"), 3);
  md5.finalize();
  const std::string first = md5.hex_digest();
  EXPECT_EQ(first, "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(md5.hex_digest(), first);
}

TEST(MD5Test, MisuseIsReportedOnStderrAndChangesNothing) {
  {
    MD5 md5;
    // Created only after the digest exists, so only the misuse below is captured.
    CerrCapture cerr;
    EXPECT_EQ(md5.hex_digest(), "");
    EXPECT_EQ(cerr.text(),
              "MD5::hex_digest:  Can't get digest if you haven't finalized the digest!\n");
  }
  {
    MD5 md5;
    md5.update(reinterpret_cast<const unsigned char*>("abc"), 3);
    md5.finalize();
    CerrCapture cerr;
    md5.update(reinterpret_cast<const unsigned char*>("more"), 4);
    md5.finalize();
    EXPECT_EQ(cerr.text(),
              "MD5::update:  Can't update a finalized digest!\n"
              "MD5::finalize:  Already finalized this digest!\n");
    // Still the digest of "abc", which shows the late "more" was not fed in.
    EXPECT_EQ(md5.hex_digest(), "900150983cd24fb0d6963f7d28e17f72");
  }
}

TEST(MD5Test, UnreadableStreamIsFlaggedAndStillClosed) {
  // A stream opened for writing only: every read fails.
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  const int fd = fileno(file);
  // Through `dup`, the write-only stream owns its own descriptor, so closing `file` leaves it
  // open.
  std::FILE* writeOnly = fdopen(dup(fd), "w");
  std::fclose(file);
  ASSERT_NE(writeOnly, nullptr);
  MD5 md5(writeOnly);
  EXPECT_TRUE(md5.read_failed());
  // The same value as the empty input in kCases.
  EXPECT_EQ(md5.hex_digest(), "d41d8cd98f00b204e9800998ecf8427e");  // nothing was fed
}

}  // namespace
}  // namespace run
