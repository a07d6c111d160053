// An OXTMP_LOG line split into its ten fields, and a row written back as a line.
//
// Input: one line's bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "results/result_row.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const results::ResultRow row = results::SplitResultLine(line);

  // The fields joined by "|" are the line up to its tenth "|", or the whole line with a
  // "|" for each field it lacks.
  std::string joined;
  for (int i = 0; i < results::kFieldCount; ++i) {
    if (i > 0) joined += '|';
    joined += row[i];
    FUZZ_CHECK(row[i].find('|') == std::string::npos);
  }
  std::size_t bars = 0, tenth = std::string_view::npos;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '|' && ++bars == results::kFieldCount) {
      tenth = i;
      break;
    }
  }
  if (tenth != std::string_view::npos) {
    FUZZ_CHECK(joined == line.substr(0, tenth));
    // Whatever follows the tenth "|" is ignored.
    std::string longer(line);
    longer += "tail|more";
    FUZZ_CHECK(results::SplitResultLine(longer) == row);
  } else {
    FUZZ_CHECK(joined == std::string(line) + std::string(results::kFieldCount - 1 - bars, '|'));
  }

  // Written as a line and split again, a row keeps its fields but for CR and LF, and from
  // then on the line stays the same.
  const std::string written = results::FormatResultLine(row);
  const results::ResultRow again = results::SplitResultLine(written);
  for (int i = 0; i < results::kFieldCount; ++i) {
    std::string kept;
    for (char c : row[i]) {
      if (c != '\r' && c != '\n') kept += c;
    }
    FUZZ_CHECK(again[i] == kept);
  }
  FUZZ_CHECK(results::FormatResultLine(again) == written);
  return 0;
}
