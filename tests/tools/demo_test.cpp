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
#include "tools/run_program.h"

namespace {

namespace fs = std::filesystem;
using olvex::testing::ReadAll;
using olvex::testing::RunResult;

// Both paths are fixed at build time by the build's definitions.
const fs::path kDemoProgram = fs::path(OLVEX_BINARY_DIR) / "olvex-demo";
const fs::path kStandInGame = OLVEX_STANDIN_GAME;

// Parent folders are created first. Binary mode writes the text byte for byte, with no newline
// translation on Windows.
void WriteAll(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

RunResult RunDemo(const std::vector<std::string>& args, const fs::path& scratch) {
  return olvex::testing::RunProgram(kDemoProgram, args, scratch);
}

// key -> value name -> value, from a .reg file; string values unescaped.
using Registry = std::map<std::string, std::map<std::string, std::string>>;

// The first line goes to *header. A "[...]" line longer than two characters becomes the current
// key, and it is created even when empty, so keys without values still compare. Only lines of the
// form "name"="value" are read; others, such as blank lines, are skipped. The value runs from
// after the "=" separator up to the closing quote, and a backslash keeps the character after it.
// Example: "Folder"="C:\\a" gives eq 7, name Folder and value C:\a.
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
      // The i + 2 bound stops a backslash from consuming the closing quote.
      if (line[i] == '\\' && i + 2 < line.size()) ++i;
      value += line[i];
    }
    reg[key][line.substr(1, eq - 1)] = value;
  }
  return reg;
}

// Normalised lexically without touching the file system, so it matches the absolute paths the
// maker prints even for folders that do not exist yet.
std::string Absolute(const fs::path& path) {
  return fs::absolute(path).lexically_normal().string();
}

class DemoTest : public ::testing::Test {
 protected:
  // Four files with known contents, two of them in subfolders, so the copy can be checked for
  // nesting as well as content.
  void SetUp() override {
    // Our own small data folder, so the copy is checked against known contents.
    WriteAll(temp_ / "data" / "Data" / "OlvexBot.txt", "bot script\n");
    WriteAll(temp_ / "data" / "Data" / "nested" / "Deep.ini", "[Deep]\n");
    WriteAll(temp_ / "data" / "pages" / "olvexs.css", "body {}\n");
    WriteAll(temp_ / "data" / "pages" / "images" / "bar.gif", "GIF89a");
  }
  olvex::testing::TempDir temp_{"olvex-demo-test-"};
};

// Every one of these must exist in the UT2004 installation's Maps folder.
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

// An installed stand-in: the given program byte for byte, executable by its owner.
void ExpectInstalled(const fs::path& exe, const std::string& program_bytes) {
  // The ASSERT returns only from this helper, so the caller still goes on to check the other game.
  ASSERT_TRUE(fs::is_regular_file(exe)) << exe;
  EXPECT_TRUE(ReadAll(exe) == program_bytes) << exe << " differs from the stand-in";
#ifndef _WIN32
  EXPECT_NE(fs::status(exe).permissions() & fs::perms::owner_exec, fs::perms::none) << exe;
#endif
  // A leftover file with this suffix beside the program fails the check.
  EXPECT_FALSE(fs::exists(exe.string() + ".partial")) << exe;
}

// Runs an installed game as Olvex would for a flyby and returns its lowframerate.log.
std::string RunFlyby(const fs::path& exe, const fs::path& scratch) {
  // Both variables are set only for this run; the ScopedEnv objects restore them when the helper
  // returns.
  olvex::testing::ScopedEnv seconds("OLVEX_STANDIN_SECONDS", "0");
  olvex::testing::ScopedEnv fault("OLVEX_STANDIN_FAULT", std::nullopt);
  const RunResult run = olvex::testing::RunProgram(
      exe, {"DM-Antalus.ut2?game=engine.gameinfo", "-benchmark", "-seconds=77", "-640x480"},
      scratch);
  EXPECT_EQ(run.status, 0) << exe;
  // The log lies two levels above the program; for example, dir/UT2004/System/UT2004.exe gives
  // dir/UT2004/Benchmark/lowframerate.log.
  return ReadAll(exe.parent_path().parent_path() / "Benchmark" / "lowframerate.log");
}

// Not recursive. The extension is compared with its dot, and a missing folder makes
// directory_iterator throw.
size_t CountFiles(const fs::path& folder, const std::string& extension) {
  size_t count = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == extension) ++count;
  }
  return count;
}

// One run builds both games, the Olvex folder and the registry file. A second run over the same
// folder must restore whatever was changed or removed in between, and must print the same line.
TEST_F(DemoTest, BuildsInstallationsAndRegistryAndRefreshesOnRerun) {
#ifdef _WIN32
  // Windows file names cannot hold a quote, and a backslash there separates folders, so only a
  // blank is used.
  const fs::path dir = temp_ / "demo dir";
#else
  // Blank, quote and backslash: the registry file must escape the last two.
  const fs::path dir = temp_ / "demo \"dir\" a\\b";
#endif
  const RunResult first =
      RunDemo({dir.string(), "--data", (temp_ / "data").string()}, temp_.path());
  ASSERT_EQ(first.status, 0) << first.err;
  const fs::path reg_path = dir / "registry.reg";
  // Standard output is exactly one line naming the registry file by its absolute path.
  EXPECT_EQ(first.out, "OLVEX_REGISTRY=" + Absolute(reg_path) + "\n");

  std::string header;
  const Registry reg = ParseReg(ReadAll(reg_path), &header);
  EXPECT_EQ(header, "Windows Registry Editor Version 5.00");
  const std::string apps = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Unreal Technology\\Installed Apps\\";
  const Registry expected = {
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorlan\\Olvex", {{"Folder", Absolute(dir / "Olvex")}}},
      {apps + "UT2004", {{"Version", "3369"}, {"Folder", Absolute(dir / "UT2004")}}},
      {apps + "UT2003", {{"Version", "2225"}, {"Folder", Absolute(dir / "UT2003")}}}};
  // Whole-map equality, so any extra key or value name also fails.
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
  // The stand-in is each installation's game, and runs there (a folder with quotes and a
  // backslash in its name included).
  const std::string standin_bytes = ReadAll(kStandInGame);
  ExpectInstalled(ut2004 / "System" / "UT2004.exe", standin_bytes);
  ExpectInstalled(ut2003 / "System" / "UT2003.exe", standin_bytes);
  for (const fs::path& exe : {ut2004 / "System" / "UT2004.exe", ut2003 / "System" / "UT2003.exe"}) {
    // The log must start with the map it was given, followed by CRLF.
    EXPECT_TRUE(RunFlyby(exe, temp_.path()).starts_with("DM-Antalus.ut2\r\n")) << exe;
  }
  EXPECT_TRUE(fs::is_regular_file(ut2004 / "Maps" / "DM-Readme.txt"));
  EXPECT_FALSE(fs::exists(ut2003 / "Maps" / "ONS-Torlan.ut2"));  // no UT2004 maps in UT2003
  // These counts match the demos the version selector lists in the session test: three for UT2004
  // and two for UT2003.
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
  EXPECT_EQ(ReadAll(olvex / "olvex" / "olvexs.css"), "body {}\n");
  EXPECT_EQ(ReadAll(olvex / "olvex" / "images" / "bar.gif"), "GIF89a");
  // The pages' two spellings of the assets folder lead to the same folder.
  EXPECT_TRUE(fs::equivalent(olvex / "Olvex", olvex / "olvex"));
  EXPECT_EQ(ReadAll(olvex / "Olvex" / "olvexs.css"), "body {}\n");

  // A second run over the same folder restores what was changed since.
  WriteAll(ut2004 / "Maps" / "DM-Antalus.ut2", "changed");
  WriteAll(olvex / "Data" / "OlvexBot.txt", "changed");
  WriteAll(ut2003 / "System" / "UT2003.exe", "changed");
  fs::remove(ut2003 / "Benchmark" / "Stuff" / "MinDetail.ini");
  fs::remove(olvex / "Olvex");
  const RunResult second =
      RunDemo({dir.string(), "--data", (temp_ / "data").string()}, temp_.path());
  ASSERT_EQ(second.status, 0) << second.err;
  // Rerunning over an existing folder must not fail or change what it reports.
  EXPECT_EQ(second.out, first.out);
  EXPECT_EQ(ReadAll(ut2004 / "Maps" / "DM-Antalus.ut2"), "Olvex demo map DM-Antalus\n");
  EXPECT_EQ(ReadAll(olvex / "Data" / "OlvexBot.txt"), "bot script\n");
  EXPECT_TRUE(fs::equivalent(olvex / "Olvex", olvex / "olvex"));
  EXPECT_TRUE(fs::is_regular_file(ut2003 / "Benchmark" / "Stuff" / "MinDetail.ini"));
  ExpectInstalled(ut2003 / "System" / "UT2003.exe", standin_bytes);
}

TEST_F(DemoTest, InstallsTheStandInNamedOnTheCommandLine) {
  // Not executable where it lies: the installed copies must be.
  WriteAll(temp_ / "my game", "#!/bin/sh\nexit 0\n");
  // Only the owner's read and write bits remain, so the owner_exec bit on the installed copies
  // must have been set by the maker.
  fs::permissions(temp_ / "my game", fs::perms::owner_read | fs::perms::owner_write);
  const RunResult run = RunDemo({(temp_ / "demo").string(), "--data", (temp_ / "data").string(),
                                 "--standin", (temp_ / "my game").string()},
                                temp_.path());
  ASSERT_EQ(run.status, 0) << run.err;
  ExpectInstalled(temp_ / "demo" / "UT2004" / "System" / "UT2004.exe", "#!/bin/sh\nexit 0\n");
  ExpectInstalled(temp_ / "demo" / "UT2003" / "System" / "UT2003.exe", "#!/bin/sh\nexit 0\n");
}

// With no --data, the repository's data/Data is copied. Every entry, nested ones included, must
// exist in the copy; only existence is checked, not content.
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
  // The botmatch and flyby exec scripts Olvex names but never writes.
  for (const char* script : {"OlvexBot.txt", "OlvexFly.txt"}) {
    const fs::path path = temp_ / "demo" / "Olvex" / "Data" / script;
    EXPECT_TRUE(fs::is_regular_file(path)) << path;
    // Both scripts must contain "stat fps" as well as exist.
    EXPECT_NE(ReadAll(path).find("stat fps"), std::string::npos) << path;
  }
}

// Each case must fail with a message on stderr. Standard output stays empty, so no OLVEX_REGISTRY
// line is printed.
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
      {"stand-in missing",
       {(temp_ / "demo").string(), "--data", data, "--standin", (temp_ / "none").string()}},
      {"stand-in is a folder",
       {(temp_ / "demo").string(), "--data", data, "--standin", (temp_ / "empty").string()}},
      {"--standin without a path", {(temp_ / "demo").string(), "--data", data, "--standin"}},
  };
  for (const auto& c : cases) {
    const RunResult run = RunDemo(c.args, temp_.path());
    EXPECT_NE(run.status, 0) << c.name;
    // A status of -1 is reported as the program not running at all, which would make the non-zero
    // check above meaningless.
    EXPECT_NE(run.status, -1) << c.name << ": did not run";
    EXPECT_FALSE(run.err.empty()) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
  }
  // Afterwards the inputs are untouched, and no demo folder was made either inside the data folder
  // or at the default target.
  EXPECT_EQ(ReadAll(temp_ / "plain-file"), "not a folder");
  EXPECT_FALSE(fs::exists(temp_ / "data" / "Data" / "demo"));
  EXPECT_FALSE(fs::exists(temp_ / "demo"));  // every check comes before the first folder
}

}  // namespace
