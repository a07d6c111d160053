// The system probe where there is no registry to describe the machine: the facts come from
// the files the kernel and the distribution keep, read through the file helper only (no
// child process, no shell). What cannot be read is "Cannot query data.", as elsewhere.
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/linux_probe.h"
#include "platform/system_facts.h"
#include "platform/system_info.h"
#include "platform/text_file.h"

namespace platform {

namespace {

// Caps on what is read: cpuinfo grows with the processors, pci.ids is about 1.4 MB today.
constexpr std::size_t kSmallFileBytes = 64 * 1024;
constexpr std::size_t kCpuInfoBytes = 8u << 20;
constexpr std::size_t kPciIdsBytes = 16u << 20;

std::optional<std::string> Read(const LinuxProbeSources& sources, const std::string& path,
                                std::size_t maxBytes = kSmallFileBytes) {
  return ReadFileBytes(sources.root + path, maxBytes);
}

std::string Trimmed(std::string text) {
  std::size_t end = text.find_last_not_of(" \t\r\n");
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

// The last part of a link's target: a bound driver's or module's name.
std::string LinkName(const std::string& link) {
  std::error_code error;
  std::filesystem::path target = std::filesystem::read_symlink(link, error);
  return error ? std::string() : target.filename().string();
}

std::string OrCannotQuery(std::string text) {
  return text.empty() ? std::string(kCannotQueryData) : std::move(text);
}

// The display adapters /sys/class/drm lists ("card0", "card1"; not their connectors such
// as "card0-HDMI-A-1"), in their order.
std::vector<std::string> DrmCards(const LinuxProbeSources& sources) {
  std::vector<std::pair<unsigned long, std::string>> cards;
  std::error_code error;
  std::filesystem::directory_iterator entries(sources.root + "/sys/class/drm", error);
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    std::string name = entries->path().filename().string();
    std::string number = name.substr(std::min<std::size_t>(4, name.size()));
    if (name.rfind("card", 0) != 0 || number.empty() || number.size() > 9 ||
        number.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    cards.emplace_back(std::stoul(number), entries->path().string());
  }
  std::sort(cards.begin(), cards.end());
  std::vector<std::string> paths;
  for (auto& card : cards) paths.push_back(std::move(card.second) + "/device");
  return paths;
}

struct Adapter {
  std::string card;
  std::string driver;
};

Adapter ProbeAdapter(const LinuxProbeSources& sources) {
  std::vector<std::string> devices = DrmCards(sources);
  // The adapter the firmware started on is the one the screen shows; else the first.
  auto boot = std::find_if(devices.begin(), devices.end(), [](const std::string& device) {
    std::optional<std::string> flag = ReadFileBytes(device + "/boot_vga", kSmallFileBytes);
    return flag && Trimmed(*flag) == "1";
  });
  if (boot != devices.end()) std::rotate(devices.begin(), boot, boot + 1);

  Adapter adapter;
  if (devices.empty()) return adapter;
  const std::string& device = devices.front();
  std::optional<std::string> vendor = ReadFileBytes(device + "/vendor", kSmallFileBytes);
  std::optional<std::string> model = ReadFileBytes(device + "/device", kSmallFileBytes);
  std::optional<unsigned> vendorId = vendor ? ParseHexId(*vendor) : std::nullopt;
  std::optional<unsigned> deviceId = model ? ParseHexId(*model) : std::nullopt;
  if (vendorId && deviceId) {
    std::string database;
    for (const char* path : kPciIdsPaths) {
      if (std::optional<std::string> bytes = Read(sources, path, kPciIdsBytes)) {
        database = std::move(*bytes);
        break;
      }
    }
    adapter.card = PciDeviceName(database, *vendorId, *deviceId);
  }

  adapter.driver = LinkName(device + "/driver");
  if (!adapter.driver.empty()) {
    // The module's own version, when it is a module that has one (amdgpu has none; the
    // vendor's drivers do). The driver's name and its module's may differ.
    std::optional<std::string> version = ReadFileBytes(device + "/driver/module/version", 256);
    if (!version) version = Read(sources, "/sys/module/" + adapter.driver + "/version", 256);
    if (version && !Trimmed(*version).empty()) adapter.driver += " " + Trimmed(*version);
  }
  return adapter;
}

}  // namespace

LinuxProbeSources ThisMachine() {
  LinuxProbeSources sources;
  sources.onlineProcessors = ::sysconf(_SC_NPROCESSORS_ONLN);
  struct utsname name {};
  if (::uname(&name) == 0) {
    sources.kernelName = name.sysname;
    sources.kernelRelease = name.release;
  }
  return sources;
}

std::string ProbeLinuxVersion(const LinuxProbeSources& sources) {
  std::optional<std::string> osRelease = Read(sources, "/etc/os-release");
  if (!osRelease) osRelease = Read(sources, "/usr/lib/os-release");
  return LinuxVersionText(osRelease ? OsReleasePrettyName(*osRelease) : std::string(),
                          sources.kernelName, sources.kernelRelease);
}

SystemInfo ProbeLinux(const LinuxProbeSources& sources) {
  CpuFacts cpu = ParseCpuInfo(Read(sources, "/proc/cpuinfo", kCpuInfoBytes).value_or(""));
  MemoryFacts memory = ParseMemInfo(Read(sources, "/proc/meminfo").value_or(""));

  SystemInfo info;
  info.osVersion = ProbeLinuxVersion(sources);
  unsigned long processors = sources.onlineProcessors > 0
                                 ? static_cast<unsigned long>(sources.onlineProcessors)
                                 : cpu.processors;
  info.processors = processors > 0 ? std::to_string(processors) : kCannotQueryData;

  // Some processors (most ARM ones, and many virtual machines) leave "cpu MHz" out; cpufreq
  // knows the clock then.
  std::optional<unsigned> mhz = cpu.mhz;
  for (const char* file : {"cpuinfo_max_freq", "scaling_cur_freq"}) {
    if (mhz) break;
    if (std::optional<std::string> khz =
            Read(sources, std::string("/sys/devices/system/cpu/cpu0/cpufreq/") + file)) {
      mhz = MegahertzFromKilohertz(*khz);
    }
  }
  info.cpuSpeed = mhz ? std::to_string(*mhz) : kCannotQueryData;
  info.cpuName = OrCannotQuery(cpu.name);

  Adapter adapter = ProbeAdapter(sources);
  info.videoCard = OrCannotQuery(std::move(adapter.card));
  info.videoDriver = OrCannotQuery(std::move(adapter.driver));

  // kB to MB: the same as the byte count shifted by 20, without overflowing it.
  info.physicalMemory = memory.totalKiB ? std::to_string(*memory.totalKiB >> 10) : kCannotQueryData;
  info.pagingFile = memory.swapKiB ? std::to_string(*memory.swapKiB >> 10) : kCannotQueryData;

  for (std::string* text :
       {&info.osVersion, &info.processors, &info.cpuSpeed, &info.cpuName, &info.videoCard,
        &info.videoDriver, &info.physicalMemory, &info.pagingFile}) {
    *text = WithoutBars(*text);
  }
  return info;
}

std::string GetOSVersionText() { return WithoutBars(ProbeLinuxVersion(ThisMachine())); }

SystemInfo ProbeSystem() { return ProbeLinux(ThisMachine()); }

}  // namespace platform
