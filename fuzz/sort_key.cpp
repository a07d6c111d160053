// The results list's sort key of a cell's text.
//
// Input: the text.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "results/result_row.h"
#include "results/results_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int key = results::SortKey(text);
  // A descending sort negates keys: none may be INT_MIN.
  FUZZ_CHECK(key != INT_MIN);

  // The key is the text's own, however the text was reached: in a buffer of its own size
  // (a read past its end is caught), amid other digits, ...
  {
    auto alone = std::make_unique<char[]>(size);
    std::copy(text.begin(), text.end(), alone.get());
    FUZZ_CHECK(results::SortKey(std::string_view(alone.get(), size)) == key);
    const std::string amid = "7-" + std::string(text) + "99";
    FUZZ_CHECK(results::SortKey(std::string_view(amid).substr(2, size)) == key);
  }
  // ... as a field of an OXTMP_LOG line, which cannot hold "|", CR or LF, ...
  if (text.find_first_of("|\r\n") == std::string_view::npos) {
    results::ResultRow row;
    row[0] = row[9] = std::string(text);
    const results::ResultRow filed = results::SplitResultLine(results::FormatResultLine(row));
    FUZZ_CHECK(results::SortKey(filed[0]) == key && results::SortKey(filed[9]) == key);
  }
  // ... or as the Map of a results file's record.
  if (size <= results::kMaxMapBytes && text.find('\0') == std::string_view::npos) {
    results::ResultRow row;
    row[0] = std::string(text);
    FUZZ_CHECK(results::SortKey(results::DecodeRecord(results::EncodeRecord(row))[0]) == key);
  }

  // A number is its own key; the key of its text with more digits after it is further from 0.
  std::size_t i = 0;
  while (i < size && text[i] == ' ') ++i;
  if (i < size && text[i] >= '1' && text[i] <= '9' && key > 0 && key < INT_MAX) {
    std::size_t end = i;
    while (end < size && text[end] >= '0' && text[end] <= '9') ++end;
    const std::string longer = std::string(text.substr(0, end)) + "0";
    const int tenfold = results::SortKey(longer);
    FUZZ_CHECK(tenfold == (key > INT_MAX / 10 ? INT_MAX : key * 10));
    FUZZ_CHECK(results::SortKey(std::to_string(key)) == key);
  }
  return 0;
}
