// The registry where there is none: a .reg file, read again on every call (it is small
// and read a handful of times at start-up, and an edit shows without a restart).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/registry.h"
#include "platform/registry_file.h"

namespace platform {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string RegistryFilePath() {
  std::string path = Environment("OLVEX_REGISTRY");
  if (!path.empty()) return path;
  std::string config = Environment("XDG_CONFIG_HOME");
  if (config.empty()) {
    std::string home = Environment("HOME");
    if (home.empty()) return std::string();
    config = home + "/.config";
  }
  return config + "/olvex/registry.reg";
}

// The whole file, or nothing when it is missing, not a regular file or too big.
std::optional<std::string> ReadSmallFile(const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos) return std::nullopt;
  // Non-blocking so that a FIFO put in the file's place cannot hang start-up.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> contents;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      static_cast<unsigned long long>(info.st_size) <= kMaxRegistryFileBytes) {
    std::string data;
    char buffer[65536];
    bool failed = false;
    for (;;) {
      ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        failed = true;
        break;
      }
      if (got == 0) break;
      data.append(buffer, static_cast<std::size_t>(got));
      if (data.size() > kMaxRegistryFileBytes) {  // grew while we read it
        failed = true;
        break;
      }
    }
    if (!failed) contents = std::move(data);
  }
  ::close(fd);
  return contents;
}

// Start-up asks for up to nine values in a row: the file is read each time, so an edit
// shows at once, but parsed again only when its bytes changed.
const RegistryFile& Parsed(std::string bytes) {
  static std::string cachedBytes;
  static RegistryFile cached;
  static bool filled = false;
  if (!filled || bytes != cachedBytes) {
    cached = RegistryFile::Parse(bytes);
    cachedBytes = std::move(bytes);
    filled = true;
  }
  return cached;
}

}  // namespace

std::optional<RegistryValue> ReadMachineValue(std::string_view subKey, std::string_view valueName) {
  std::optional<std::string> bytes = ReadSmallFile(RegistryFilePath());
  if (!bytes) return std::nullopt;
  return Parsed(std::move(*bytes)).Find(subKey, valueName);
}

std::optional<std::string> QueryMachineValue(std::string_view subKey, std::string_view valueName) {
  std::optional<RegistryValue> value = ReadMachineValue(subKey, valueName);
  if (!value) return std::nullopt;
  return std::move(value->data);
}

}  // namespace platform
