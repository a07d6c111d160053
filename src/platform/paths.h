// Every path is built here, so the same format yields G\System\UT2004.exe on Windows and
// G/System/UT2004.exe elsewhere.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// Fills a Windows-style path format: each %s takes the next argument as it stands, %% is a
// percent sign, and each backslash of the format itself becomes `separator`. A %s with no
// argument left adds nothing; any other % (a lone trailing one too) stays as written.
// FormatPath("%s\\Maps\\*.ut2", {"/g"}) is "/g/Maps/*.ut2" on Linux.
std::string FormatPath(std::string_view format, std::initializer_list<std::string_view> args,
                       char separator = kPathSeparator);

// `path` made absolute against the folder `base` (a working directory), for a name that must
// keep meaning the same file after the working directory changes. An absolute path, an
// empty one, or any path when `base` is empty, stays as it is. With a backslash separator
// Windows' forms are known and '/' separates too: C:\x and \\server\share\x are absolute;
// \x takes the drive (or share) of `base`; C:x is joined to `base` only when that is on
// drive C, since another drive's own working directory is not known here.
std::string AbsolutePath(std::string_view path, std::string_view base,
                         char separator = kPathSeparator);

}  // namespace platform
