// The demo installation maker, run as the program the README runs: what it builds, the
// registry file it writes, and how it fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace {

namespace fs = std::filesystem;

const fs::path kDemoProgram = fs::path(OLVEX_BINARY_DIR) / "olvex-demo";

struct RunResult {
  int status = -1;  // exit status; -1 when the program could not be started
  std::string out;
  std::string err;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteAll(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Runs olvex-demo with `args`, stdout and stderr caught in files under `scratch`.
RunResult RunDemo(const std::vector<std::string>& args, const fs::path& scratch) {
  const fs::path out = scratch / "stdout.txt";
  const fs::path err = scratch / "stderr.txt";
  RunResult result;
#ifdef _WIN32
  std::string command = "\"\"" + kDemoProgram.string() + "\"";
  for (const std::string& arg : args) command += " \"" + arg + "\"";
  command += " >\"" + out.string() + "\" 2>\"" + err.string() + "\"\"";
  result.status = std::system(command.c_str());
#else
  // Spawned without a shell so that folder names with quotes and backslashes arrive as they are.
  std::vector<std::string> argv_text = {kDemoProgram.string()};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : argv_text) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int wait_status = 0;
    if (waitpid(pid, &wait_status, 0) == pid) {
      result.status =
          WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
    }
  }
  posix_spawn_file_actions_destroy(&actions);
#endif
  result.out = ReadAll(out);
  result.err = ReadAll(err);
  return result;
}

// key -> value name -> value, from a .reg file; string values unescaped.
using Registry = std::map<std::string, std::map<std::string, std::string>>;

Registry ParseReg(const std::string& text, std::string* header) {
  Registry reg;
  std::istringstream lines(text);
  std::string line;
  std::string key;
  std::getline(lines, *header);
  while (std::getline(lines, line)) {
    if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
      key = line.substr(1, line.size() - 2);
      reg[key];
      continue;
    }
    const size_t eq = line.find("\"=\"");
    if (line.empty() || line.front() != '"' || eq == std::string::npos || line.back() != '"') {
      continue;
    }
    std::string value;
    for (size_t i = eq + 3; i + 1 < line.size(); ++i) {
      if (line[i] == '\\' && i + 2 < line.size()) ++i;
      value += line[i];
    }
    reg[key][line.substr(1, eq - 1)] = value;
  }
  return reg;
}

std::string Absolute(const fs::path& path) {
  return fs::absolute(path).lexically_normal().string();
}

class DemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Our own small data folder, so the copy is checked against known contents.
    WriteAll(temp_ / "data" / "Data" / "OlvexBot.txt", "bot script\n");
    WriteAll(temp_ / "data" / "Data" / "nested" / "Deep.ini", "[Deep]\n");
    WriteAll(temp_ / "data" / "pages" / "olvexs.css", "body {}\n");
    WriteAll(temp_ / "data" / "pages" / "images" / "bar.gif", "GIF89a");
  }
  olvex::testing::TempDir temp_{"olvex-demo-test-"};
};

const char* const kPresetAndFlybyMaps[] = {
    // UT2003 botmatch, flyby (the zero-bots list) and demo maps
    "DM-Antalus.ut2", "BR-Anubis.ut2", "DM-Asbestos.ut2", "CTF-Citadel.ut2", "DM-Inferno.ut2",
    "DOM-Suntemple.ut2", "CTF-Face3.ut2", "DM-Phobos2.ut2",
    // UT2004 demo maps, with the two that the preset names without extension
    "AS-Convoy.ut2", "BR-Colossus.ut2", "CTF-BridgeOfFate.ut2", "DM-Rankin.ut2", "ONS-Torlan.ut2",
    "CTF-FaceClassic.ut2", "ONS-Primeval.ut2",
    // bonus packs
    "CTF-DE-ElecFields.ut2", "DM-DE-Grendelkeep.ut2", "CTF-DE-LavaGiant2.ut2", "DM-DE-Ironic.ut2",
    "DM-DE-Osiris2.ut2", "BR-DE-ElecFields.ut2", "DM-IronDeity.ut2", "DM-IceTomb.ut2",
    "BR-Canyon.ut2", "DOM-Junkyard.ut2", "DM-Rustatorium.ut2", "DM-1on1-Crash.ut2",
    "DM-1on1-Mixer.ut2", "DM-Injector.ut2", "CTF-Avaris.ut2", "CTF-DoubleDammage.ut2",
    // the Olvex tests
    "BR-Icefields.ut2", "CTF-Maul.ut2", "CTF-Magma.ut2", "DOM-Ruination.ut2",
    "BR-Slaughterhouse.ut2", "AS-FallenCity.ut2", "CTF-MoonDragon.ut2", "ONS-Dawn.ut2"};

size_t CountFiles(const fs::path& folder, const std::string& extension) {
  size_t count = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == extension) ++count;
  }
  return count;
}

TEST_F(DemoTest, BuildsInstallationsAndRegistryAndRefreshesOnRerun) {
#ifdef _WIN32
  const fs::path dir = temp_ / "demo dir";
#else
  // Blank, quote and backslash: the registry file must escape the last two.
  const fs::path dir = temp_ / "demo \"dir\" a\\b";
#endif
  const RunResult first =
      RunDemo({dir.string(), "--data", (temp_ / "data").string()}, temp_.path());
  ASSERT_EQ(first.status, 0) << first.err;
  const fs::path reg_path = dir / "registry.reg";
  EXPECT_EQ(first.out, "OLVEX_REGISTRY=" + Absolute(reg_path) + "\n");

  std::string header;
  const Registry reg = ParseReg(ReadAll(reg_path), &header);
  EXPECT_EQ(header, "Windows Registry Editor Version 5.00");
  const std::string apps = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Unreal Technology\\Installed Apps\\";
  const Registry expected = {
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorlan\\Olvex", {{"Folder", Absolute(dir / "Olvex")}}},
      {apps + "UT2004", {{"Version", "3369"}, {"Folder", Absolute(dir / "UT2004")}}},
      {apps + "UT2003", {{"Version", "2225"}, {"Folder", Absolute(dir / "UT2003")}}}};
  EXPECT_EQ(reg, expected);

  const fs::path ut2004 = dir / "UT2004";
  const fs::path ut2003 = dir / "UT2003";
  for (const char* map : kPresetAndFlybyMaps) {
    EXPECT_TRUE(fs::is_regular_file(ut2004 / "Maps" / map)) << map;
  }
  EXPECT_EQ(ReadAll(ut2004 / "Maps" / "DM-Antalus.ut2"), "Olvex demo map DM-Antalus\n");
  for (const fs::path& game : {ut2004, ut2003}) {
    EXPECT_TRUE(fs::is_regular_file(game / "Maps" / "dm-lowercase.ut2")) << game;
    EXPECT_TRUE(fs::is_regular_file(game / "Maps" / "Entry.ut2")) << game;
    EXPECT_TRUE(fs::is_directory(game / "System")) << game;
    EXPECT_TRUE(fs::is_directory(game / "Benchmark")) << game;
  }
  EXPECT_TRUE(fs::is_regular_file(ut2004 / "Maps" / "DM-Readme.txt"));
  EXPECT_FALSE(fs::exists(ut2003 / "Maps" / "ONS-Torlan.ut2"));  // no UT2004 maps in UT2003
  EXPECT_EQ(CountFiles(ut2004 / "Demos", ".demo4"), 3u);
  EXPECT_EQ(CountFiles(ut2003 / "System", ".dem"), 2u);
  for (const char* ini :
       {"MinDetail.ini", "MaxDetail.ini", "MinDetailUser.ini", "MaxDetailUser.ini"}) {
    EXPECT_GT(fs::file_size(ut2003 / "Benchmark" / "Stuff" / ini), 0u) << ini;
  }

  // Data/ lands in Olvex/Data with its subfolders; the page assets beside them.
  const fs::path olvex = dir / "Olvex";
  EXPECT_EQ(ReadAll(olvex / "Data" / "OlvexBot.txt"), "bot script\n");
  EXPECT_EQ(ReadAll(olvex / "Data" / "nested" / "Deep.ini"), "[Deep]\n");
  EXPECT_EQ(ReadAll(olvex / "olvexs.css"), "body {}\n");
  EXPECT_EQ(ReadAll(olvex / "images" / "bar.gif"), "GIF89a");

  // A second run over the same folder restores what was changed since.
  WriteAll(ut2004 / "Maps" / "DM-Antalus.ut2", "changed");
  WriteAll(olvex / "Data" / "OlvexBot.txt", "changed");
  fs::remove(ut2003 / "Benchmark" / "Stuff" / "MinDetail.ini");
  const RunResult second =
      RunDemo({dir.string(), "--data", (temp_ / "data").string()}, temp_.path());
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.out, first.out);
  EXPECT_EQ(ReadAll(ut2004 / "Maps" / "DM-Antalus.ut2"), "Olvex demo map DM-Antalus\n");
  EXPECT_EQ(ReadAll(olvex / "Data" / "OlvexBot.txt"), "bot script\n");
  EXPECT_TRUE(fs::is_regular_file(ut2003 / "Benchmark" / "Stuff" / "MinDetail.ini"));
}

TEST_F(DemoTest, DefaultDataFolderIsTheRepositorysOwn) {
  const RunResult run = RunDemo({(temp_ / "demo").string()}, temp_.path());
  ASSERT_EQ(run.status, 0) << run.err;
  for (const auto& entry :
       fs::recursive_directory_iterator(fs::path(OLVEX_SOURCE_DIR) / "data" / "Data")) {
    const fs::path copied =
        temp_ / "demo" / "Olvex" / "Data" /
        entry.path().lexically_relative(fs::path(OLVEX_SOURCE_DIR) / "data" / "Data");
    EXPECT_TRUE(fs::exists(copied)) << copied;
  }
}

TEST_F(DemoTest, FailsWithMessageAndNoRegistryLine) {
  WriteAll(temp_ / "plain-file", "not a folder");
  fs::create_directories(temp_ / "empty");
  const std::string data = (temp_ / "data").string();
  const struct {
    const char* name;
    std::vector<std::string> args;
  } cases[] = {
      {"folder under a regular file", {(temp_ / "plain-file" / "demo").string(), "--data", data}},
      {"folder is a regular file", {(temp_ / "plain-file").string(), "--data", data}},
      {"data folder missing", {(temp_ / "demo").string(), "--data", (temp_ / "none").string()}},
      {"data folder without Data",
       {(temp_ / "demo").string(), "--data", (temp_ / "empty").string()}},
      {"no folder given", {}},
      {"demo inside the data folder",
       {(temp_ / "data" / "Data" / "demo").string(), "--data", data}},
  };
  for (const auto& c : cases) {
    const RunResult run = RunDemo(c.args, temp_.path());
    EXPECT_NE(run.status, 0) << c.name;
    EXPECT_NE(run.status, -1) << c.name << ": did not run";
    EXPECT_FALSE(run.err.empty()) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
  }
  EXPECT_EQ(ReadAll(temp_ / "plain-file"), "not a folder");
  EXPECT_FALSE(fs::exists(temp_ / "data" / "Data" / "demo"));
}

}  // namespace
