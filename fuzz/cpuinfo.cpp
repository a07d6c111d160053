// /proc/cpuinfo read into the probe's processor facts.
//
// Input: the file's bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/system_facts.h"

namespace {

bool operator==(const platform::CpuFacts& a, const platform::CpuFacts& b) {
  return a.processors == b.processors && a.mhz == b.mhz && a.name == b.name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const platform::CpuFacts facts = platform::ParseCpuInfo(text);
  FUZZ_CHECK(!facts.mhz || *facts.mhz > 0);
  FUZZ_CHECK(facts.processors <= size / 10 + 1);  // "processor:" takes ten bytes at least

  // Lines count on their own: cut at a line break, the parts' processors add up, and the
  // clock is the first part's when it has one.
  const std::size_t cut = text.find('\n');
  if (cut != std::string_view::npos) {
    const platform::CpuFacts head = platform::ParseCpuInfo(text.substr(0, cut));
    const platform::CpuFacts tail = platform::ParseCpuInfo(text.substr(cut + 1));
    FUZZ_CHECK(facts.processors == head.processors + tail.processors);
    FUZZ_CHECK(facts.mhz == (head.mhz ? head.mhz : tail.mhz));
  }
  // A model name before everything else names the processor; one after everything names it
  // only when nothing before did so.
  const platform::CpuFacts first =
      platform::ParseCpuInfo("processor\t: 0\nmodel name\t: Fuzz CPU\n" + std::string(text));
  FUZZ_CHECK(first.name == "Fuzz CPU" && first.processors == facts.processors + 1);
  const platform::CpuFacts last =
      platform::ParseCpuInfo(std::string(text) + "\nmodel name\t: Fuzz CPU\n");
  FUZZ_CHECK(last.name == "Fuzz CPU" || last.name == facts.name);
  FUZZ_CHECK(last.processors == facts.processors && last.mhz == facts.mhz);

  // CR LF line ends read as LF ones.
  const std::string crlf = fuzz::WithCrLf(text);
  FUZZ_CHECK(platform::ParseCpuInfo(crlf) == facts);
  return 0;
}
