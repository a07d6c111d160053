// The game's command line, piece by piece. Each piece is kept apart so that the
// launch gets the same text as an argument vector: the text is the pieces joined by one
// blank, and no piece is ever split, whatever blanks or quotes a folder or map holds.
#include "run/command_line.h"

#include <initializer_list>

namespace run {

namespace {

// Byte-wise, as the builds are compared everywhere: "999" is above "3000".
bool BuildBelow(std::string_view build, std::string_view than) { return build < than; }
// Any build text below "3000" byte by byte takes the older game's paths and executable, so a build
// such as "999" falls in the newer family.
bool IsUT2003(std::string_view build) { return BuildBelow(build, "3000"); }

constexpr std::string_view kDemo4 = ".demo4";
constexpr std::string_view kDem = ".dem";

bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// exec="...", ini="...", userini="...": the one place the line quotes, values as they stand.
std::string Quoted(std::string_view name, std::string_view value) {
  // Example: Quoted("ini", "C:\A B\x.ini") gives ini="C:\A B\x.ini", and a quote inside the value
  // stays as it stands.
  std::string piece(name);
  piece += "=\"";
  piece += value;
  piece += '"';
  return piece;
}

// The older family reads its fixed detail files from the game folder's Benchmark\Stuff, the newer
// from the install folder's Data; all four paths are filled whichever level is chosen.
DetailIniPaths DetailPaths(const GameSettings& s, char separator) {
  DetailIniPaths paths;
  if (IsUT2003(s.build)) {
    const std::string_view g = s.gameFolder;
    paths.performanceIni =
        platform::FormatPath("%s\\Benchmark\\Stuff\\MinDetail.ini", {g}, separator);
    paths.qualityIni = platform::FormatPath("%s\\Benchmark\\Stuff\\MaxDetail.ini", {g}, separator);
    paths.performanceUserIni =
        platform::FormatPath("%s\\Benchmark\\Stuff\\MinDetailUser.ini", {g}, separator);
    paths.qualityUserIni =
        platform::FormatPath("%s\\Benchmark\\Stuff\\MaxDetailUser.ini", {g}, separator);
  } else {
    const std::string_view p = s.installFolder;
    paths.performanceIni = platform::FormatPath("%s\\Data\\OlvexPerformance.ini", {p}, separator);
    paths.qualityIni = platform::FormatPath("%s\\Data\\OlvexQuality.ini", {p}, separator);
    paths.performanceUserIni =
        platform::FormatPath("%s\\Data\\OlvexPerformanceUser.ini", {p}, separator);
    paths.qualityUserIni = platform::FormatPath("%s\\Data\\OlvexQualityUser.ini", {p}, separator);
  }
  return paths;
}

}  // namespace

std::string DefaultMap(std::string_view build) {
  return IsUT2003(build) ? "DM-Antalus.ut2" : "DM-Rankin.ut2";
}

std::string StripDemoExtension(std::string map) {
  // Both suffixes are tried in turn, so "x.dem.demo4" becomes "x".
  if (EndsWith(map, kDemo4)) map.resize(map.size() - kDemo4.size());
  if (EndsWith(map, kDem)) map.resize(map.size() - kDem.size());
  return map;
}

GameCommand BuildGameCommand(const GameSettings& s, char separator) {
  GameCommand command;
  const bool ut2003 = IsUT2003(s.build);
  const std::string_view executable = ut2003 ? "UT2003.exe" : "UT2004.exe";
  // The comparison is byte-wise again: builds below "3186" get "True" for the spectator options,
  // and later ones get "1".
  const std::string_view spectator = BuildBelow(s.build, "3186") ? "True" : "1";
  // Timedemo wins over the bot count, and only a Bots text of exactly "0" makes a flyby.
  command.mode = s.timedemo      ? RunMode::kTimedemo
                 : s.bots == "0" ? RunMode::kFlyby
                                 : RunMode::kBotmatch;
  command.map = s.timedemo ? StripDemoExtension(s.map) : s.map;

  std::vector<std::string> pieces;
  auto add = [&pieces](std::string piece) { pieces.push_back(std::move(piece)); };
  // The executable path is always the first piece, so pieces is never empty when program is taken
  // from its front.
  add(platform::FormatPath("%s\\System\\%s", {s.gameFolder, executable}, separator));

  // Base part.
  const char* script = "%s\\Data\\OlvexBot.txt";
  switch (command.mode) {
    case RunMode::kBotmatch: {
      std::string url = s.map;
      // Example: map DM-Rankin.ut2, build "3200" and 8 bots give
      // DM-Rankin.ut2?spectatoronly=1?attractcam=1?quickstart=1?numbots=8.
      for (const char* option : {"?spectatoronly=", "?attractcam=", "?quickstart="}) {
        url += option;
        url += spectator;
      }
      add(url + "?numbots=" + s.bots);
      break;
    }
    case RunMode::kFlyby:
      add(s.map + "?game=engine.gameinfo");
      script = "%s\\Data\\OlvexFly.txt";
      break;
    case RunMode::kTimedemo:
      add("-exitafterdemo");
      script = "%s\\Data\\OlvexTime.txt";
      // Only the timedemo mode fills the log path and the exec script, and the script plays the
      // stripped map, as in "demoplay Foo?timedemo".
      command.benchmarkLogPath =
          platform::FormatPath("%s\\Benchmark\\benchmark.log", {s.gameFolder}, separator);
      command.execScriptPath = platform::FormatPath(script, {s.installFolder}, separator);
      command.execScript = "demoplay " + command.map + "?timedemo\nship\nstat fps\nshowhud";
      break;
  }
  add("-benchmark");
  // A timedemo gets no -seconds here; only the older family adds it, after the exec piece.
  if (command.mode != RunMode::kTimedemo) add("-seconds=77");
  add("-nosound");
  add(Quoted("exec", platform::FormatPath(script, {s.installFolder}, separator)));
  if (command.mode == RunMode::kTimedemo && ut2003) add("-seconds=77");

  // Detail part.
  command.detailPaths = DetailPaths(s, separator);
  const DetailIniPaths& paths = command.detailPaths;
  // Levels 0 and 1 use the fixed files and record them for the check before launch. Level 3 passes
  // only the custom files that are set. Level 2 and -1 add no ini pieces and leave checkedLevel at
  // -1.
  if (s.detailLevel == 0 || s.detailLevel == 1) {
    command.checkedLevel = s.detailLevel;
    command.checkedIni = s.detailLevel == 0 ? paths.performanceIni : paths.qualityIni;
    command.checkedUserIni = s.detailLevel == 0 ? paths.performanceUserIni : paths.qualityUserIni;
    add(Quoted("ini", command.checkedIni));
    add(Quoted("userini", command.checkedUserIni));
  } else if (s.detailLevel == 3) {
    if (!s.customIni.empty()) add(Quoted("ini", s.customIni));
    if (!s.userIni.empty()) add(Quoted("userini", s.userIni));
  }

  // Window and resolution parts.
  if (!s.fullscreen) add("-windowed");
  // The resolution text becomes a flag as it stands, for example "-1024x768".
  add("-" + s.resolution);

  command.program = pieces.front();
  command.text = command.program;
  // Joining with one blank keeps text equal to program plus the arguments, as GameCommand
  // requires.
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    command.text += ' ';
    command.text += pieces[i];
  }
  command.arguments.assign(pieces.begin() + 1, pieces.end());
  return command;
}

}  // namespace run
