/*
 * Builds paths from Windows-style formats and makes relative paths absolute, either by Windows
 * drive and share rules or by plain slash rules, depending on the separator passed in. Both public
 * functions join through Joined, whose base must not be empty; AbsolutePath ensures that by
 * returning early.
 */
#include "platform/paths.h"

namespace platform {

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Adds the separator only when base does not already end in one: "/g" and "/g/" both give "/g/x".
std::string Joined(std::string_view base, std::string_view path, char separator,
                   bool isSeparator(char)) {
  std::string joined(base);
  if (!isSeparator(joined.back())) joined += separator;
  joined += path;
  return joined;
}

bool IsSlash(char c) { return c == '/'; }
bool IsWindowsSeparator(char c) { return c == '\\' || c == '/'; }

bool HasDrive(std::string_view path) {
  return path.size() >= 2 && IsLetter(path[0]) && path[1] == ':';
}

// The root a rooted Windows path (\x) lies under: the drive "C:" or the share
// "\\server\share" of `base`; empty when `base` has neither.
std::string_view RootOf(std::string_view base) {
  if (HasDrive(base)) return base.substr(0, 2);
  // "\\srv\share\dir" yields "\\srv\share"; a bare "\\srv" is returned whole.
  if (base.size() >= 2 && IsWindowsSeparator(base[0]) && IsWindowsSeparator(base[1])) {
    std::size_t server = base.find_first_of("\\/", 2);
    if (server == std::string_view::npos) return base;
    std::size_t share = base.find_first_of("\\/", server + 1);
    return base.substr(0, share);
  }
  return {};
}

std::string WindowsAbsolute(std::string_view path, std::string_view base, char separator) {
  // path is known to be non-empty here, because AbsolutePath returns early on an empty one.
  if (IsWindowsSeparator(path[0])) {
    if (path.size() >= 2 && IsWindowsSeparator(path[1])) return std::string(path);  // a share
    std::string_view root = RootOf(base);
    // "\x" against "D:\g" becomes "D:\x".
    return root.empty() ? std::string(path) : std::string(root) + std::string(path);
  }
  if (HasDrive(path)) {
    if (path.size() >= 3 && IsWindowsSeparator(path[2])) return std::string(path);
    if (!HasDrive(base) || Upper(base[0]) != Upper(path[0])) return std::string(path);
    // "c:x" against "C:\g" gives "C:\g\x", since drive letters are compared without regard to
    // case.
    return Joined(base, path.substr(2), separator, IsWindowsSeparator);
  }
  return Joined(base, path, separator, IsWindowsSeparator);
}

}  // namespace

std::string FormatPath(std::string_view format, std::initializer_list<std::string_view> args,
                       char separator) {
  std::string path;
  path.reserve(format.size() + 64);
  // Arguments are used up in order, one for each %s.
  const std::string_view* next = args.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c == '\\') {
      path += separator;
    } else if (c == '%' && i + 1 < format.size() && format[i + 1] == 's') {
      if (next != args.end()) path += *next++;  // a %s with nothing left adds nothing
      ++i;
    } else if (c == '%' && i + 1 < format.size() && format[i + 1] == '%') {
      path += '%';
      ++i;
    } else {
      path += c;  // any other %, a lone trailing one included, stays as written
    }
  }
  return path;
}

std::string AbsolutePath(std::string_view path, std::string_view base, char separator) {
  if (path.empty() || base.empty()) return std::string(path);
  // A backslash separator selects Windows rules whatever system this runs on.
  if (separator == '\\') return WindowsAbsolute(path, base, separator);
  if (path[0] == separator) return std::string(path);
  // "x" against "/home/u" gives "/home/u/x".
  return Joined(base, path, separator, IsSlash);
}

}  // namespace platform
