// A registry file in the .reg text format that regedit exports, standing in for the
// registry where there is none. Only HKEY_LOCAL_MACHINE is kept; the other hives are read
// past and dropped.
//
// Understood: the "Windows Registry Editor Version 5.00" and "REGEDIT4" first lines; a
// UTF-16LE file with its byte order mark (as regedit writes 5.00 files) or an 8-bit/UTF-8
// file, with or without a UTF-8 byte order mark; CR LF or LF line ends; sections
// [HKEY_LOCAL_MACHINE\Key] or [HKLM\Key]; [-Key] deleting a key with its subkeys; values
// "name"="text" (with \\ and \" escapes; any other backslash is kept as it stands),
// @= for the default value, dword:0000abcd, hex:.., hex(N):.. with lists continued by a
// trailing backslash, "name"=- deleting a value; ';' comment lines. In 5.00 files the bytes
// of hex(1), hex(2) and hex(7) string values are UTF-16LE and are turned into UTF-8, as
// RegQueryValueExA turns them into the 8-bit code page.
//
// A file without the first line holds nothing; a line that cannot be read is skipped (and
// after a section line that cannot be read, values are dropped until the next section).
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/registry.h"

namespace platform {

// A registry file bigger than this is treated as unreadable.
inline constexpr std::size_t kMaxRegistryFileBytes = 16 * 1024 * 1024;

class RegistryFile {
 public:
  RegistryFile() = default;

  // Reads the bytes of a registry file. Never fails: what cannot be read is left out.
  static RegistryFile Parse(std::string_view bytes);

  // The value `valueName` ("" for the default value) of the HKEY_LOCAL_MACHINE sub-key
  // `subKey`, with its data as RegQueryValueExA gives it: text with its terminating NUL, a
  // dword as four bytes least significant first, hex lists as their bytes. Key and value
  // names compare case-insensitively (ASCII letters); trailing backslashes of a key path
  // are ignored.
  std::optional<RegistryValue> Find(std::string_view subKey, std::string_view valueName) const;

  // Number of HKEY_LOCAL_MACHINE keys named in the file (a section makes its key exist).
  std::size_t KeyCount() const { return keys_.size(); }

  // The same keys holding the same values.
  bool operator==(const RegistryFile&) const = default;

 private:
  using Values = std::map<std::string, RegistryValue>;  // by lower-cased name
  using Keys = std::map<std::string, Values>;           // by lower-cased path
  explicit RegistryFile(Keys keys) : keys_(std::move(keys)) {}

  Keys keys_;
};

// UTF-16LE code units to UTF-8; a lone surrogate becomes '?' and an odd last byte is
// dropped. A zero unit becomes a zero byte, so multi-strings keep their separators.
std::string Utf16LeToUtf8(std::string_view bytes);

}  // namespace platform
