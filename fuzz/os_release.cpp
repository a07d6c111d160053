// os-release read for the system's pretty name, with its shell quoting undone.
//
// Input: the file's bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/system_facts.h"

namespace {

// The text as a double-quoted shell word.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\' || c == '$' || c == '`') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string name = platform::OsReleasePrettyName(text);
  FUZZ_CHECK(name.size() <= size);

  // The last assignment wins, as when a shell sources the file.
  FUZZ_CHECK(platform::OsReleasePrettyName(std::string(text) + "\nPRETTY_NAME=Fuzz") == "Fuzz");
  FUZZ_CHECK(platform::OsReleasePrettyName(std::string(text) + "\nPRETTY_NAME=\"\"\nNAME=Fuzz") ==
             "Fuzz");

  // Any text of one line, quoted as a shell would quote it, reads back as it was.
  const std::string line(text.substr(0, text.find_first_of("\r\n")));
  FUZZ_CHECK(platform::OsReleasePrettyName("PRETTY_NAME=" + Quoted(line)) == line);
  // Single quotes keep everything but a single quote as it stands.
  if (line.find('\'') == std::string::npos) {
    FUZZ_CHECK(platform::OsReleasePrettyName("PRETTY_NAME='" + line + "'\n") == line);
  }

  const std::string crlf = fuzz::WithCrLf(text);
  FUZZ_CHECK(platform::OsReleasePrettyName(crlf) == name);
  return 0;
}
