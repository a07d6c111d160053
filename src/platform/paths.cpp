#include "platform/paths.h"

namespace platform {

std::string FormatPath(std::string_view format, std::initializer_list<std::string_view> args,
                       char separator) {
  std::string path;
  path.reserve(format.size() + 64);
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

}  // namespace platform
