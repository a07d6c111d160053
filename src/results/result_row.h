// The result row, the temporary results log OXTMP_LOG, and reading the game's log.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace results {

// Map, Bots, Detail, Resolution, Min FPS, Avg FPS, Max FPS, Score, Build, Type.
inline constexpr int kFieldCount = 10;
using ResultRow = std::array<std::string, kFieldCount>;

inline constexpr const char* kTempLogName = "OXTMP_LOG";

// The settings of the run just made, as the log reader files them.
struct RunContext {
  bool timedemo = false;
  std::string build;       // m_strGameVersion
  std::string testType;    // m_strTestType
  std::string resolution;  // m_strResolution
  std::string map;         // m_strMap (the timedemo row's Map)
  int detailLevel = 2;     // m_nDetailLevel
  std::string bots;        // m_strBots
};

// "Low", "High", "Current", "Custom"; empty for any other level.
std::string DetailText(int detailLevel);

// The game's log of the run: "%s\Benchmark\benchmark.log" for a timedemo, else
// "%s\Benchmark\lowframerate.log", formatted with the game folder.
std::string GameLogPath(const std::string& gameFolder, bool timedemo);

// The rows of one run's log lines (CR already dropped), in log order.
std::vector<ResultRow> ParseLogLines(const std::vector<std::string>& lines,
                                     const RunContext& context);

// One OXTMP_LOG line without its line end: each field, with "|", CR and LF removed,
// followed by "|".
std::string FormatResultLine(const ResultRow& row);
// The ten fields of an OXTMP_LOG line: field i runs from after the i-th "|" to the next;
// missing fields are empty; text after the tenth "|" is ignored.
ResultRow SplitResultLine(std::string_view line);

struct RunLogOutcome {
  std::vector<ResultRow> rows;  // what the game's log gave
  bool written = true;          // false when OXTMP_LOG could not take them
};
// Reads the game's log (missing or unreadable: no rows) and appends its rows to the
// temporary results log at `tempLogPath`.
RunLogOutcome ParseRunLog(const std::string& gameLogPath, const RunContext& context,
                          const std::string& tempLogPath = kTempLogName);

// The results list's sort key of a text: its leading integer, or when that is 0 the
// game-type prefix value plus the weighted character codes after the first "-".
int SortKey(std::string_view text);

}  // namespace results
