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
#include <cstdlib>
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

// A new file of our own beside `target`, made with O_EXCL so that nothing else's file can
// be taken; its name goes to *name. -1 when none can be made (the folder is gone, full,
// or may not be written).
int CreateBeside(const std::string& target, std::string* name) {
  std::size_t slash = target.rfind('/');
  std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    *name = folder + ".olvex-save-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    int fd;
    do {
      fd = ::open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAllTo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  // Only what is on the disk counts: a full disk may show itself no earlier than here.
  return ::fsync(fd) == 0 || errno == EINVAL;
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

std::size_t OpenFileSize(std::FILE* file) {
  struct stat info {};
  if (::fstat(::fileno(file), &info) != 0 || info.st_size <= 0) return 0;
  return static_cast<std::size_t>(info.st_size);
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

bool ReplaceFileBytes(const std::string& path, std::string_view bytes) {
  if (path.empty() || HasNul(path)) return false;
  std::string target = path;
  struct stat info {};
  bool exists = ::stat(path.c_str(), &info) == 0;
  if (exists) {
    if (!S_ISREG(info.st_mode)) return false;
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
      target = resolved;
      std::free(resolved);
    }
  }
  std::string temporary;
  int fd = CreateBeside(target, &temporary);
  if (fd < 0) return false;
  // The replacement keeps the permissions the old file had.
  if (exists) (void)::fchmod(fd, info.st_mode & 07777);
  bool ok = WriteAllTo(fd, bytes);
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) {
    int saved = errno;
    ::unlink(temporary.c_str());
    errno = saved;
  }
  return ok;
}

}  // namespace platform
