// Working directory and the combo-box directory fill on POSIX systems.
//
// Windows attributes are read off the file system this way:
// - read-only: a regular file whose owner has no write permission (S_IWUSR clear). The
//   permission bits, not access(W_OK), because read-only is a mark of the file, the same
//   for whoever asks (root can write anything, yet a file marked read-only stays so);
// - hidden: a name starting with '.', except the folder entries "." and "..";
// - system and archive: never set.
// Only regular files and folders (symbolic links followed) are listed; sockets, FIFOs,
// devices and dangling links have no Windows counterpart and are left out, and so are names
// with a line break or a '?', which Windows does not allow either (IsListableName).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/listing_rules.h"

namespace platform {

namespace {

bool HasNul(const std::string& text) { return text.find('\0') != std::string::npos; }

unsigned EntryAttributes(const std::string& name, const struct stat& info) {
  unsigned attributes = 0;
  if (S_ISDIR(info.st_mode)) {
    attributes |= kDdlDirectory;
  } else if ((info.st_mode & S_IWUSR) == 0) {
    attributes |= kDdlReadOnly;
  }
  if (name.front() == '.' && name != "." && name != "..") attributes |= kDdlHidden;
  return attributes;
}

}  // namespace

bool ChangeDirectory(const std::string& path) {
  if (path.empty() || HasNul(path)) return false;
  return ::chdir(path.c_str()) == 0;
}

std::string CurrentDirectory() {
  std::vector<char> buffer(256);
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) return std::string(buffer.data());
    if (errno != ERANGE) return std::string();
    buffer.resize(buffer.size() * 2);
  }
}

std::vector<std::string> ListDirectory(const std::string& pattern, unsigned attributes) {
  std::vector<std::string> names;
  if (HasNul(pattern)) return names;
  ListingPattern split = SplitListingPattern(pattern, "/");
  if (split.wildcard.empty()) return names;
  DIR* folder = ::opendir(split.folder.c_str());
  if (folder == nullptr) return names;
  int folderFd = ::dirfd(folder);
  while (const dirent* entry = ::readdir(folder)) {
    std::string name = entry->d_name;
    if (name.empty() || !WildcardMatch(split.wildcard, name) || !IsListableName(name)) {
      continue;
    }
    struct stat info {};
    if (::fstatat(folderFd, entry->d_name, &info, 0) != 0) continue;
    if (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode)) continue;
    if (!ListingIncludes(EntryAttributes(name, info), attributes)) continue;
    names.push_back(ListingName(name, S_ISDIR(info.st_mode)));
  }
  ::closedir(folder);
  return names;
}

}  // namespace platform
