#include <filesystem>
#include <system_error>

#include "platform/executable.h"

namespace platform {

std::string ExecutablePath() {
  // The kernel's link to the running image survives any working directory and start name.
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.string();
}

}  // namespace platform
