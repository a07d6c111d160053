// A whole results file as loading reads it: record after record, trailing bytes ignored.
//
// Input: the file's bytes.
#include "results/results_file.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<results::ResultRow> rows = results::DecodeResultsFile(bytes);

  const std::size_t records = size / results::kRecordSize;
  FUZZ_CHECK(rows.size() == records);
  for (std::size_t i = 0; i < records; ++i) {
    FUZZ_CHECK(rows[i] ==
               results::DecodeRecord(std::span<const unsigned char, results::kRecordSize>(
                   data + i * results::kRecordSize, results::kRecordSize)));
  }
  // A part record at the end changes nothing.
  FUZZ_CHECK(results::DecodeResultsFile(bytes.substr(0, records * results::kRecordSize)) == rows);

  // Saved again, the rows make a file of the same length that loads as a stable list.
  const std::string saved = results::EncodeResultsFile(rows);
  FUZZ_CHECK(saved.size() == records * results::kRecordSize);
  const std::vector<results::ResultRow> loaded = results::DecodeResultsFile(saved);
  FUZZ_CHECK(loaded.size() == rows.size());
  FUZZ_CHECK(results::DecodeResultsFile(results::EncodeResultsFile(loaded)) == loaded);
  return 0;
}
