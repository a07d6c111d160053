// Reading the game's log into result rows, and the OXTMP_LOG line.
#include "results/result_row.h"

#include <algorithm>

#include "platform/paths.h"
#include "platform/text_file.h"

namespace results {

namespace {

bool IsUT2003(std::string_view build) { return build < std::string_view("3000"); }

std::string Without(std::string_view text, std::string_view drop) {
  std::string kept;
  kept.reserve(text.size());
  for (char c : text) {
    if (drop.find(c) == std::string_view::npos) kept += c;
  }
  return kept;
}

// Whether the "f" at `f` ends a figure written as "inf" (a crashed run's maximum, as
// today's C libraries print infinity). The unit strip and the timedemo cut at "f" are meant
// for "fps"; they must not take the figure's own "f".
bool IsInfAt(std::string_view text, std::size_t f) {
  if (f < 2 || f >= text.size() || text.substr(f - 2, 3) != "inf") return false;
  return f == 2 || std::string_view(" /+-").find(text[f - 3]) != std::string_view::npos;
}

// The three frame rates: the first three pieces between "/", missing ones empty, further
// ones dropped, so a row always has its ten fields.
void SetFrameRates(std::string_view text, ResultRow* row) {
  for (int field = kMinFps; field <= kMaxFps; ++field) {
    std::size_t slash = text.find('/');
    (*row)[field] = std::string(text.substr(0, slash));
    text = slash == std::string_view::npos ? std::string_view() : text.substr(slash + 1);
  }
}

// The score after "=": the "=" and the one character after it (normally a blank) are
// skipped. No "=", or nothing after those two: empty.
std::string_view AfterEquals(std::string_view line) {
  std::size_t equals = line.find('=');
  if (equals == std::string_view::npos || equals + 2 >= line.size()) return {};
  return line.substr(equals + 2);
}

ResultRow RowOfRun(const RunContext& context, std::string map, std::string bots) {
  ResultRow row;
  row[kMap] = std::move(map);
  row[kBots] = std::move(bots);
  row[kDetail] = DetailText(context.detailLevel);
  row[kResolution] = context.resolution;
  row[kBuild] = context.build;
  row[kType] = context.timedemo ? "Timedemo" : context.testType;
  return row;
}

// Block lines: the map, "min / avg / max fps", "Score = x"; the fourth is never read.
ResultRow BotmatchRow(const std::string& map, std::string_view rates, std::string_view score,
                      const RunContext& context) {
  ResultRow row = RowOfRun(context, map, context.bots);
  std::string text = Without(rates, " ");
  std::size_t end = text.find_last_not_of("fps");
  end = end == std::string::npos ? 0 : end + 1;
  if (IsInfAt(text, end)) ++end;
  text.resize(end);
  SetFrameRates(text, &row);
  row[kScore] = std::string(AfterEquals(score));
  return row;
}

ResultRow TimedemoRow(std::string_view line, const RunContext& context) {
  ResultRow row = RowOfRun(context, context.map, "-1");
  if (IsUT2003(context.build)) {
    // "min / avg / max fps -- Score = x        rand[n]"
    std::size_t f = line.find('f');
    while (IsInfAt(line, f)) f = line.find('f', f + 1);
    SetFrameRates(Without(line.substr(0, f), " -="), &row);
    std::string_view score = AfterEquals(line);
    row[kScore] = std::string(score.substr(0, score.find(' ')));
  } else {
    // "x fps         rand[n]": only the score.
    row[kMinFps] = row[kAvgFps] = row[kMaxFps] = "-1";
    row[kScore] = std::string(line.substr(0, line.find(' ')));
  }
  return row;
}

}  // namespace

std::string DetailText(int detailLevel) {
  switch (detailLevel) {
    case 0:
      return "Low";
    case 1:
      return "High";
    case 2:
      return "Current";
    case 3:
      return "Custom";
    default:
      return {};
  }
}

std::string GameLogPath(const std::string& gameFolder, bool timedemo, char separator) {
  return platform::FormatPath(
      timedemo ? "%s\\Benchmark\\benchmark.log" : "%s\\Benchmark\\lowframerate.log", {gameFolder},
      separator);
}

std::vector<ResultRow> ParseLogLines(const std::vector<std::string>& lines,
                                     const RunContext& context) {
  std::vector<ResultRow> rows;
  if (context.timedemo) {
    const std::size_t count = std::min(lines.size(), kMaxRowsPerRun);
    rows.reserve(count);
    for (std::size_t i = 0; i < count; ++i) rows.push_back(TimedemoRow(lines[i], context));
    return rows;
  }
  // Blocks of four lines; a last block too short to hold a score gives no row.
  for (std::size_t k = 0; k + 2 < lines.size() && rows.size() < kMaxRowsPerRun; k += 4) {
    rows.push_back(BotmatchRow(lines[k], lines[k + 1], lines[k + 2], context));
  }
  return rows;
}

std::string FormatResultLine(const ResultRow& row) {
  std::string line;
  for (const std::string& field : row) {
    line += Without(field, "|\r\n");
    line += '|';
  }
  return line;
}

ResultRow SplitResultLine(std::string_view line) {
  ResultRow row;
  std::size_t start = 0;
  for (std::string& field : row) {
    if (start > line.size()) break;  // the line ended before this field: empty
    std::size_t bar = line.find('|', start);
    // A last field without its closing "|" runs to the end of the line.
    std::size_t end = bar == std::string_view::npos ? line.size() : bar;
    field = std::string(line.substr(start, end - start));
    start = end + 1;
  }
  return row;
}

RunLogOutcome ParseRunLog(const std::string& gameLogPath, const RunContext& context,
                          const std::string& tempLogPath) {
  RunLogOutcome outcome;
  // Only the lines that can give a row are split off: a log of millions of short lines
  // costs no more than its bytes.
  std::optional<std::string> bytes =
      platform::ReadFileBytes(gameLogPath, platform::kMaxTextFileBytes);
  std::vector<std::string> lines;
  if (bytes) lines = platform::SplitLines(*bytes, 4 * kMaxRowsPerRun);
  outcome.rows = ParseLogLines(lines, context);
  std::string text;
  for (ResultRow& row : outcome.rows) {
    std::string line = FormatResultLine(row);
    // The rows handed back are the rows as filed, so a caller that keeps them shows the
    // same fields as OXTMP_LOG would.
    row = SplitResultLine(line);
    text += line;
    text += '\n';
  }
  // One append per run, even with no rows: OXTMP_LOG is opened for appending after every
  // run, which creates it when missing.
  outcome.written = platform::AppendTextFile(tempLogPath, text);
  return outcome;
}

}  // namespace results
