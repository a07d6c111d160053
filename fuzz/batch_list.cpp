// A batch list file's lines, read in pieces as the file reader gets them.
//
// Input: the file's bytes, then two bytes giving where the bytes are cut in three pieces.
#include "app/batch_list.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"

namespace {

std::vector<std::string> Lines(std::string_view bytes) {
  app::BatchListLines reader;
  reader.Add(bytes);
  return reader.Finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const std::size_t a = provider.ConsumeIntegral<std::uint8_t>();
  const std::size_t b = provider.ConsumeIntegral<std::uint8_t>();
  const std::string text = provider.ConsumeRemainingBytesAsString();
  const std::vector<std::string> lines = Lines(text);

  // The same lines however the bytes arrive.
  const std::size_t first = std::min(a * 16, text.size());
  const std::size_t second = std::min(first + b * 16, text.size());
  app::BatchListLines pieces;
  pieces.Add(std::string_view(text).substr(0, first));
  pieces.Add(std::string_view(text).substr(first, second - first));
  pieces.Add(std::string_view(text).substr(second));
  FUZZ_CHECK(pieces.Finish() == lines);

  // One line per line break, and one for a last line without it.
  std::size_t breaks = 0;
  for (char c : text) breaks += c == '\n';
  FUZZ_CHECK(lines.size() == breaks + (!text.empty() && text.back() != '\n' ? 1 : 0));

  for (const std::string& line : lines) {
    FUZZ_CHECK(line.size() <= app::kMaxBatchLineLength);
    FUZZ_CHECK(line.find_first_of(std::string_view("\n\0", 2)) == std::string::npos);
  }
  // Saved and read again, a list is what was read.
  FUZZ_CHECK(Lines(app::BatchListText(lines)) == lines);
  return 0;
}
