// The game's log read into rows: lowframerate.log blocks (botmatch, flyby) and benchmark.log
// timedemo lines of both generations.
//
// Input: the log's bytes, then one last byte choosing the run: bit 0 timedemo, bit 1 a
// UT2003 build (else UT2004), bits 2-4 the detail level (4 and up are no level).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "platform/text_file.h"
#include "results/result_row.h"

namespace {

using results::ResultRow;

using enum results::Field;

std::size_t Count(const std::string& text, char c) {
  std::size_t n = 0;
  for (char d : text) n += d == c;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto choice = data[size - 1];
  const std::string text(reinterpret_cast<const char*>(data), size - 1);

  results::RunContext context;
  context.timedemo = (choice & 1) != 0;
  context.build = (choice & 2) != 0 ? "2225" : "3369";
  context.detailLevel = (choice >> 2) & 7;
  context.testType = "UT2004 Demo";
  context.resolution = "1024x768";
  context.map = "DM-Rankin";
  context.bots = "12";

  const std::vector<std::string> lines = platform::SplitLines(text);
  const std::vector<ResultRow> rows = results::ParseLogLines(lines, context);

  // A log written with CR LF gives the same rows.
  FUZZ_CHECK(results::ParseLogLines(platform::SplitLines(fuzz::WithCrLf(text)), context) == rows);

  // One row a line or a four-line block (a last one without its score line gives none), up
  // to the most one run gives.
  const std::size_t logged =
      context.timedemo ? lines.size() : (lines.size() < 3 ? 0 : (lines.size() - 3) / 4 + 1);
  FUZZ_CHECK(rows.size() == std::min(logged, results::kMaxRowsPerRun));

  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ResultRow& row = rows[i];
    // What the run's settings give, whatever the log holds.
    FUZZ_CHECK(row[kDetail] == results::DetailText(context.detailLevel));
    FUZZ_CHECK(row[kResolution] == context.resolution);
    FUZZ_CHECK(row[kBuild] == context.build);
    FUZZ_CHECK(row[kType] == (context.timedemo ? "Timedemo" : context.testType));
    for (int field = kMinFps; field <= kMaxFps; ++field) {
      FUZZ_CHECK(row[field].find('/') == std::string::npos);
    }
    if (context.timedemo) {
      FUZZ_CHECK(row[kMap] == context.map && row[kBots] == "-1");
      FUZZ_CHECK(row[kScore].find(' ') == std::string::npos);
      if (context.build == "3369") {
        FUZZ_CHECK(row[kMinFps] == "-1" && row[kAvgFps] == "-1" && row[kMaxFps] == "-1");
      }
    } else {
      FUZZ_CHECK(row[kMap] == lines[4 * i] && row[kBots] == context.bots);
      for (int field = kMinFps; field <= kMaxFps; ++field) {
        FUZZ_CHECK(row[field].find(' ') == std::string::npos);
      }
      // A block's row depends on its own lines only.
      std::vector<std::string> block(lines.begin() + 4 * i,
                                     lines.begin() + std::min(lines.size(), 4 * i + 4));
      const std::vector<ResultRow> alone = results::ParseLogLines(block, context);
      FUZZ_CHECK(alone.size() == 1 && alone[0] == row);
    }

    // Filed in OXTMP_LOG, a row keeps its ten fields, less what a line cannot hold.
    const std::string line = results::FormatResultLine(row);
    FUZZ_CHECK(Count(line, '|') == results::kFieldCount && line.back() == '|');
    FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
    const ResultRow filed = results::SplitResultLine(line);
    for (int field = 0; field < results::kFieldCount; ++field) {
      std::string kept;
      for (char c : row[field]) {
        if (c != '|' && c != '\r' && c != '\n') kept += c;
      }
      FUZZ_CHECK(filed[field] == kept);
    }
  }
  return 0;
}
