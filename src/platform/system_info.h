// The machine's description for the results page and the About window's System Info page:
// eight texts, probed afresh each time a page needs them. The probe never fails as a whole;
// a fact that cannot be read is "Cannot query data." (or empty, for the system's name).
#pragma once

#include <string>
#include <string_view>

namespace platform {

inline constexpr const char* kCannotQueryData = "Cannot query data.";

struct SystemInfo {
  std::string osVersion;
  std::string processors;  // unsigned decimal
  std::string cpuSpeed;    // MHz, decimal
  std::string cpuName;
  std::string videoCard;
  std::string videoDriver;
  std::string physicalMemory;  // MB, unsigned decimal, rounded down
  std::string pagingFile;      // MB (swap on Linux), unsigned decimal, rounded down
};

// One value under HKEY_LOCAL_MACHINE as the probe reads it: a dword as "%u", any other
// type as text up to its first NUL (a multi-string: its first string); "Cannot query data."
// when the key or value is missing or the value does not fit the 260-byte buffer it is read
// into (261 bytes or more; a 260-byte value fits, and a dword of more than 4 bytes fails).
std::string QueryRegistryValue(std::string_view keyPath, std::string_view valueName);

// The operating-system text for a version record (platform id 1: Windows 9x, 2: NT).
std::string OSVersionText(unsigned platformId, unsigned major, unsigned minor,
                          std::string_view servicePack);
// The running system's text: on Windows from its version record; elsewhere the
// distribution's pretty name and the kernel release. Empty when nothing can be read.
std::string GetOSVersionText();

// The adapter key path from a "\Device\Video0" value: leading characters of the set
// "\Registry\Machine" removed (a character-set trim, case-sensitive).
std::string TrimAdapterKey(std::string_view deviceValue);

// Every "|" removed, so the submitted system_config keeps its eight fields.
std::string WithoutBars(std::string_view text);

// Probes the machine now.
SystemInfo ProbeSystem();

}  // namespace platform
