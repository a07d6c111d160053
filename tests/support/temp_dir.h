// Scratch folders and process-wide state for tests. Each is made or changed by its constructor
// and put back by its destructor, so a test that fails half-way leaves nothing to the next.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace olvex::testing {

// A new folder of its own under the system's temporary folder, named `prefix` and a unique
// suffix. The destructor removes it with everything in it, read-only and unreadable entries
// included. Throws when the folder cannot be made, which fails the test that wanted it.
class TempDir {
 public:
  explicit TempDir(std::string_view prefix);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder with links resolved, so it compares equal to what the system reports for it.
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view relative) const { return path_ / relative; }

  // Writes `content` byte for byte to `relative`, making its folders; returns the full path.
  std::string Write(std::string_view relative, std::string_view content) const;

 private:
  std::filesystem::path path_;
};

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::string& path);

// Sets an environment variable, or unsets it given nothing; the destructor puts back the value
// it had, or its absence.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, const std::optional<std::string>& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

// Remembers the working directory; the destructor goes back to it.
class ScopedWorkingDirectory {
 public:
  ScopedWorkingDirectory();
  ~ScopedWorkingDirectory();
  ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
  ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

 private:
  std::filesystem::path saved_;
};

}  // namespace olvex::testing
