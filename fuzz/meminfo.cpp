// /proc/meminfo read into the probe's memory facts.
//
// Input: the file's bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/system_facts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const platform::MemoryFacts facts = platform::ParseMemInfo(text);

  // The first line naming a total decides it: cut at a line break, the first part's
  // totals win over the second's.
  const std::size_t cut = text.find('\n');
  if (cut != std::string_view::npos) {
    const platform::MemoryFacts head = platform::ParseMemInfo(text.substr(0, cut));
    const platform::MemoryFacts tail = platform::ParseMemInfo(text.substr(cut + 1));
    FUZZ_CHECK(facts.totalKiB == (head.totalKiB ? head.totalKiB : tail.totalKiB));
    FUZZ_CHECK(facts.swapKiB == (head.swapKiB ? head.swapKiB : tail.swapKiB));
  }
  // Totals written after everything else count only where the file had none.
  const platform::MemoryFacts later = platform::ParseMemInfo(
      std::string(text) + "\nMemTotal:       16314800 kB\nSwapTotal:             0 kB\n");
  FUZZ_CHECK(later.totalKiB == (facts.totalKiB ? facts.totalKiB : 16314800u));
  FUZZ_CHECK(later.swapKiB == (facts.swapKiB ? facts.swapKiB : 0u));
  // Any total prints as whole MB.
  if (facts.totalKiB) {
    const std::string megabytes = platform::MegabytesText(*facts.totalKiB);
    FUZZ_CHECK(!megabytes.empty() &&
               megabytes.find_first_not_of("0123456789") == std::string::npos);
  }

  const std::string crlf = fuzz::WithCrLf(text);
  const platform::MemoryFacts again = platform::ParseMemInfo(crlf);
  FUZZ_CHECK(again.totalKiB == facts.totalKiB && again.swapKiB == facts.swapKiB);
  return 0;
}
