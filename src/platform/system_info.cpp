// What the system probe does the same on every system: the registry value reader, the
// operating-system text for a version record, and the texts' clean-up. The gathering itself
// is in posix/ and win32/.
#include "platform/system_info.h"

#include <cstdint>
#include <optional>

#include "platform/registry.h"

namespace platform {

std::string QueryRegistryValue(std::string_view keyPath, std::string_view valueName) {
  std::optional<RegistryValue> value = ReadMachineValue(keyPath, valueName);
  if (!value || value->data.size() > kRegistryBufferSize) return kCannotQueryData;
  if (value->type == kRegDword) {
    // Read again into a 32-bit number: more than four bytes do not fit it.
    if (value->data.size() > 4) return kCannotQueryData;
    std::uint32_t number = 0;
    for (std::size_t i = 0; i < value->data.size(); ++i) {
      number |= static_cast<std::uint32_t>(static_cast<unsigned char>(value->data[i])) << (8 * i);
    }
    return std::to_string(number);
  }
  // Any other type is taken as text, so a multi-string gives its first string.
  return value->data.substr(0, value->data.find('\0'));
}

std::string OSVersionText(unsigned platformId, unsigned major, unsigned minor,
                          std::string_view servicePack) {
  // Only an upper-case letter counts, as the 9x releases wrote it ("B", "C", " A ").
  char second = servicePack.size() > 1 ? servicePack[1] : '\0';
  std::string base;
  if (platformId == 1) {
    if (major == 4 && minor == 0) {
      base = "Windows 95";
      if (second == 'C' || second == 'B') base += " OSR2 ";
    } else if (major == 4 && minor == 10) {
      base = "Windows 98";
      if (second == 'A') base += " SE ";
    } else if (major == 4 && minor == 90) {
      base = "Windows Millennium Edition ";
    }
  } else if (platformId == 2) {
    if (major == 5 && minor == 2) {
      base = "Windows Server 2003 ";
    } else if (major == 5 && minor == 1) {
      base = "Windows XP ";
    } else if (major == 5 && minor == 0) {
      base = "Windows 2000 ";
    } else if (major <= 4) {
      base = "Windows NT ";
    }
  } else {
    base = "Unsupported or Unknown ";
  }
  return base + std::string(servicePack);
}

std::string TrimAdapterKey(std::string_view deviceValue) {
  // A set of characters, not a prefix: trimming stops at the first character outside it, such
  // as the upper-case "S" of "System" or the "C" of "Cannot query data.".
  std::size_t start = deviceValue.find_first_not_of("\\Registry\\Machine");
  if (start == std::string_view::npos) return std::string();
  return std::string(deviceValue.substr(start));
}

std::string WithoutBars(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    if (c != '|') clean += c;
  }
  return clean;
}

}  // namespace platform
