// One results-file record decoded into a row, and rows encoded into records.
//
// Input: a 96-byte record, then any bytes read as an OXTMP_LOG line (a row as the results
// list holds it) to encode.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "results/result_row.h"
#include "results/results_file.h"

namespace {

using results::ResultRow;

using enum results::Field;

ResultRow RoundTrip(const ResultRow& row) {
  return results::DecodeRecord(results::EncodeRecord(row));
}

// What any decoded row looks like.
void CheckDecoded(const ResultRow& row) {
  FUZZ_CHECK(row[kMap].size() <= results::kMapFieldSize);
  FUZZ_CHECK(row[kMap].find('\0') == std::string::npos);
  FUZZ_CHECK(row[kBots] == std::to_string(results::LeadingInteger(row[kBots])));
  FUZZ_CHECK(row[kBuild] == std::to_string(results::LeadingInteger(row[kBuild])));
  FUZZ_CHECK(row[kDetail] == "ERROR" || results::DetailCode(row[kDetail]) >= 0);
  FUZZ_CHECK(row[kResolution] == "ERROR" || results::ResolutionCode(row[kResolution]) >= 0);
  FUZZ_CHECK(row[kType] == "Custom" || results::TypeCode(row[kType]) >= 0);
  for (int field = kMinFps; field <= kScore; ++field) {
    const std::string& figure = row[field];
    FUZZ_CHECK(!figure.empty());
    // "%.6f" in the C locale: a point and six decimals, or one of the three words.
    if (figure != "inf" && figure != "-inf" && figure != "nan") {
      const std::size_t point = figure.find('.');
      FUZZ_CHECK(point != std::string::npos && figure.size() - point == 7);
      FUZZ_CHECK(figure.find(',') == std::string::npos);
    }
  }
}

// A decoded row may change on its first trip through a record (a stored NaN, a figure
// beyond six decimals, a Map of 44 bytes), never on later ones.
void CheckStable(const ResultRow& decoded) {
  CheckDecoded(decoded);
  const ResultRow once = RoundTrip(decoded);
  CheckDecoded(once);
  const ResultRow twice = RoundTrip(once);
  FUZZ_CHECK(twice == once);
  FUZZ_CHECK(results::EncodeRecord(twice) == results::EncodeRecord(once));
  // The texts a list shows survive whole.
  FUZZ_CHECK(once[kBots] == decoded[kBots] && once[kBuild] == decoded[kBuild]);
  FUZZ_CHECK(once[kDetail] == decoded[kDetail] && once[kType] == decoded[kType]);
  FUZZ_CHECK(once[kResolution] == decoded[kResolution]);
  FUZZ_CHECK(decoded[kMap].compare(0, once[kMap].size(), once[kMap]) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < results::kRecordSize) return 0;
  CheckStable(results::DecodeRecord(
      std::span<const unsigned char, results::kRecordSize>(data, results::kRecordSize)));

  // Any row the list can hold: its record decodes to a row that is stable from then on.
  const std::string_view line(reinterpret_cast<const char*>(data) + results::kRecordSize,
                              size - results::kRecordSize);
  const ResultRow row = results::SplitResultLine(line);
  const results::ResultsRecord record = results::EncodeRecord(row);
  const ResultRow decoded = results::DecodeRecord(record);
  CheckStable(decoded);
  // A Map that fits, without a NUL, is kept byte for byte.
  if (row[kMap].size() <= results::kMaxMapBytes && row[kMap].find('\0') == std::string::npos) {
    FUZZ_CHECK(decoded[kMap] == row[kMap]);
  }
  // Integers the list shows as numbers come back as written.
  const std::string bots = std::to_string(results::LeadingInteger(row[kBots]));
  FUZZ_CHECK(decoded[kBots] == bots);
  for (int field = kMinFps; field <= kScore; ++field) {
    const double value = results::LeadingDecimal(row[field]);
    if (std::isnan(value)) FUZZ_CHECK(decoded[field] == "nan");
    if (std::isinf(value)) FUZZ_CHECK(decoded[field] == (value < 0 ? "-inf" : "inf"));
  }
  return 0;
}
