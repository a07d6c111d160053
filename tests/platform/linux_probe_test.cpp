// The probe on POSIX systems: a machine laid out in a folder (/proc, /sys, /etc, /usr), and
// this machine itself.
#ifndef _WIN32
#include "platform/linux_probe.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/system_facts.h"
#include "platform/system_info.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::kCannotQueryData;
using platform::SystemInfo;

// Two processor blocks with different clocks; the expected speed of 3600 shows that the first
// block's "cpu MHz" is used and its fraction dropped, while the count of blocks gives the
// processor count of 2.
constexpr const char* kCpuInfo =
    "processor\t: 0\nmodel name\t: Intel(R) Core(TM) i7-9700K CPU @ 3.60GHz\n"
    "cpu MHz\t\t: 3600.012\n\nprocessor\t: 1\nmodel name\t: Intel(R) Core(TM) i7-9700K CPU "
    "@ 3.60GHz\ncpu MHz\t\t: 800.000\n\n";
// Values are in kB: MemTotal 16777216 / 1024 gives the 16384 megabytes expected, and a SwapTotal
// of 0 gives a paging file of "0".
constexpr const char* kMemInfo =
    "MemTotal:       16777216 kB\nMemFree:         1234567 kB\nSwapTotal:             0 kB\n";
// A vendor line starts in the first column and its devices follow it indented by a tab; the "#"
// line is a comment the lookup passes over.
constexpr const char* kPciIds =
    "# pci.ids\n10de  NVIDIA Corporation\n\t2484  GA104 [GeForce RTX 3070]\n"
    "8086  Intel Corporation\n\t3e92  CoffeeLake-S GT2 [UHD Graphics 630]\n";

// Each test gets a new empty folder that stands for the machine's root, so a test sees only the
// files it writes itself.
class LinuxProbeTest : public ::testing::Test {
 protected:
  // Every path the probe reads is resolved beneath this folder. The kernel name and release come
  // from the sources rather than from a file, so every expected OS version ends with ", Linux
  // 6.1.0-18-amd64".
  LinuxProbeTest() {
    sources_.root = root_.path().string();
    sources_.kernelName = "Linux";
    sources_.kernelRelease = "6.1.0-18-amd64";
  }

  // A machine with an Intel adapter on card0 and the NVIDIA one the firmware started on.
  void LayOutMachine() {
    root_.Write("proc/cpuinfo", kCpuInfo);
    root_.Write("proc/meminfo", kMemInfo);
    root_.Write("etc/os-release",
                "NAME=\"Debian GNU/Linux\"\n"
                "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
    root_.Write("usr/share/hwdata/pci.ids", kPciIds);
    // card0 has boot_vga 0 and card1 has boot_vga 1, so card1 is chosen even though its number is
    // higher.
    Card(0, "0x8086", "0x3e92", "0", "i915");
    Card(1, "0x10de", "0x2484", "1", "nvidia");
    // A connector entry named like a card; the expected NVIDIA result shows it does not displace
    // card1.
    fs::create_directories(root_ / "sys/class/drm/card1-HDMI-A-1");
    // None of the expected facts contain this text; the driver version comes from the module's
    // version file instead.
    root_.Write("sys/class/drm/version", "drm 1.1.0 20060810\n");
    root_.Write("sys/module/nvidia/version", "535.104.05\n");
  }

  // A display adapter whose device is bound to `driver`, as sysfs links them.
  void Card(int number, const char* vendor, const char* device, const char* bootVga,
            const std::string& driver) {
    std::string card = "sys/class/drm/card" + std::to_string(number) + "/device/";
    root_.Write(card + "vendor", std::string(vendor) + "\n");
    root_.Write(card + "device", std::string(device) + "\n");
    // A null bootVga writes no flag file, which leaves only the card number to decide which
    // adapter is chosen.
    if (bootVga) root_.Write(card + "boot_vga", std::string(bootVga) + "\n");
    // An empty driver leaves the adapter unbound, with no driver link at all.
    if (driver.empty()) return;
    fs::path driverFolder = root_ / ("sys/bus/pci/drivers/" + driver);
    fs::create_directories(driverFolder);
    fs::create_directories(root_ / ("sys/module/" + driver));
    // With an error_code the call does not throw, so a repeat call for a driver that already has
    // its module link goes on. The card's own link below has no error_code and does throw.
    std::error_code ignored;
    fs::create_directory_symlink(root_ / ("sys/module/" + driver), driverFolder / "module",
                                 ignored);
    // The probe can follow card → driver → module to reach sys/module/<name>/version.
    fs::create_directory_symlink(driverFolder, root_ / (card + "driver"));
  }

  olvex::testing::TempDir root_{"olvex-probe-machine-"};
  platform::LinuxProbeSources sources_;
};

TEST_F(LinuxProbeTest, EveryFactOfALaidOutMachine) {
  LayOutMachine();
  SystemInfo info = platform::ProbeLinux(sources_);
  EXPECT_EQ(info.osVersion, "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64");
  // onlineProcessors is not set yet, so the count comes from the cpuinfo blocks.
  EXPECT_EQ(info.processors, "2");
  EXPECT_EQ(info.cpuSpeed, "3600");
  EXPECT_EQ(info.cpuName, "Intel(R) Core(TM) i7-9700K CPU @ 3.60GHz");
  EXPECT_EQ(info.videoCard, "NVIDIA Corporation GA104 [GeForce RTX 3070]");
  // The driver's name, then the version read through its module link.
  EXPECT_EQ(info.videoDriver, "nvidia 535.104.05");
  EXPECT_EQ(info.physicalMemory, "16384");
  EXPECT_EQ(info.pagingFile, "0");

  // The system's own count of online processors comes before cpuinfo's.
  sources_.onlineProcessors = 8;
  // With an online count set, cpuinfo's block count is ignored.
  EXPECT_EQ(platform::ProbeLinux(sources_).processors, "8");
}

TEST_F(LinuxProbeTest, NothingToReadCannotBeQueried) {
  SystemInfo info = platform::ProbeLinux(sources_);
  // With nothing laid out, only the kernel name and release remain for the version, and every
  // other fact becomes kCannotQueryData.
  EXPECT_EQ(info.osVersion, "Linux 6.1.0-18-amd64");
  for (const std::string* text : {&info.processors, &info.cpuSpeed, &info.cpuName, &info.videoCard,
                                  &info.videoDriver, &info.physicalMemory, &info.pagingFile}) {
    EXPECT_EQ(*text, kCannotQueryData);
  }
  sources_.kernelName.clear();
  sources_.kernelRelease.clear();
  // With no kernel data either, the version text is empty rather than kCannotQueryData.
  EXPECT_EQ(platform::ProbeLinuxVersion(sources_), "");
}

TEST_F(LinuxProbeTest, AdapterWithoutTheDatabaseOrAModuleVersion) {
  // No pci.ids file exists anywhere yet, so the name is built from the raw hex ids with their "0x"
  // removed.
  Card(0, "0x1002", "0x73bf", nullptr, "amdgpu");  // amdgpu's module has no version
  SystemInfo info = platform::ProbeLinux(sources_);
  EXPECT_EQ(info.videoCard, "Vendor 1002 Device 73bf");
  EXPECT_EQ(info.videoDriver, "amdgpu");

  // The first database found is used, in the usual order.
  root_.Write("usr/share/pci.ids", "1002  Last\n\t73bf  Navi 21\n");
  EXPECT_EQ(platform::ProbeLinux(sources_).videoCard, "Last Navi 21");
  // usr/share/misc/pci.ids wins over usr/share/pci.ids once both exist.
  root_.Write("usr/share/misc/pci.ids", "1002  AMD\n\t73bf  Navi 21 [Radeon RX 6800]\n");
  EXPECT_EQ(platform::ProbeLinux(sources_).videoCard, "AMD Navi 21 [Radeon RX 6800]");
}

TEST_F(LinuxProbeTest, AdapterChoiceAndItsDriver) {
  // Without a boot flag the lowest card number wins: card2 before card10.
  Card(10, "0x10de", "0x2484", nullptr, "");
  Card(2, "0x8086", "0x3e92", nullptr, "i915");
  root_.Write("usr/share/misc/pci.ids", kPciIds);
  SystemInfo info = platform::ProbeLinux(sources_);
  EXPECT_EQ(info.videoCard, "Intel Corporation CoffeeLake-S GT2 [UHD Graphics 630]");
  EXPECT_EQ(info.videoDriver, "i915");

  // A module version found by the driver's name when the driver names no module.
  fs::remove(root_ / "sys/bus/pci/drivers/i915/module");
  // With no module link to follow, the version is found under sys/module/<driver name>.
  root_.Write("sys/module/i915/version", "1.6.0\n");
  EXPECT_EQ(platform::ProbeLinux(sources_).videoDriver, "i915 1.6.0");

  // An unbound adapter has no driver; ids that are not hex name no card.
  root_.Write("sys/class/drm/card10/device/boot_vga", "1\n");
  // The boot flag now puts card10 ahead of card2, and since card10 has no driver link its driver
  // cannot be queried.
  info = platform::ProbeLinux(sources_);
  EXPECT_EQ(info.videoCard, "NVIDIA Corporation GA104 [GeForce RTX 3070]");
  EXPECT_EQ(info.videoDriver, kCannotQueryData);
  root_.Write("sys/class/drm/card10/device/device", "unknown\n");
  // A device id that is not hex gives kCannotQueryData, not a "Vendor … Device …" name.
  EXPECT_EQ(platform::ProbeLinux(sources_).videoCard, kCannotQueryData);
}

TEST_F(LinuxProbeTest, ClockFromCpufreqWhenCpuinfoHasNone) {
  // No "model name" or "cpu MHz" line, so the name comes from the Hardware line and the clock from
  // cpufreq.
  root_.Write("proc/cpuinfo", "processor\t: 0\nHardware\t: BCM2835\n");
  // cpufreq values are in kHz: 600000 / 1000 = 600 MHz.
  root_.Write("sys/devices/system/cpu/cpu0/cpufreq/scaling_cur_freq", "600000\n");
  EXPECT_EQ(platform::ProbeLinux(sources_).cpuSpeed, "600");
  root_.Write("sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "1800000\n");
  SystemInfo info = platform::ProbeLinux(sources_);
  // cpuinfo_max_freq wins over scaling_cur_freq once both exist.
  EXPECT_EQ(info.cpuSpeed, "1800");
  EXPECT_EQ(info.cpuName, "BCM2835");
  EXPECT_EQ(info.processors, "1");
}

TEST_F(LinuxProbeTest, MemoryInMegabytesAndSecondOsRelease) {
  // 536,346,624 bytes of memory and less than a megabyte of swap.
  root_.Write("proc/meminfo", "MemTotal: 523776 kB\nSwapTotal: 1023 kB\n");
  // Only the second os-release location exists, and its single quotes are stripped.
  root_.Write("usr/lib/os-release", "PRETTY_NAME='Arch Linux'\n");
  SystemInfo info = platform::ProbeLinux(sources_);
  // 523776 / 1024 = 511.5, truncated to 511; a SwapTotal of 1023 kB truncates to 0 in the same
  // way.
  EXPECT_EQ(info.physicalMemory, "511");
  EXPECT_EQ(info.pagingFile, "0");
  EXPECT_EQ(info.osVersion, "Arch Linux, Linux 6.1.0-18-amd64");

  // 64 GiB and 8 GiB: far beyond what 32 bits hold.
  root_.Write("proc/meminfo", "MemTotal: 67108864 kB\nSwapTotal: 8388608 kB\n");
  info = platform::ProbeLinux(sources_);
  // 67108864 / 1024 = 65536 and 8388608 / 1024 = 8192.
  EXPECT_EQ(info.physicalMemory, "65536");
  EXPECT_EQ(info.pagingFile, "8192");
}

TEST_F(LinuxProbeTest, BarsNeverReachTheFacts) {
  LayOutMachine();
  root_.Write("proc/cpuinfo", "processor : 0\nmodel name : Fast|CPU\ncpu MHz : 3000\n");
  root_.Write("etc/os-release", "PRETTY_NAME=\"Bar|OS\"\n");
  root_.Write("usr/share/hwdata/pci.ids", "10de  NV|IDIA\n\t2484  RTX|3070\n");
  root_.Write("sys/module/nvidia/version", "535|104\n");
  sources_.kernelRelease = "6.1|x";
  SystemInfo info = platform::ProbeLinux(sources_);
  // Bars are dropped from every source, including the kernel release passed in through the
  // sources.
  EXPECT_EQ(info.osVersion, "BarOS, Linux 6.1x");
  EXPECT_EQ(info.cpuName, "FastCPU");
  EXPECT_EQ(info.videoCard, "NVIDIA RTX3070");
  EXPECT_EQ(info.videoDriver, "nvidia 535104");
}

// This machine, against what its own files say.
TEST(ProbeSystemTest, ThisMachine) {
  SystemInfo info = platform::ProbeSystem();
  // The processor count must equal the system's own count of online processors.
  EXPECT_EQ(info.processors, std::to_string(sysconf(_SC_NPROCESSORS_ONLN)));

  std::optional<std::string> meminfo = olvex::testing::ReadFile("/proc/meminfo");
  ASSERT_TRUE(meminfo);
  std::optional<std::uint64_t> totalKiB = platform::ParseMemInfo(*meminfo).totalKiB;
  ASSERT_TRUE(totalKiB);
  double expectedMB = static_cast<double>(*totalKiB) / 1024.0;
  // Physical memory must lie within 1% of MemTotal / 1024, as parsed from the same file.
  EXPECT_NEAR(std::stod(info.physicalMemory), expectedMB, expectedMB * 0.01);
  EXPECT_NE(info.pagingFile, kCannotQueryData);

  EXPECT_NE(info.osVersion, "");
  // No fact on a real machine may hold a bar or be empty.
  for (const std::string* text :
       {&info.osVersion, &info.processors, &info.cpuSpeed, &info.cpuName, &info.videoCard,
        &info.videoDriver, &info.physicalMemory, &info.pagingFile}) {
    EXPECT_EQ(text->find('|'), std::string::npos) << *text;
    EXPECT_FALSE(text->empty());
  }
  // A known speed is digits only: no fraction and no unit.
  if (info.cpuSpeed != kCannotQueryData) {
    EXPECT_EQ(info.cpuSpeed.find_first_not_of("0123456789"), std::string::npos) << info.cpuSpeed;
  }
  // GetOSVersionText must give the same text as the full probe's osVersion.
  EXPECT_EQ(platform::GetOSVersionText(), info.osVersion);
}

}  // namespace
#endif  // _WIN32
