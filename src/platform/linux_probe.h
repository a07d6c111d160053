// The system probe as Linux (and other systems with /proc and /sys) answers it: every fact
// from files, read under a root folder so that tests can lay out a machine of their own.
// POSIX systems only.
#pragma once

#include <string>

#include "platform/system_info.h"

namespace platform {

struct LinuxProbeSources {
  std::string root;           // put before /proc, /sys, /etc and /usr; "" for this machine
  long onlineProcessors = 0;  // from sysconf; 0 or less: count /proc/cpuinfo's processors
  std::string kernelName;     // from uname: "Linux"
  std::string kernelRelease;  // from uname: "6.1.0-18-amd64"
};

// The sources of the running machine.
LinuxProbeSources ThisMachine();

// Where the PCI ids database is looked for, first found first, under the root.
inline constexpr const char* kPciIdsPaths[] = {"/usr/share/misc/pci.ids",
                                               "/usr/share/hwdata/pci.ids", "/usr/share/pci.ids"};

std::string ProbeLinuxVersion(const LinuxProbeSources& sources);
SystemInfo ProbeLinux(const LinuxProbeSources& sources);

}  // namespace platform
