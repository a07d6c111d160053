// Reading the system's descriptions of itself, on samples in the formats the kernel, the
// distributions and the PCI ids database write.
#include "platform/system_facts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using platform::CpuFacts;

// Two processors of an x86 machine, abridged; the clock is deliberately just below a whole MHz.
constexpr const char* kX86CpuInfo =
    "processor\t: 0\n"
    "vendor_id\t: AuthenticAMD\n"
    "cpu family\t: 15\n"
    "model\t\t: 75\n"
    "model name\t: AMD Athlon(tm) 64 X2 Dual Core Processor 4800+\n"
    "stepping\t: 2\n"
    "cpu MHz\t\t: 2499.999\n"
    "cache size\t: 512 KB\n"
    "flags\t\t: fpu vme de pse tsc msr pae mce cx8 apic sep mtrr pge mca cmov\n"
    "\n"
    "processor\t: 1\n"
    "vendor_id\t: AuthenticAMD\n"
    "model name\t: AMD Athlon(tm) 64 X2 Dual Core Processor 4800+\n"
    "cpu MHz\t\t: 1000.000\n"
    "\n";

// A 32-bit ARM board on an older kernel: no clock, the core named by "Processor".
constexpr const char* kOldArmCpuInfo =
    "Processor\t: ARMv7 Processor rev 10 (v7l)\n"
    "processor\t: 0\n"
    "BogoMIPS\t: 790.52\n"
    "\n"
    "processor\t: 1\n"
    "BogoMIPS\t: 790.52\n"
    "\n"
    "Features\t: swp half thumb fastmult vfp edsp neon vfpv3 tls\n"
    "CPU implementer\t: 0x41\n"
    "CPU part\t: 0xc09\n"
    "\n"
    "Hardware\t: Freescale i.MX 6Quad/DualLite (Device Tree)\n"
    "Revision\t: 0000\n";

// A 64-bit ARM phone: only the SoC has a name.
constexpr const char* kArm64CpuInfo =
    "processor\t: 0\r\n"
    "BogoMIPS\t: 38.40\r\n"
    "Features\t: fp asimd evtstrm aes pmull sha1 sha2 crc32 atomics\r\n"
    "CPU implementer\t: 0x51\r\n"
    "\r\n"
    "processor\t: 1\r\n"
    "processor\t: 2\r\n"
    "processor\t: 3\r\n"
    "Hardware\t: Qualcomm Technologies, Inc SM8150\r\n";

// processors counts lower-case "processor" lines; mhz is the first "cpu MHz" line truncated, so
// 2499.999 gives 2499 and the second's 1000.000 is ignored; the old ARM sample, having both, shows
// the "Processor" line chosen over "Hardware" for the name.
TEST(ParseCpuInfoTest, SamplesOfEachKind) {
  CpuFacts x86 = platform::ParseCpuInfo(kX86CpuInfo);
  EXPECT_EQ(x86.processors, 2u);
  EXPECT_EQ(x86.mhz, 2499u);  // rounded down, and the first processor's
  EXPECT_EQ(x86.name, "AMD Athlon(tm) 64 X2 Dual Core Processor 4800+");

  CpuFacts arm = platform::ParseCpuInfo(kOldArmCpuInfo);
  EXPECT_EQ(arm.processors, 2u);  // the capitalised "Processor" line is no processor
  EXPECT_EQ(arm.mhz, std::nullopt);
  EXPECT_EQ(arm.name, "ARMv7 Processor rev 10 (v7l)");

  // This sample ends its lines with CR LF, and the expected name has no trailing CR, so the CR
  // must be stripped.
  CpuFacts arm64 = platform::ParseCpuInfo(kArm64CpuInfo);
  EXPECT_EQ(arm64.processors, 4u);
  EXPECT_EQ(arm64.mhz, std::nullopt);
  EXPECT_EQ(arm64.name, "Qualcomm Technologies, Inc SM8150");
}

TEST(ParseCpuInfoTest, UnreadableFieldsAreLeftOut) {
  // Empty input gives zero processors, no clock and an empty name.
  CpuFacts empty = platform::ParseCpuInfo("");
  EXPECT_EQ(empty.processors, 0u);
  EXPECT_EQ(empty.mhz, std::nullopt);
  EXPECT_EQ(empty.name, "");

  // A virtual machine reporting no clock, a cut-off last line, and lines without a colon.
  CpuFacts odd = platform::ParseCpuInfo(
      "processor : 0\ncpu MHz : 0.000\nmodel name :   Virtual CPU  \ngarbage\nprocessor : 1");
  EXPECT_EQ(odd.processors, 2u);
  EXPECT_EQ(odd.mhz, std::nullopt);
  EXPECT_EQ(odd.name, "Virtual CPU");
  // A clock that is not a number, or one too large to hold, gives no value rather than a partial
  // or wrapped number.
  EXPECT_EQ(platform::ParseCpuInfo("cpu MHz : fast\n").mhz, std::nullopt);
  EXPECT_EQ(platform::ParseCpuInfo("cpu MHz : 99999999999999999999\n").mhz, std::nullopt);
}

// Totals are read from MemTotal and SwapTotal as written, in kB; a SwapTotal of 0 is a known zero,
// while a missing MemTotal or an unreadable SwapTotal gives nullopt.
TEST(ParseMemInfoTest, TotalsInKiB) {
  platform::MemoryFacts sixteen = platform::ParseMemInfo(
      "MemTotal:       16777216 kB\n"
      "MemFree:         8123456 kB\n"
      "SwapCached:            0 kB\n"
      "SwapTotal:             0 kB\n"
      "SwapFree:              0 kB\n");
  EXPECT_EQ(sixteen.totalKiB, 16777216u);
  EXPECT_EQ(sixteen.swapKiB, 0u);

  platform::MemoryFacts none = platform::ParseMemInfo("MemFree: 12 kB\nSwapTotal: lots\n");
  EXPECT_EQ(none.totalKiB, std::nullopt);
  EXPECT_EQ(none.swapKiB, std::nullopt);
}

// Bytes divided by 1048576, rounded down: 1048575 gives 0 and 536346624 gives 511; the full 64
// bits are kept, so 6442450944 gives 6144 and UINT64_MAX gives 17592186044415 instead of wrapping
// at 32 bits.
TEST(MegabytesTextTest, WholeMegabytesRoundedDownInFullWidth) {
  const struct {
    std::uint64_t bytes;
    const char* expected;
  } cases[] = {
      {536346624u, "511"},
      {1048575u, "0"},
      {0u, "0"},
      {1048576u, "1"},
      {4294967295u, "4095"},
      {6442450944u, "6144"},  // beyond 32 bits
      {UINT64_MAX, "17592186044415"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::MegabytesText(c.bytes), c.expected) << c.bytes;
}

// Kilohertz divided by 1000 and rounded down after trimming spaces, so 1999999 gives 1999; a
// result below 1 MHz, an empty text, a non-number and a number followed by a unit all give no
// value.
TEST(MegahertzFromKilohertzTest, WholeMegahertzOfACpufreqFile) {
  EXPECT_EQ(platform::MegahertzFromKilohertz("3600000\n"), 3600u);
  EXPECT_EQ(platform::MegahertzFromKilohertz("  1999999 "), 1999u);
  EXPECT_EQ(platform::MegahertzFromKilohertz("999\n"), std::nullopt);  // below 1 MHz
  EXPECT_EQ(platform::MegahertzFromKilohertz(""), std::nullopt);
  EXPECT_EQ(platform::MegahertzFromKilohertz("<unknown>\n"), std::nullopt);
  EXPECT_EQ(platform::MegahertzFromKilohertz("1800000 kHz"), std::nullopt);
}

// Quoting is undone as a shell would: inside double quotes a backslash escapes only a quote,
// backslash, dollar or backtick, so \n stays two characters; single quotes are literal and ''
// joins two quoted parts; unquoted, a backslash escapes the next character and a space ends the
// value. The last PRETTY_NAME wins, NAME is used when it is missing or empty, keys must match
// whole, and commented lines are skipped.
TEST(OsReleasePrettyNameTest, QuotingUndone) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n"
       "VERSION_ID=\"12\"\n",
       "Debian GNU/Linux 12 (bookworm)"},
      {"# comment\r\nNAME=Fedora\r\nPRETTY_NAME='Fedora Linux 39 (Workstation Edition)'\r\n",
       "Fedora Linux 39 (Workstation Edition)"},
      {R"(PRETTY_NAME="Say \"hi\" \\ \$HOME \`x\` \n")", R"(Say "hi" \ $HOME `x` \n)"},
      {R"(PRETTY_NAME='It''s \"raw\"')", R"(Its \"raw\")"},
      {"PRETTY_NAME=Alpine\\ Linux\\ v3.19\n", "Alpine Linux v3.19"},
      {"PRETTY_NAME=Alpine Linux\n", "Alpine"},
      {"PRETTY_NAME=\"Old\"\nPRETTY_NAME=\"New\"\n", "New"},
      {"NAME=\"Void\"\nID=void\n", "Void"},
      {"PRETTY_NAME=\"\"\nNAME=Gentoo\n", "Gentoo"},
      {"  PRETTY_NAME=\"Indented\"  \n", "Indented"},
      {"PRETTY_NAME_EXTRA=\"no\"\n#PRETTY_NAME=\"no\"\n", ""},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::OsReleasePrettyName(c.text), c.expected) << c.text;
}

// The second and third arguments are joined by a space and follow the first after ", "; empty
// parts and their separators are left out, so all empty gives an empty text.
TEST(LinuxVersionTextTest, JoinsWhatIsKnown) {
  EXPECT_EQ(platform::LinuxVersionText("Debian GNU/Linux 12 (bookworm)", "Linux", "6.1.0-18-amd64"),
            "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64");
  EXPECT_EQ(platform::LinuxVersionText("", "Linux", "6.1.0-18-amd64"), "Linux 6.1.0-18-amd64");
  EXPECT_EQ(platform::LinuxVersionText("Debian GNU/Linux 12 (bookworm)", "", ""),
            "Debian GNU/Linux 12 (bookworm)");
  EXPECT_EQ(platform::LinuxVersionText("", "", ""), "");
}

// Takes an optional 0x or 0X prefix, hex digits of either case and a trailing newline; an empty
// text, a bare prefix, a non-hex digit, or nine digits, which go beyond 32 bits, give no value.
TEST(ParseHexIdTest, SysfsAndDatabaseSpellings) {
  EXPECT_EQ(platform::ParseHexId("0x10de\n"), 0x10deu);
  EXPECT_EQ(platform::ParseHexId("10DE"), 0x10deu);
  EXPECT_EQ(platform::ParseHexId("0X1002"), 0x1002u);
  EXPECT_EQ(platform::ParseHexId(""), std::nullopt);
  EXPECT_EQ(platform::ParseHexId("0x"), std::nullopt);
  EXPECT_EQ(platform::ParseHexId("10dg"), std::nullopt);
  EXPECT_EQ(platform::ParseHexId("0x123456789"), std::nullopt);
}

// An excerpt in the database's own layout: tabs, a subsystem line, a comment, the classes.
constexpr const char* kPciIds =
    "#\tList of PCI ID's\n"
    "#\n"
    "# Syntax:\n"
    "# vendor  vendor_name\n"
    "#\tdevice  device_name\t\t\t\t<-- single tab\n"
    "#\t\tsubvendor subdevice  subsystem_name\t<-- two tabs\n"
    "\n"
    "0e11  Compaq Computer Corporation\n"
    "\t0001  PCI to EISA Bridge\n"
    "10de  NVIDIA Corporation\n"
    "\t0020  NV4 [Riva TNT]\n"
    "\t0253  NV25 [GeForce4 Ti 4200]\n"
    "\t\t1043 8030  V8460 Ultra\n"
    "# 2484 was here once\n"
    "\t2484  GA104 [GeForce RTX 3070]\n"
    "10df  Emulex Corporation\n"
    "\t0020  Emulex Device 0020\n"
    "1002  Advanced Micro Devices, Inc. [AMD/ATI]\n"
    "\t4e48  R350 [Radeon 9800 Pro]\n"
    "\n"
    "# List of known device classes, subclasses and programming interfaces\n"
    "C 03  Display controller\n"
    "\t00  VGA compatible controller\n"
    "\t\t00  VGA controller\n";

// A device matches only on a single-tab line under its own vendor, giving the vendor name, a space
// and the device name; otherwise the ids appear as four lower-case hex digits with a known
// vendor's name kept. Two-tab subsystem lines and the class section never match, and a comment
// inside a vendor's block does not end it, as 2484 shows.
TEST(PciDeviceNameTest, LooksUpVendorAndDevice) {
  const struct {
    unsigned vendor, device;
    const char* expected;
  } cases[] = {
      {0x10de, 0x0253, "NVIDIA Corporation NV25 [GeForce4 Ti 4200]"},
      {0x10de, 0x2484, "NVIDIA Corporation GA104 [GeForce RTX 3070]"},
      {0x1002, 0x4e48, "Advanced Micro Devices, Inc. [AMD/ATI] R350 [Radeon 9800 Pro]"},
      {0x10df, 0x0020, "Emulex Corporation Emulex Device 0020"},  // not NVIDIA's 0020
      {0x0e11, 0x0020, "Compaq Computer Corporation Device 0020"},
      {0x10de, 0x8030, "NVIDIA Corporation Device 8030"},  // a subsystem is no device
      {0x10de, 0x0001, "NVIDIA Corporation Device 0001"},  // another vendor's device
      {0x1234, 0xabcd, "Vendor 1234 Device abcd"},
      {0x0003, 0x0000, "Vendor 0003 Device 0000"},  // a class line is no vendor
  };
  for (const auto& c : cases) {
    // std::hex prints the ids in the database's own spelling in the failure message.
    EXPECT_EQ(platform::PciDeviceName(kPciIds, c.vendor, c.device), c.expected)
        << std::hex << c.vendor << ":" << c.device;
  }
}

// With no usable database both ids are printed; CR LF line ends are accepted, and the CR appears
// in neither name.
TEST(PciDeviceNameTest, WithoutADatabaseTheIdsAreShown) {
  EXPECT_EQ(platform::PciDeviceName("", 0x10de, 0x2484), "Vendor 10de Device 2484");
  EXPECT_EQ(platform::PciDeviceName("garbage\n\t\tmore\n", 0x1002, 0x4e48),
            "Vendor 1002 Device 4e48");
  // Lines ending CR LF, as a database copied from Windows has them.
  EXPECT_EQ(platform::PciDeviceName("1002  ATI\r\n\t4e48  Radeon 9800 Pro\r\n", 0x1002, 0x4e48),
            "ATI Radeon 9800 Pro");
}

}  // namespace
