// Opening regular files only, on POSIX systems.
//
// The file is opened once, without blocking (O_NONBLOCK: a FIFO without a writer would
// otherwise block a read open for ever, and one without a reader a write open), and the
// descriptor itself is then asked what it is (fstat), so no other file can slip in between
// the check and the use. Only then is O_NONBLOCK cleared and, for "w", the file emptied:
// O_TRUNC at the open would act before the check.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/text_file.h"

namespace platform {

namespace {

bool HasNul(const std::string& text) { return text.find('\0') != std::string::npos; }

struct OpenMode {
  int flags = 0;
  bool truncate = false;
};

// "r", "w" or "a", then any of "b" and "+". Anything else is not a mode.
std::optional<OpenMode> ParseMode(const char* mode) {
  if (mode == nullptr) return std::nullopt;
  bool plus = false;
  for (const char* c = mode + (*mode ? 1 : 0); *c; ++c) {
    if (*c == '+') {
      plus = true;
    } else if (*c != 'b') {
      return std::nullopt;
    }
  }
  OpenMode parsed;
  switch (*mode) {
    case 'r':
      parsed.flags = plus ? O_RDWR : O_RDONLY;
      break;
    case 'w':
      parsed.flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT;
      parsed.truncate = true;
      break;
    case 'a':
      parsed.flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
      break;
    default:
      return std::nullopt;
  }
  return parsed;
}

}  // namespace

PathKind KindOf(const std::string& path) {
  struct stat info {};
  // Links are followed: what matters is what an open would reach.
  if (path.empty() || HasNul(path) || ::stat(path.c_str(), &info) != 0) return PathKind::kMissing;
  if (S_ISREG(info.st_mode)) return PathKind::kRegularFile;
  if (S_ISDIR(info.st_mode)) return PathKind::kFolder;
  return PathKind::kSpecial;
}

std::FILE* OpenRegularFile(const std::string& path, const char* mode) {
  std::optional<OpenMode> parsed = ParseMode(mode);
  if (!parsed || path.empty() || HasNul(path)) {
    errno = EINVAL;
    return nullptr;
  }
  int fd;
  do {
    fd = ::open(path.c_str(), parsed->flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return nullptr;  // a FIFO without a reader fails here (ENXIO) for writing

  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0;
  if (ok && !S_ISREG(info.st_mode)) {
    ok = false;
    errno = S_ISDIR(info.st_mode) ? EISDIR : ENODEV;
  }
  if (ok) {
    int flags = ::fcntl(fd, F_GETFL);
    ok = flags != -1 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != -1;
  }
  if (ok && parsed->truncate) ok = ::ftruncate(fd, 0) == 0;
  std::FILE* file = ok ? ::fdopen(fd, mode) : nullptr;
  if (file == nullptr) {
    int saved = errno;
    ::close(fd);
    errno = saved;
  }
  return file;
}

}  // namespace platform
