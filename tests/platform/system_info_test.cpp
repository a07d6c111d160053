// The probe's texts: the operating-system text for every version record, the adapter key
// trim, "|" removal, and the registry value reader.
#include "platform/system_info.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace {

using platform::kCannotQueryData;

// One call to OSVersionText: platform id, major and minor version, the service-pack text, and the
// exact result.
struct VersionCase {
  unsigned platformId, major, minor;
  const char* servicePack;
  const char* expected;
};

// The result is a system name followed directly by the service-pack text, with no separator added.
// Family 2 names 5.2, 5.1, 5.0 and every major 4, 3 or 0 as NT, family 1 names 4.0, 4.10 and 4.90,
// any other id gives "Unsupported or Unknown ", and other versions give the service-pack text
// alone.
TEST(OSVersionTextTest, EveryRowOfTheTable) {
  // For 4.0 a second character of 'B' or 'C' adds " OSR2 ", so " B" gives "Windows 95" + " OSR2 "
  // + " B" with two spaces; for 4.10 an 'A' adds " SE "; lower case, other letters or a
  // one-character text add nothing.
  const VersionCase cases[] = {
      // The 9x family; only an upper-case second character adds OSR2 or SE.
      {1, 4, 0, "", "Windows 95"},
      {1, 4, 0, " B", "Windows 95 OSR2  B"},
      {1, 4, 0, " C", "Windows 95 OSR2  C"},
      {1, 4, 0, "xCx", "Windows 95 OSR2 xCx"},
      {1, 4, 0, " b", "Windows 95 b"},
      {1, 4, 0, " c", "Windows 95 c"},
      {1, 4, 0, " A", "Windows 95 A"},
      {1, 4, 0, "B", "Windows 95B"},  // no second character
      {1, 4, 10, "", "Windows 98"},
      {1, 4, 10, " A ", "Windows 98 SE  A "},
      {1, 4, 10, " a ", "Windows 98 a "},
      {1, 4, 10, " B", "Windows 98 B"},
      {1, 4, 10, "A", "Windows 98A"},
      {1, 4, 90, "", "Windows Millennium Edition "},
      {1, 4, 90, " A ", "Windows Millennium Edition  A "},
      {1, 4, 1, "", ""},
      {1, 4, 3, "x", "x"},
      {1, 5, 0, "", ""},
      {1, 3, 10, " A ", " A "},
      // The NT family.
      {2, 5, 2, "Service Pack 1", "Windows Server 2003 Service Pack 1"},
      {2, 5, 1, "Service Pack 2", "Windows XP Service Pack 2"},
      {2, 5, 1, "", "Windows XP "},
      {2, 5, 0, "Service Pack 4", "Windows 2000 Service Pack 4"},
      {2, 5, 3, "", ""},
      {2, 5, 9, "Service Pack 1", "Service Pack 1"},
      {2, 4, 0, "Service Pack 6", "Windows NT Service Pack 6"},
      {2, 4, 90, "", "Windows NT "},
      {2, 3, 51, "Service Pack 5", "Windows NT Service Pack 5"},
      {2, 0, 0, "", "Windows NT "},
      {2, 6, 0, "", ""},
      {2, 6, 1, "Service Pack 1", "Service Pack 1"},
      {2, 10, 0, "", ""},
      // Any other family.
      {0, 4, 0, "", "Unsupported or Unknown "},
      {0, 5, 1, "Service Pack 2", "Unsupported or Unknown Service Pack 2"},
      {3, 4, 0, " B", "Unsupported or Unknown  B"},
  };
  for (const VersionCase& c : cases) {
    EXPECT_EQ(platform::OSVersionText(c.platformId, c.major, c.minor, c.servicePack), c.expected)
        << "platform " << c.platformId << ", " << c.major << "." << c.minor << ", \""
        << c.servicePack << "\"";
  }
}

// Leading characters are dropped while they are among those of "\Registry\Machine\", so the trim
// can run into the key: lower-case s, h, a and r are in the set, turning "software" into "oftware"
// and "hardware" into "dware", while upper-case E or S is not and stops it.
TEST(TrimAdapterKeyTest, TrimsACharacterSetNotAPrefix) {
  const struct {
    const char* value;
    const char* expected;
  } cases[] = {
      {"\\Registry\\Machine\\System\\ControlSet001\\Video\\{23A77BF7-ED96-40EC}\\0000",
       "System\\ControlSet001\\Video\\{23A77BF7-ED96-40EC}\\0000"},
      {"\\Registry\\Machine\\Hardware\\X", "Hardware\\X"},
      // Lower-case letters of the set go too, and upper-case ones outside it stop the trim.
      {"\\Registry\\Machine\\software\\x", "oftware\\x"},
      {"\\Registry\\Machine\\hardware\\x", "dware\\x"},
      {"\\REGISTRY\\MACHINE\\System", "EGISTRY\\MACHINE\\System"},
      {"Machine\\\\System", "System"},
      {"Cannot query data.", "Cannot query data."},
      {"System\\X", "System\\X"},
      {"\\Registry\\Machine\\", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::TrimAdapterKey(c.value), c.expected) << c.value;
  }
}

// Every '|' is removed wherever it stands, and nothing else changes.
TEST(WithoutBarsTest, RemovesEveryBar) {
  EXPECT_EQ(platform::WithoutBars("|Radeon | 9800|Pro||"), "Radeon  9800Pro");
  EXPECT_EQ(platform::WithoutBars("||"), "");
  EXPECT_EQ(platform::WithoutBars("Cannot query data."), "Cannot query data.");
}

#ifndef _WIN32
// The reader over a registry file standing in for the machine's registry.
class QueryRegistryValueTest : public ::testing::Test {
 protected:
  // Writes the lines under a REGEDIT4 header and points OLVEX_REGISTRY at the file; emplace
  // replaces any earlier ScopedEnv, so a second Use in one test switches to the new file.
  void Use(const std::string& values) {
    std::string path = root_.Write("machine.reg", "REGEDIT4\n\n" + values);
    registry_.emplace("OLVEX_REGISTRY", path);
  }

  // Renders bytes as the comma-separated two-digit hex list a hex: line takes; pop_back drops the
  // final comma, so the input must not be empty.
  static std::string HexBytes(const std::string& bytes) {
    std::string list;
    for (unsigned char c : bytes) {
      char pair[4];
      std::snprintf(pair, sizeof pair, "%02x,", c);
      list += pair;
    }
    list.pop_back();
    return list;
  }

  olvex::testing::TempDir root_{"olvex-probe-registry-"};
  // Stays empty until Use, so the variable is set only once a file has been written.
  std::optional<olvex::testing::ScopedEnv> registry_;
};

constexpr const char* kCpu = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";

TEST_F(QueryRegistryValueTest, ValuesByType) {
  Use(R"([HKEY_LOCAL_MACHINE\HARDWARE\DESCRIPTION\System\CentralProcessor\0]
"~MHz"=dword:00000a22
"Max"=dword:ffffffff
"TextMHz"="2594"
"ProcessorNameString"="AMD Athlon(tm) XP 2400+"
"Empty"=""
"Drivers"=hex(7):61,74,69,32,64,76,61,67,00,61,74,69,32,00,00
"Binary"=hex:41,42,00,43
"NoNul"=hex:41,42,43
"ShortDword"=hex(4):07,01
"LongDword"=hex(4):01,00,00,00,00
)");
  // Results are text: a dword prints in decimal, so 00000a22 gives "2594" and ffffffff gives
  // "4294967295"; a multi-string gives its first string, binary data reads as text up to its first
  // NUL, and a two-byte hex(4) 07,01 reads little-endian as 0x0107, "263", while five bytes do not
  // fit and fail.
  const struct {
    const char* value;
    const char* expected;
  } cases[] = {
      {"~MHz", "2594"},
      {"Max", "4294967295"},
      {"TextMHz", "2594"},  // the same figure as text, unchanged
      {"ProcessorNameString", "AMD Athlon(tm) XP 2400+"},
      {"processornamestring", "AMD Athlon(tm) XP 2400+"},
      {"Empty", ""},
      {"Drivers", "ati2dvag"},  // a multi-string's first string
      {"Binary", "AB"},
      {"NoNul", "ABC"},
      {"ShortDword", "263"},
      {"LongDword", kCannotQueryData},  // does not fit a 32-bit number
      {"Missing", kCannotQueryData},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::QueryRegistryValue(kCpu, c.value), c.expected) << c.value;
  }
  // A key that exists only as a parent of the section, and a key that is the failure text itself,
  // both give the failure text.
  EXPECT_EQ(platform::QueryRegistryValue("HARDWARE\\DESCRIPTION\\System", "~MHz"),
            kCannotQueryData);
  EXPECT_EQ(platform::QueryRegistryValue("Cannot query data.", "~MHz"), kCannotQueryData);
}

TEST_F(QueryRegistryValueTest, ValuesThatDoNotFitTheBufferCannotBeQueried) {
  // 260 bytes fit the buffer, NUL included; one more does not.
  Use("[HKEY_LOCAL_MACHINE\\HARDWARE\\X]\n\"Fits\"=\"" + std::string(259, 'a') +
      "\"\n\"TooLong\"=\"" + std::string(260, 'b') +
      "\"\n\"BinaryFits\"=hex:" + HexBytes(std::string(260, 'c')) + "\n\"BinaryTooLong\"=hex:" +
      HexBytes(std::string(261, 'd')) + "\n\"LongBinaryWithEarlyNul\"=hex:" +
      HexBytes("ok" + std::string(1, '\0') + std::string(300, 'e')) + "\n");
  EXPECT_EQ(platform::QueryRegistryValue("HARDWARE\\X", "Fits"), std::string(259, 'a'));
  EXPECT_EQ(platform::QueryRegistryValue("HARDWARE\\X", "TooLong"), kCannotQueryData);
  EXPECT_EQ(platform::QueryRegistryValue("HARDWARE\\X", "BinaryFits"), std::string(260, 'c'));
  EXPECT_EQ(platform::QueryRegistryValue("HARDWARE\\X", "BinaryTooLong"), kCannotQueryData);
  EXPECT_EQ(platform::QueryRegistryValue("HARDWARE\\X", "LongBinaryWithEarlyNul"),
            kCannotQueryData);
}

// The adapter's texts as the probe finds them: the device map names the adapter key.
TEST_F(QueryRegistryValueTest, AdapterKeyFromTheDeviceMap) {
  Use(R"([HKEY_LOCAL_MACHINE\HARDWARE\DEVICEMAP\VIDEO]
"\\Device\\Video0"="\\Registry\\Machine\\System\\ControlSet001\\Video\\{23A77BF7}\\0000"
[HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\Video\{23A77BF7}\0000]
"Device Description"="NVIDIA GeForce4 Ti 4600"
"InstalledDisplayDrivers"=hex(7):6e,76,34,5f,64,69,73,70,00,6e,76,00,00
)");
  // The device map holds a full \Registry\Machine path; TrimAdapterKey turns it into the path
  // below the hive that QueryRegistryValue takes.
  std::string key = platform::TrimAdapterKey(
      platform::QueryRegistryValue("HARDWARE\\DEVICEMAP\\VIDEO", "\\Device\\Video0"));
  EXPECT_EQ(key, "System\\ControlSet001\\Video\\{23A77BF7}\\0000");
  EXPECT_EQ(platform::QueryRegistryValue(key, "Device Description"), "NVIDIA GeForce4 Ti 4600");
  EXPECT_EQ(platform::QueryRegistryValue(key, "InstalledDisplayDrivers"), "nv4_disp");

  // No device map: the failure text is the key, and both reads fail with it.
  Use("[HKEY_LOCAL_MACHINE\\SYSTEM\\ControlSet001\\Video\\{23A77BF7}\\0000]\n"
      "\"Device Description\"=\"NVIDIA GeForce4 Ti 4600\"\n");
  // The failed read gives kCannotQueryData, which the trim leaves whole because its leading 'C'
  // stops it; used as a key, that text fails again.
  key = platform::TrimAdapterKey(
      platform::QueryRegistryValue("HARDWARE\\DEVICEMAP\\VIDEO", "\\Device\\Video0"));
  EXPECT_EQ(key, kCannotQueryData);
  EXPECT_EQ(platform::QueryRegistryValue(key, "Device Description"), kCannotQueryData);
  EXPECT_EQ(platform::QueryRegistryValue(key, "InstalledDisplayDrivers"), kCannotQueryData);
}
#endif  // _WIN32

}  // namespace
