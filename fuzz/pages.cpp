// The page writers fed fuzzed rows and system facts: the results page and the comparison
// page.
//
// Input: a few rows' fields, the flags, digests and system texts, as FuzzedDataProvider
// hands them out.
#include "report/pages.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"

namespace {

// A "<" no page writes itself: finding it in a page means a value went in unescaped.
constexpr std::string_view kMarker = "<\x7f";

std::string Value(FuzzedDataProvider& provider) {
  std::string value = provider.ConsumeRandomLengthString(64);
  if (provider.ConsumeBool()) value += kMarker;
  return value;
}

// Complete: one closing tag, with at most a line end after it; and no value unescaped.
void CheckPage(const std::string& page) {
  const std::size_t end = page.rfind("</html>");
  FUZZ_CHECK(end != std::string::npos);
  FUZZ_CHECK(page.find("</html>") == end);
  FUZZ_CHECK(page.find_first_not_of("\r\n", end + 7) == std::string::npos);
  FUZZ_CHECK(page.find(kMarker) == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  report::ResultsPageInput input;
  const std::size_t rows = provider.ConsumeIntegralInRange<std::size_t>(0, 12);
  for (std::size_t i = 0; i < rows; ++i) {
    results::ResultRow& row = input.rows.emplace_back();
    for (std::string& field : row) field = Value(provider);
  }
  input.submittable = provider.ConsumeBool();
  input.exeHash = Value(provider);
  input.iniHash = Value(provider);
  input.usrHash = Value(provider);
  for (std::string* text :
       {&input.system.osVersion, &input.system.processors, &input.system.cpuSpeed,
        &input.system.cpuName, &input.system.videoCard, &input.system.videoDriver,
        &input.system.physicalMemory, &input.system.pagingFile}) {
    *text = Value(provider);
  }
  input.onlineHost = "127.0.0.1:8080";

  CheckPage(report::ResultsPage(input));
  CheckPage(report::ComparisonPage(input.rows, false));
  CheckPage(report::ComparisonPage(input.rows, true));

  // Escaping leaves no markup character of its own.
  const std::string escaped = report::HtmlEscape(input.exeHash);
  FUZZ_CHECK(escaped.find_first_of("<>\"") == std::string::npos);
  return 0;
}
