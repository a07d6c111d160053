// The game's command line for one map, and the timedemo exec script, as pure functions of
// the benchmark settings. RunMap performs the side effects in their order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/paths.h"

namespace run {

// What the command line is built from (members of the main window).
struct GameSettings {
  std::string gameFolder;     // G, no trailing separator
  std::string installFolder;  // P, no trailing separator
  std::string build;          // B, compared byte by byte
  std::string map;            // M as listed (a demo keeps its extension here)
  std::string bots;           // N
  bool timedemo = false;      // T
  int detailLevel = 2;        // D: 0..3, -1 none
  std::string customIni;      // CI
  std::string userIni;        // CU
  bool fullscreen = true;     // F
  std::string resolution;     // R, e.g. "1024x768"
};

struct DetailIniPaths {
  std::string performanceIni;
  std::string qualityIni;
  std::string performanceUserIni;
  std::string qualityUserIni;
};

enum class RunMode { kBotmatch, kFlyby, kTimedemo };

struct GameCommand {
  RunMode mode = RunMode::kBotmatch;
  std::string map;  // M after the timedemo strip (unchanged otherwise)
  // The exact command line, and the same split for the launch: `program` is the first
  // piece, `arguments` the rest, so that program + " " + join(arguments, " ") == text.
  // Splits fall only at the blanks that separate the pieces; a folder or map name with
  // blanks stays inside its piece, and quotes stay as they stand.
  std::string text;
  std::string program;
  std::vector<std::string> arguments;
  DetailIniPaths detailPaths;
  // The fixed level to verify before the launch (0 or 1) with its two files; -1: none.
  int checkedLevel = -1;
  std::string checkedIni, checkedUserIni;
  // Timedemo only (empty otherwise): the log emptied and the exec script written, with
  // the script's text ("\n" line ends, written in text mode).
  std::string benchmarkLogPath;
  std::string execScriptPath;
  std::string execScript;
};

// "DM-Antalus.ut2" below build "3000", else "DM-Rankin.ut2".
std::string DefaultMap(std::string_view build);
// ".demo4", then ".dem", removed from the end (case-sensitive).
std::string StripDemoExtension(std::string map);
// Builds everything for one run. An empty map is not replaced here (RunMap does that
// before the countdown).
GameCommand BuildGameCommand(const GameSettings& settings,
                             char separator = platform::kPathSeparator);

}  // namespace run
