#include <windows.h>

#include <vector>

#include "platform/executable.h"

namespace platform {

std::string ExecutablePath() {
  // A long install path does not fit MAX_PATH: grow the buffer until the name fits.
  std::vector<char> buffer(MAX_PATH);
  for (;;) {
    DWORD length = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return std::string();
    if (length < buffer.size()) return std::string(buffer.data(), length);
    if (buffer.size() >= 32768) return std::string();
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace platform
