// The result row, the temporary results log OXTMP_LOG, and reading the game's log.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paths.h"

namespace results {

// The ten fields of a row, in their order.
enum Field { kMap, kBots, kDetail, kResolution, kMinFps, kAvgFps, kMaxFps, kScore, kBuild, kType };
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
// "%s\Benchmark\lowframerate.log", formatted with the game folder (each "\" of the
// format becomes `separator`).
std::string GameLogPath(const std::string& gameFolder, bool timedemo,
                        char separator = platform::kPathSeparator);

// The rows of one run's log lines (CR already dropped), in log order, fields as the log
// has them (FormatResultLine cleans them on the way to OXTMP_LOG). Botmatch and flyby:
// blocks of four lines (map, frame rates, score, unread), a last block of fewer than three
// lines gives no row. Timedemo: one row per line. The frame-rate text always gives the
// three frame-rate fields: its first three pieces between "/", missing ones empty, further
// ones dropped. A figure logged as "inf" keeps its "f" (the unit strip and the UT2003
// timedemo cut at the first "f" are for "fps"). A score wanted after "=" is empty when the
// line has no "=" or fewer than two characters after it.
// At most kMaxRowsPerRun rows, the first ones.
std::vector<ResultRow> ParseLogLines(const std::vector<std::string>& lines,
                                     const RunContext& context);

// The most rows one run's log gives. The game logs one per run (its log is emptied before
// each run); a log holding more was written by something else, and rows beyond these would
// only fill the memory: a timedemo log of a million empty lines is a million rows.
inline constexpr std::size_t kMaxRowsPerRun = 100;

// One OXTMP_LOG line without its line end: each field, with "|", CR and LF removed,
// followed by "|".
std::string FormatResultLine(const ResultRow& row);
// The ten fields of an OXTMP_LOG line: field i runs from after the i-th "|" to the next
// (or to the end of the line when no "|" follows); missing fields are empty; text after
// the tenth "|" is ignored.
ResultRow SplitResultLine(std::string_view line);

struct RunLogOutcome {
  std::vector<ResultRow> rows;  // what the game's log gave, as filed in OXTMP_LOG
  bool written = true;          // false when OXTMP_LOG could not take them
};
// Reads the game's log (missing or unreadable: no rows; only a regular file is read, at
// most platform::kMaxTextFileBytes of it, and of that only the lines that can give a row) and
// appends its rows to the temporary results log at `tempLogPath` in one append, made even when
// there are no rows (so the file is created when missing). `rows` are ParseLogLines' rows.
RunLogOutcome ParseRunLog(const std::string& gameLogPath, const RunContext& context,
                          const std::string& tempLogPath = kTempLogName);

// The results list's sort key of a text: its leading integer (leading blanks, an optional
// sign, decimal digits), or when that is 0 the game-type prefix value plus the weighted
// character codes (signed bytes) after the first "-". Computed in 64 bits and clamped to
// -INT_MAX..INT_MAX, so no text overflows it and the key is never INT_MIN: the results
// window may negate any key for a descending sort.
int SortKey(std::string_view text);

}  // namespace results
