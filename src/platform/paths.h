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

}  // namespace platform
