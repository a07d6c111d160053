// The system probe on Windows: the version record, the processor count, the memory status
// and the registry's descriptions of the processor and the display adapter.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <string>

#include "platform/system_facts.h"
#include "platform/system_info.h"

namespace platform {

namespace {

constexpr const char* kProcessorKey = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";

}  // namespace

std::string GetOSVersionText() {
  // The extended record first; systems before NT 4 SP6 know only the plain one.
  OSVERSIONINFOEXA version{};
  version.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXA);
  // GetVersionExA is deprecated, but its record is the one the texts are made from.
  BOOL ok = GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&version));
  if (!ok) {
    version.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
    ok = GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&version));
  }
  if (!ok) return std::string();
  return WithoutBars(OSVersionText(version.dwPlatformId, version.dwMajorVersion,
                                   version.dwMinorVersion, version.szCSDVersion));
}

SystemInfo ProbeSystem() {
  SYSTEM_INFO processor{};
  GetSystemInfo(&processor);
  // The extended status, so that more than 4 GB is reported as it is.
  MEMORYSTATUSEX memory{};
  memory.dwLength = sizeof memory;
  bool haveMemory = GlobalMemoryStatusEx(&memory) != FALSE;

  SystemInfo info;
  info.osVersion = GetOSVersionText();
  info.processors = std::to_string(processor.dwNumberOfProcessors);
  info.cpuSpeed = WithoutBars(QueryRegistryValue(kProcessorKey, "~MHz"));
  info.cpuName = WithoutBars(QueryRegistryValue(kProcessorKey, "ProcessorNameString"));
  std::string adapterKey =
      TrimAdapterKey(QueryRegistryValue("HARDWARE\\DEVICEMAP\\VIDEO", "\\Device\\Video0"));
  info.videoCard = WithoutBars(QueryRegistryValue(adapterKey, "Device Description"));
  info.videoDriver = WithoutBars(QueryRegistryValue(adapterKey, "InstalledDisplayDrivers"));
  info.physicalMemory = haveMemory ? MegabytesText(memory.ullTotalPhys) : kCannotQueryData;
  info.pagingFile = haveMemory ? MegabytesText(memory.ullTotalPageFile) : kCannotQueryData;
  return info;
}

}  // namespace platform
