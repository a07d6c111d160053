// Working directory and directory listings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

bool ChangeDirectory(const std::string& path);
std::string CurrentDirectory();

// Attribute flags of a directory listing (the DDL_ values of a combo box's directory fill).
enum ListingAttributes : unsigned {
  kDdlReadWrite = 0x0000,  // ordinary files: always listed unless kDdlExclusive
  kDdlReadOnly = 0x0001,
  kDdlHidden = 0x0002,
  kDdlSystem = 0x0004,
  kDdlDirectory = 0x0010,
  kDdlArchive = 0x0020,
  kDdlExclusive = 0x8000,  // only entries with one of the given attributes
};

// The names a combo box's directory fill adds for `pattern`: a folder and a file-name
// wildcard with * and ?, matched case-insensitively. The folder is everything up to the last
// separator ('/' here; '\\' or '/' on Windows); none means the working directory.
// Files are listed by bare name, subfolders in the bracket form "[name]" when kDdlDirectory
// is given ("." and ".." too, as "[.]" and "[..]", when they match). Read-only files are
// listed only with kDdlReadOnly, hidden ones (files or folders) only with kDdlHidden. With
// kDdlExclusive ordinary files are left out: only files carrying one of the given
// attributes, and folders with kDdlDirectory. A missing folder lists nothing.
// On POSIX systems a file is read-only when its owner may not write it and hidden when its
// name starts with '.', and a name with a control character or '?' is left out (see
// files_posix.cpp).
// Order is the file system's; a sorted combo box sorts on insertion.
std::vector<std::string> ListDirectory(const std::string& pattern, unsigned attributes);

// Windows wildcard match of a file name, case-insensitive for ASCII letters: * any run,
// ? one character. The work is at most pattern length x name length, however many stars.
bool WildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace platform
