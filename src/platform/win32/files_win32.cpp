// Working directory and the combo-box directory fill on Windows: the C run-time's
// directory calls and FindFirstFileA, whose matching (short names included) is the one a
// combo box's own directory fill uses.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <direct.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/listing_rules.h"

namespace platform {

// The listing flags are the file attribute bits they select.
static_assert(kDdlReadOnly == FILE_ATTRIBUTE_READONLY && kDdlHidden == FILE_ATTRIBUTE_HIDDEN &&
              kDdlSystem == FILE_ATTRIBUTE_SYSTEM && kDdlDirectory == FILE_ATTRIBUTE_DIRECTORY &&
              kDdlArchive == FILE_ATTRIBUTE_ARCHIVE);

namespace {

bool HasNul(const std::string& text) { return text.find('\0') != std::string::npos; }

}  // namespace

bool ChangeDirectory(const std::string& path) {
  if (path.empty() || HasNul(path)) return false;
  return _chdir(path.c_str()) == 0;
}

std::string CurrentDirectory() {
  char* folder = _getcwd(nullptr, 0);  // allocates what the path needs
  if (folder == nullptr) return std::string();
  std::string result(folder);
  std::free(folder);
  return result;
}

std::vector<std::string> ListDirectory(const std::string& pattern, unsigned attributes) {
  std::vector<std::string> names;
  if (pattern.empty() || HasNul(pattern)) return names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;  // a missing folder lists nothing
  constexpr DWORD kKnown = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                           FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ARCHIVE;
  do {
    unsigned entry = static_cast<unsigned>(found.dwFileAttributes & kKnown);
    if (ListingIncludes(entry, attributes)) {
      names.push_back(ListingName(found.cFileName, (entry & kDdlDirectory) != 0));
    }
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

}  // namespace platform
