// The registry file's location on POSIX systems.
#ifndef _WIN32
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "platform/registry.h"
#include "platform/registry_file.h"

namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

const char* const kVariables[] = {"OLVEX_REGISTRY", "XDG_CONFIG_HOME", "HOME"};

std::string RegistryText(const std::string& folder) {
  return "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorlan\\Olvex]\n"
         "\"Folder\"=\"" +
         folder + "\"\n\"Count\"=dword:00000010\n";
}

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Each test gets its own folder and puts the three variables back as they were.
class RegistryPosixTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kVariables) {
      const char* value = getenv(name);
      saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
      unsetenv(name);
    }
    std::string pattern = (fs::temp_directory_path() / "olvex-registry-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }

  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  static std::optional<std::string> Folder() {
    return platform::QueryMachineValue("SOFTWARE\\Quorlan\\Olvex", "Folder");
  }

  fs::path root_;
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(RegistryPosixTest, ExplicitFileComesFirstAndIsReadAgainEachTime) {
  WriteFile(root_ / "mine.reg", RegistryText("/explicit"));
  WriteFile(root_ / "xdg/olvex/registry.reg", RegistryText("/xdg"));
  setenv("OLVEX_REGISTRY", (root_ / "mine.reg").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root_ / "xdg").c_str(), 1);
  EXPECT_EQ(Folder(), "/explicit\0"s);

  WriteFile(root_ / "mine.reg", RegistryText("/edited"));
  EXPECT_EQ(Folder(), "/edited\0"s);

  // A named file that is missing is not replaced by the one in the configuration folder.
  fs::remove(root_ / "mine.reg");
  EXPECT_EQ(Folder(), std::nullopt);
}

TEST_F(RegistryPosixTest, ConfigurationFolderWhenTheVariableIsEmpty) {
  WriteFile(root_ / "xdg/olvex/registry.reg", RegistryText("/xdg"));
  WriteFile(root_ / "home/.config/olvex/registry.reg", RegistryText("/home"));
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

  setenv("OLVEX_REGISTRY", root_.c_str(), 1);  // a folder
  EXPECT_EQ(Folder(), std::nullopt);

  ASSERT_EQ(mkfifo((root_ / "fifo").c_str(), 0600), 0);  // would block a plain open
  setenv("OLVEX_REGISTRY", (root_ / "fifo").c_str(), 1);
  EXPECT_EQ(Folder(), std::nullopt);

  std::string big = RegistryText("/big") + ";";
  big += std::string(platform::kMaxRegistryFileBytes + 1 - big.size(), 'x');
  WriteFile(root_ / "big.reg", big);
  setenv("OLVEX_REGISTRY", (root_ / "big.reg").c_str(), 1);
  EXPECT_EQ(Folder(), std::nullopt);
  big.pop_back();  // exactly at the cap
  WriteFile(root_ / "big.reg", big);
  EXPECT_EQ(Folder(), "/big\0"s);
}

TEST_F(RegistryPosixTest, TypedReadOfADword) {
  WriteFile(root_ / "mine.reg", RegistryText("/f"));
  setenv("OLVEX_REGISTRY", (root_ / "mine.reg").c_str(), 1);
  std::optional<platform::RegistryValue> count =
      platform::ReadMachineValue("software\\quorlan\\olvex", "count");
  ASSERT_TRUE(count);
  EXPECT_EQ(count->type, platform::kRegDword);
  EXPECT_EQ(count->data, "\x10\0\0\0"s);
  EXPECT_EQ(platform::QueryMachineValue("SOFTWARE\\Quorlan\\Olvex", "Count"), "\x10\0\0\0"s);
}

}  // namespace
#endif  // _WIN32
