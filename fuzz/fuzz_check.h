// What every fuzz target uses: a property check that stops the run with a report, so a
// broken property counts as a crash and leaves its input behind.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                               \
  do {                                                                                      \
    if (!(condition)) {                                                                     \
      std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                         \
    }                                                                                       \
  } while (0)

#include <string>
#include <string_view>

namespace fuzz {

// The text with every bare LF made CR LF, as the file would be written on Windows.
inline std::string WithCrLf(std::string_view text) {
  std::string crlf;
  crlf.reserve(text.size() + text.size() / 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) crlf += '\r';
    crlf += text[i];
  }
  return crlf;
}

}  // namespace fuzz
