// Runs a built program of ours the way Olvex starts the game: an argument vector, no shell,
// so quotes, blanks and backslashes arrive as they are.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace olvex::testing {

struct RunResult {
  int status = -1;  // exit status; -1 when it could not be started or did not exit
  int signal = 0;   // the signal that ended it, 0 when it exited
  std::string out;
  std::string err;
};

// Runs `program` with `args`; argv[0] is `argv0` when given, else `program`. Standard output
// and error are caught in files under `scratch` and returned.
RunResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                     const std::filesystem::path& scratch,
                     const std::optional<std::string>& argv0 = std::nullopt);

std::string ReadAll(const std::filesystem::path& path);

}  // namespace olvex::testing
