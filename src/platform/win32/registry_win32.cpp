// The registry itself: HKEY_LOCAL_MACHINE opened for reading.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <optional>
#include <string>
#include <utility>

#include "platform/registry.h"

namespace platform {

std::optional<RegistryValue> ReadMachineValue(std::string_view subKey, std::string_view valueName) {
  std::string key(subKey);
  std::string name(valueName);
  // A NUL would cut the name short and read another key or value.
  if (key.find('\0') != std::string::npos || name.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  HKEY handle = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::optional<RegistryValue> result;
  DWORD type = REG_NONE;
  DWORD size = 0;
  LONG status = RegQueryValueExA(handle, name.c_str(), nullptr, &type, nullptr, &size);
  // The value may grow between asking its size and reading it: a few tries, then give up.
  for (int attempt = 0; status == ERROR_SUCCESS && attempt < 4; ++attempt) {
    std::string data(size, '\0');
    DWORD got = size;
    status = RegQueryValueExA(handle, name.c_str(), nullptr, &type,
                              reinterpret_cast<LPBYTE>(data.data()), &got);
    if (status == ERROR_SUCCESS) {
      data.resize(got);
      result = RegistryValue{type, std::move(data)};
    } else if (status == ERROR_MORE_DATA) {
      size = got;
      status = ERROR_SUCCESS;
      continue;
    }
    break;
  }
  RegCloseKey(handle);
  return result;
}

std::optional<std::string> QueryMachineValue(std::string_view subKey, std::string_view valueName) {
  std::optional<RegistryValue> value = ReadMachineValue(subKey, valueName);
  if (!value) return std::nullopt;
  return std::move(value->data);
}

}  // namespace platform
