// The batch list file's lines, byte for byte: what reading gives, however the bytes arrive,
// and what saving the lines and reading them again gives.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/batch_list.h"
#include "support/temp_dir.h"

namespace olvex::testing {
namespace {

using Lines = std::vector<std::string>;
using namespace std::string_literals;

struct LinesCase {
  std::string bytes;
  Lines lines;
};

const std::string kLongest(app::kMaxBatchLineLength, 'x');

const LinesCase kCases[] = {
    {"", {}},
    {"\n", {""}},
    {"a\r\nb", {"a", "b"}},
    {"a\rb\n", {"a\rb"}},
    // Only the CR right before the line feed is the line end's.
    {"a\r\r\n", {"a\r"}},
    {"\r\r\n", {"\r"}},
    // A CR before a NUL is the line's own; the CR after the NUL goes with the rest.
    {"a\r\0b\r\n"s, {"a\r"}},
    {"a\0\r\n"s, {"a"}},
    {"a\r\0"s, {"a\r"}},
    // A CR ending the file ends its line too.
    {"a\r", {"a"}},
    // At the length limit: a CR LF after the kept bytes is still the line end, a CR kept as
    // the last byte of a longer line is the line's.
    {kLongest + "\r\n", {kLongest}},
    {kLongest.substr(1) + "\r\n", {kLongest.substr(1)}},
    {kLongest.substr(1) + "\ry\n", {kLongest.substr(1) + "\r"}},
    {kLongest + "yz\n", {kLongest}},
};

TEST(BatchListLinesTest, ReadTheSameWholeInPiecesAndFromAFile) {
  TempDir folder("olvex-batch-lines");
  for (const LinesCase& test : kCases) {
    SCOPED_TRACE(::testing::PrintToString(test.bytes.substr(0, 40)));
    app::BatchListLines whole;
    whole.Add(test.bytes);
    EXPECT_EQ(whole.Finish(), test.lines);

    app::BatchListLines bytewise;
    for (char c : test.bytes) bytewise.Add(std::string_view(&c, 1));
    EXPECT_EQ(bytewise.Finish(), test.lines);

    EXPECT_EQ(app::ReadBatchListFile(folder.Write("list.txt", test.bytes)), test.lines);
  }
}

TEST(BatchListLinesTest, ReadingStopsAfterARefusedLineOrAtTheLimit) {
  TempDir folder("olvex-batch-lines");
  const std::string path = folder.Write("list.txt", "DM-A\nNope\nDM-B\r\nDM-C");
  auto maps = [](const std::string& line) { return line.rfind("DM-", 0) == 0; };
  struct Case {
    const char* name;
    std::function<bool(const std::string&)> listed;
    std::size_t maxBytes;
    Lines lines;
  };
  const Case cases[] = {
      {"every line", {}, app::kMaxBatchListFileBytes, {"DM-A", "Nope", "DM-B", "DM-C"}},
      {"up to the refused line", maps, app::kMaxBatchListFileBytes, {"DM-A", "Nope"}},
      {"none refused",
       [](const std::string&) { return true; },
       app::kMaxBatchListFileBytes,
       {"DM-A", "Nope", "DM-B", "DM-C"}},
      {"the first refused",
       [](const std::string&) { return false; },
       app::kMaxBatchListFileBytes,
       {"DM-A"}},
      {"cut inside a line", {}, 7, {"DM-A", "No"}},
      {"cut at a line end", {}, 5, {"DM-A"}},
      {"nothing read", {}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(app::ReadBatchListFile(path, c.listed, c.maxBytes), c.lines);
  }
  // A line refused in a later piece of a long file: the lines after it are not kept.
  std::string longList;
  for (int i = 0; i < 5000; ++i) longList += "DM-" + std::to_string(i) + "\n";
  longList += "Nope\n";
  for (int i = 0; i < 5000; ++i) longList += "DM-x\n";
  std::optional<Lines> read = app::ReadBatchListFile(folder.Write("long.txt", longList), maps);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 5001u);
  EXPECT_EQ(read->back(), "Nope");
}

TEST(BatchListLinesTest, SavedListsReadBackAsTheyWere) {
  TempDir folder("olvex-batch-lines");
  const std::string path = (folder / "saved.txt").string();
  for (const LinesCase& test : kCases) {
    SCOPED_TRACE(::testing::PrintToString(test.bytes.substr(0, 40)));
    ASSERT_TRUE(app::WriteBatchListFile(path, test.lines));
    EXPECT_EQ(app::ReadBatchListFile(path), test.lines);
  }
  // A line holding a NUL is saved up to it; its CR before the NUL survives.
  ASSERT_TRUE(app::WriteBatchListFile(path, {"a\r\0b"s, "c"}));
  EXPECT_EQ(app::ReadBatchListFile(path), (Lines{"a\r", "c"}));
}

}  // namespace
}  // namespace olvex::testing
