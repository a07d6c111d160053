// The registry file's location on POSIX systems.
#ifndef _WIN32
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/registry.h"
#include "platform/registry_file.h"
#include "support/temp_dir.h"

namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

// A 5.00-format file with LF line ends holding a Folder string and a Count dword of 0x10; tests
// tell files apart by the folder text.
std::string RegistryText(const std::string& folder) {
  return "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorlan\\Olvex]\n"
         "\"Folder\"=\"" +
         folder + "\"\n\"Count\"=dword:00000010\n";
}

// Each test gets its own folder and puts the three variables back as they were.
class RegistryPosixTest : public ::testing::Test {
 protected:
  // The raw data comes back, so a string result keeps its terminating NUL and is compared with
  // literals ending in \0.
  static std::optional<std::string> Folder() {
    return platform::QueryMachineValue("SOFTWARE\\Quorlan\\Olvex", "Folder");
  }

  // Each variable starts unset, so where the lookup goes depends only on what each test sets, not
  // on the machine running the tests.
  olvex::testing::ScopedEnv registry_{"OLVEX_REGISTRY", std::nullopt};
  olvex::testing::ScopedEnv xdgConfigHome_{"XDG_CONFIG_HOME", std::nullopt};
  olvex::testing::ScopedEnv home_{"HOME", std::nullopt};
  // A fresh temporary folder per test holds the registry files; paths inside it are formed with
  // operator/.
  olvex::testing::TempDir root_{"olvex-registry-"};
};

// The named file wins over the configuration folder and is not cached: rewriting it changes the
// next result, and removing it gives nothing instead of falling back.
TEST_F(RegistryPosixTest, ExplicitFileComesFirstAndIsReadAgainEachTime) {
  root_.Write("mine.reg", RegistryText("/explicit"));
  root_.Write("xdg/olvex/registry.reg", RegistryText("/xdg"));
  setenv("OLVEX_REGISTRY", (root_ / "mine.reg").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root_ / "xdg").c_str(), 1);
  EXPECT_EQ(Folder(), "/explicit\0"s);

  root_.Write("mine.reg", RegistryText("/edited"));
  EXPECT_EQ(Folder(), "/edited\0"s);

  // A named file that is missing is not replaced by the one in the configuration folder.
  fs::remove(root_ / "mine.reg");
  EXPECT_EQ(Folder(), std::nullopt);
}

TEST_F(RegistryPosixTest, AFileChangedBetweenReadsIsReadAsItIsAtEachRead) {
  setenv("OLVEX_REGISTRY", (root_ / "mine.reg").c_str(), 1);
  const std::string whole = RegistryText("/aaaa");
  struct Step {
    const char* name;
    std::string bytes;
    std::optional<std::string> folder;
  };
  // Rewrites one path with each step's bytes; the lookup must reflect that content alone, the cut
  // steps end inside or before the Folder line and so give nothing, and the last step shows a good
  // file is read again after garbage.
  const Step steps[] = {
      {"whole", whole, "/aaaa\0"s},
      {"same size, other value", RegistryText("/bbbb"), "/bbbb\0"s},
      {"cut inside the value", whole.substr(0, whole.find("/aaaa") + 3), std::nullopt},
      {"cut before the value", whole.substr(0, whole.find("\"Folder\"")), std::nullopt},
      {"emptied", "", std::nullopt},
      {"garbage", "\xff\xfe[HKEY\0\x01", std::nullopt},
      {"whole again", whole, "/aaaa\0"s},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    root_.Write("mine.reg", step.bytes);
    EXPECT_EQ(Folder(), step.folder);
    // Confirms the write landed as given, so a mismatch above points at the lookup rather than the
    // setup.
    EXPECT_EQ(*olvex::testing::ReadFile((root_ / "mine.reg").string()), step.bytes);
  }
}

// An empty OLVEX_REGISTRY counts as unset; with XDG_CONFIG_HOME unset or empty the file comes from
// HOME/.config, and once it is set its folder is used instead.
TEST_F(RegistryPosixTest, ConfigurationFolderWhenTheVariableIsEmpty) {
  root_.Write("xdg/olvex/registry.reg", RegistryText("/xdg"));
  root_.Write("home/.config/olvex/registry.reg", RegistryText("/home"));
  setenv("OLVEX_REGISTRY", "", 1);
  setenv("HOME", (root_ / "home").c_str(), 1);
  EXPECT_EQ(Folder(), "/home\0"s);  // no XDG_CONFIG_HOME
  setenv("XDG_CONFIG_HOME", "", 1);
  EXPECT_EQ(Folder(), "/home\0"s);
  setenv("XDG_CONFIG_HOME", (root_ / "xdg").c_str(), 1);
  EXPECT_EQ(Folder(), "/xdg\0"s);
}

TEST_F(RegistryPosixTest, NothingToReadGivesNoValue) {
  EXPECT_EQ(Folder(), std::nullopt);  // no variable at all, not even HOME

  setenv("OLVEX_REGISTRY", root_.path().c_str(), 1);  // a folder
  EXPECT_EQ(Folder(), std::nullopt);

  // The lookup must give no value rather than wait on a FIFO that has no writer.
  ASSERT_EQ(mkfifo((root_ / "fifo").c_str(), 0600), 0);  // would block a plain open
  setenv("OLVEX_REGISTRY", (root_ / "fifo").c_str(), 1);
  EXPECT_EQ(Folder(), std::nullopt);

  // The ';' comment padding makes the file one byte over kMaxRegistryFileBytes; dropping that byte
  // brings it to the cap, where it is read.
  std::string big = RegistryText("/big") + ";";
  big += std::string(platform::kMaxRegistryFileBytes + 1 - big.size(), 'x');
  root_.Write("big.reg", big);
  setenv("OLVEX_REGISTRY", (root_ / "big.reg").c_str(), 1);
  EXPECT_EQ(Folder(), std::nullopt);
  big.pop_back();  // exactly at the cap
  root_.Write("big.reg", big);
  EXPECT_EQ(Folder(), "/big\0"s);
}

TEST_F(RegistryPosixTest, TypedReadOfADword) {
  root_.Write("mine.reg", RegistryText("/f"));
  setenv("OLVEX_REGISTRY", (root_ / "mine.reg").c_str(), 1);
  // Key and value names match without regard to case; the typed read gives kRegDword and 0x10 as
  // four little-endian bytes, the same bytes QueryMachineValue returns.
  std::optional<platform::RegistryValue> count =
      platform::ReadMachineValue("software\\quorlan\\olvex", "count");
  ASSERT_TRUE(count);
  EXPECT_EQ(count->type, platform::kRegDword);
  EXPECT_EQ(count->data, "\x10\0\0\0"s);
  EXPECT_EQ(platform::QueryMachineValue("SOFTWARE\\Quorlan\\Olvex", "Count"), "\x10\0\0\0"s);
}

}  // namespace
#endif  // _WIN32
