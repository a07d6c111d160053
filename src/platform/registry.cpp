// What reading a registry string does the same on every system.
#include "platform/registry.h"

namespace platform {

std::string ReadRegistryString(std::string_view subKey, std::string_view valueName) {
  std::optional<std::string> data = QueryMachineValue(subKey, valueName);
  // A value that does not fit the buffer fails as a whole.
  if (!data || data->size() > kRegistryBufferSize) return {};
  return data->substr(0, data->find('\0'));
}

}  // namespace platform
