// Reading the machine-wide registry (HKEY_LOCAL_MACHINE), read only.
//
// On Windows this is the registry itself. Elsewhere it is a registry file in the .reg text
// format, read from $OLVEX_REGISTRY, else $XDG_CONFIG_HOME/olvex/registry.reg, else
// $HOME/.config/olvex/registry.reg; the file is read again on every call.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The buffer Olvex reads a registry value into: a longer value is not read at all.
inline constexpr std::size_t kRegistryBufferSize = 260;

// Value types, numbered as Windows numbers them (REG_SZ, ...).
enum RegistryType : unsigned long {
  kRegNone = 0,
  kRegSz = 1,
  kRegExpandSz = 2,
  kRegBinary = 3,
  kRegDword = 4,
  kRegMultiSz = 7,
};

// One value as RegQueryValueExA gives it: its type and its raw data.
struct RegistryValue {
  unsigned long type = kRegNone;
  std::string data;

  friend bool operator==(const RegistryValue&, const RegistryValue&) = default;
};

// The raw data of a value under HKEY_LOCAL_MACHINE as RegQueryValueExA gives it: a string
// value comes with its terminating NUL, a dword as its four bytes, least significant first.
// Nothing when the key or the value cannot be read. Key and value names are compared
// case-insensitively.
std::optional<std::string> QueryMachineValue(std::string_view subKey, std::string_view valueName);

// The same read, with the value's type, for callers that treat a dword differently.
std::optional<RegistryValue> ReadMachineValue(std::string_view subKey, std::string_view valueName);

// Olvex's own key; its value "Folder" names Olvex's install folder.
inline constexpr const char* kOlvexKey = "SOFTWARE\\Quorlan\\Olvex";

// A string value as Olvex's windows read it: the value's data (of any type) read into a
// 260-byte buffer, up to its first NUL. Empty on any failure, and for a value that does not
// fit the buffer.
std::string ReadRegistryString(std::string_view subKey, std::string_view valueName);

}  // namespace platform
