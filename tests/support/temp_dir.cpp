#include "support/temp_dir.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace olvex::testing {

namespace fs = std::filesystem;

namespace {

// Tests leave read-only files, folders without write permission and files nobody may read.
// Removal needs a folder the owner may list, enter and write, so that is given back top-down
// (a locked folder cannot be listed until it is opened); files get their write bit back too.
void MakeRemovable(const fs::path& folder) {
  std::error_code ignored;
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const fs::file_status status = entry->symlink_status(ignored);
    if (fs::is_directory(status)) {
      MakeRemovable(entry->path());
    } else if (!fs::is_symlink(status)) {  // a link's own mode cannot be set, nor matters
      fs::permissions(entry->path(), fs::perms::owner_write, fs::perm_options::add, ignored);
    }
  }
}

}  // namespace

TempDir::TempDir(std::string_view prefix) {
  std::string pattern = (fs::temp_directory_path() / prefix).string() + "XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a temporary folder " + pattern + ": " + strerror(errno));
  }
  std::error_code error;
  path_ = fs::canonical(pattern, error);
  if (error) path_ = pattern;  // still the folder, only not the shortest name for it
}

TempDir::~TempDir() {
  try {
    MakeRemovable(path_);
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  } catch (...) {
    // Only memory can run out here; a leftover folder is better than ending the test run.
  }
}

std::string TempDir::Write(std::string_view relative, std::string_view content) const {
  const fs::path path = path_ / relative;
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(content.data(), std::streamsize(content.size()));
  return path.string();
}

ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
  if (const char* old = getenv(name_.c_str())) saved_ = old;
  if (value) {
    setenv(name_.c_str(), value->c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}

ScopedEnv::~ScopedEnv() {
  if (saved_) {
    setenv(name_.c_str(), saved_->c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}

ScopedWorkingDirectory::ScopedWorkingDirectory() {
  std::error_code error;
  saved_ = fs::current_path(error);
}

ScopedWorkingDirectory::~ScopedWorkingDirectory() {
  std::error_code ignored;
  if (!saved_.empty()) fs::current_path(saved_, ignored);
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace olvex::testing
