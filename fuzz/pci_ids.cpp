// The PCI ids database searched for a vendor's and a device's names.
//
// Input: the database's bytes, then four bytes: the vendor and the device id.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/system_facts.h"

namespace {

std::string Hex4(unsigned id) {
  char text[8];
  std::snprintf(text, sizeof text, "%04x", id);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const unsigned vendor = provider.ConsumeIntegral<std::uint16_t>();
  const unsigned device = provider.ConsumeIntegral<std::uint16_t>();
  const std::string database = provider.ConsumeRemainingBytesAsString();
  const std::string name = platform::PciDeviceName(database, vendor, device);

  // Never empty; unknown parts are written as lspci writes them.
  FUZZ_CHECK(name.find(' ') != std::string::npos);
  const std::string unknownDevice = " Device " + Hex4(device);
  std::string lower = database;
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower.find(Hex4(vendor)) == std::string::npos) {
    FUZZ_CHECK(name == "Vendor " + Hex4(vendor) + unknownDevice);
  }

  // The first entry of a vendor is the one read: a vendor written ahead of the database,
  // with the device among its own, names both.
  const std::string ahead = Hex4(vendor) + "  Fuzz Vendor\n\t" + Hex4(device ^ 1) + "  Other\n\t" +
                            Hex4(device) + "  Fuzz Device\n" + database;
  FUZZ_CHECK(platform::PciDeviceName(ahead, vendor, device) == "Fuzz Vendor Fuzz Device");
  // A vendor ahead without the device: the device is looked for under that vendor only.
  const std::string without = Hex4(vendor) + "  Fuzz Vendor\n" + database;
  const std::string found = platform::PciDeviceName(without, vendor, device);
  FUZZ_CHECK(found.rfind("Fuzz Vendor ", 0) == 0);

  const std::string crlf = fuzz::WithCrLf(database);
  FUZZ_CHECK(platform::PciDeviceName(crlf, vendor, device) == name);
  return 0;
}
