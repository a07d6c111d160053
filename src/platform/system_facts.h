// Reading the system's own descriptions of itself (/proc/cpuinfo, /proc/meminfo, os-release,
// the PCI ids database) into the probe's facts. Pure: each takes the text already read, so
// the same rules hold for the running machine and for samples in tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct CpuFacts {
  unsigned processors = 0;      // "processor" lines
  std::optional<unsigned> mhz;  // first "cpu MHz", rounded down; nothing when absent or 0
  std::string name;             // "model name", else "Processor" (old ARM), else "Hardware"
};
CpuFacts ParseCpuInfo(std::string_view cpuinfo);

struct MemoryFacts {
  std::optional<std::uint64_t> totalKiB;  // MemTotal
  std::optional<std::uint64_t> swapKiB;   // SwapTotal
};
MemoryFacts ParseMemInfo(std::string_view meminfo);

// A byte count as the probe shows it: whole MB (2^20 bytes), rounded down, in full width.
std::string MegabytesText(std::uint64_t bytes);

// A cpufreq file's kHz figure as whole MHz; nothing when it is not a positive number.
std::optional<unsigned> MegahertzFromKilohertz(std::string_view kilohertz);

// PRETTY_NAME of an os-release file with its quoting undone (else NAME); empty when neither.
std::string OsReleasePrettyName(std::string_view osRelease);

// "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64": the parts that are known, joined.
std::string LinuxVersionText(std::string_view prettyName, std::string_view kernelName,
                             std::string_view kernelRelease);

// A number written in hex, with or without "0x" (as sysfs writes PCI ids) and blanks around.
std::optional<unsigned> ParseHexId(std::string_view text);

// "Vendor name Device name" from the PCI ids database; a part the database lacks is written
// as lspci writes it ("Vendor 10de", "Device 2484"), so no database at all gives
// "Vendor 10de Device 2484".
std::string PciDeviceName(std::string_view database, unsigned vendor, unsigned device);

}  // namespace platform
